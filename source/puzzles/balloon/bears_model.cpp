#include "source/puzzles/balloon/bears_model.h"

namespace balloon {

const char* nameOf(int animal) {
    static const char* const names[ANIMALS] = {"bear1", "bear2", "bear3", "baby1", "baby2", "baby3"};
    return animal >= 0 && animal < ANIMALS ? names[animal] : "";
}

namespace {

// A cub away from its mother, on a side where another mother is.
std::string cubLeft(const crossing::Banks& banks) {
    for (int k = 0; k < FAMILIES; ++k) {
        for (crossing::Place side : {crossing::Place::Left, crossing::Place::Right}) {
            if (!banks.on(babyOf(k), side) || banks.on(bearOf(k), side)) continue;
            for (int other = 0; other < FAMILIES; ++other)
                if (other != k && banks.on(bearOf(other), side)) return TEXT_LOSS;
        }
    }
    return "";
}

}  // namespace

crossing::Rules levelRules() {
    crossing::Rules r;
    r.pieces = ANIMALS;
    r.seats = 2;
    r.crossesEmpty = false;
    r.aboard = crossing::AboardCounts::BankLeft;
    r.judgedUnderWay = false;
    r.loss = cubLeft;
    r.stars = 3;
    return r;
}

const puzzle::HintScript& hintScript() {
    using puzzle::HintStep;
    // Cubs 1 and 2 over, cub 1 back; cubs 3 and 1 over, cub 3 back; bears 1 and 2 over, bear 1
    // and cub 1 back; bears 1 and 3 over, cub 2 back; cubs 1 and 2 over, cub 1 back; cubs 1 and 3
    // over.
    const HintStep fly = HintStep::tap(BALLOON);
    static const puzzle::HintScript script = {
        HintStep::tap(Baby1), HintStep::tap(Baby2), fly,
        HintStep::tap(Baby1), fly,
        HintStep::tap(Baby3), HintStep::tap(Baby1), fly,
        HintStep::tap(Baby3), fly,
        HintStep::tap(Bear1), HintStep::tap(Bear2), fly,
        HintStep::tap(Bear1), HintStep::tap(Baby1), fly,
        HintStep::tap(Bear1), HintStep::tap(Bear3), fly,
        HintStep::tap(Baby2), fly,
        HintStep::tap(Baby1), HintStep::tap(Baby2), fly,
        HintStep::tap(Baby1), fly,
        HintStep::tap(Baby1), HintStep::tap(Baby3), fly,
    };
    return script;
}

}  // namespace balloon
