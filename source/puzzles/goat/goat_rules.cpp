#include "source/puzzles/goat/goat_rules.h"

#include <string>

namespace goat {

namespace {

// The unwatched bank: the wolf eats the goat first, then the goat eats the lettuce.
std::string eaten(const crossing::Banks& b) {
    const crossing::Place alone = b.unattended();
    if (!b.on(Goat, alone)) return "";
    if (b.on(Wolf, alone)) return TEXT_WOLF_WITH_GOAT;
    if (b.on(Lettuce, alone)) return TEXT_GOAT_WITH_LETTUCE;
    return "";
}

}  // namespace

crossing::Rules levelRules() {
    crossing::Rules r;
    r.pieces = PIECE_COUNT;
    r.seats = 1;
    r.crossesEmpty = true;
    r.aboard = crossing::AboardCounts::Nowhere;
    r.judgedUnderWay = true;
    r.waitsForBoarding = false;
    r.loss = eaten;
    r.stars = 3;
    return r;
}

const puzzle::HintScript& hintScript() {
    using puzzle::HintStep;
    // Goat over; back empty; lettuce over; goat back; wolf over; back empty; goat over.
    static const puzzle::HintScript script = {
        HintStep::tap(Goat), HintStep::tap(BOAT_PIECE), HintStep::tap(BOAT_PIECE), HintStep::tap(Lettuce),
        HintStep::tap(BOAT_PIECE), HintStep::tap(Goat), HintStep::tap(BOAT_PIECE), HintStep::tap(Wolf),
        HintStep::tap(BOAT_PIECE), HintStep::tap(BOAT_PIECE), HintStep::tap(Goat), HintStep::tap(BOAT_PIECE),
    };
    return script;
}

const char* name(int piece) {
    switch (piece) {
        case Goat: return "sheep";
        case Wolf: return "wolf";
        case Lettuce: return "lettuce";
        default: return "";
    }
}

}  // namespace goat
