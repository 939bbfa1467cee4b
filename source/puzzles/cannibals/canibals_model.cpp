#include "source/puzzles/cannibals/canibals_model.h"

namespace cannibals {

HumanType typeOf(int person) { return person < Cannibal1 ? EXPLORER : CANNIBAL; }

namespace {

// On either bank: at least one explorer, and more cannibals than explorers.
std::string headCount(const crossing::Banks& banks) {
    for (crossing::Place bank : {crossing::Place::Left, crossing::Place::Right}) {
        int explorers = 0;
        int cannibals = 0;
        for (int p = 0; p < PEOPLE; ++p) {
            if (!banks.on(p, bank)) continue;
            (typeOf(p) == EXPLORER ? explorers : cannibals) += 1;
        }
        if (explorers > 0 && cannibals > explorers) return TEXT_LOSS;
    }
    return "";
}

}  // namespace

crossing::Rules levelRules() {
    crossing::Rules r;
    r.pieces = PEOPLE;
    r.seats = 2;
    r.crossesEmpty = false;
    r.aboard = crossing::AboardCounts::CarrierBank;
    r.judgedUnderWay = false;
    r.loss = headCount;
    r.stars = 3;
    return r;
}

const puzzle::HintScript& hintScript() {
    using puzzle::HintStep;
    // Two cannibals over, one back; two cannibals over, one back; two explorers over, an explorer
    // and a cannibal back; two explorers over, a cannibal back; two cannibals over, one back; the
    // last two cannibals over.
    static const puzzle::HintScript script = {
        HintStep::tap(Cannibal2), HintStep::tap(Cannibal1), HintStep::tap(CANOE),
        HintStep::tap(Cannibal1), HintStep::tap(CANOE),
        HintStep::tap(Cannibal1), HintStep::tap(Cannibal3), HintStep::tap(CANOE),
        HintStep::tap(Cannibal1), HintStep::tap(CANOE),
        HintStep::tap(Explorer1), HintStep::tap(Explorer2), HintStep::tap(CANOE),
        HintStep::tap(Explorer1), HintStep::tap(Cannibal2), HintStep::tap(CANOE),
        HintStep::tap(Explorer1), HintStep::tap(Explorer3), HintStep::tap(CANOE),
        HintStep::tap(Cannibal3), HintStep::tap(CANOE),
        HintStep::tap(Cannibal1), HintStep::tap(Cannibal3), HintStep::tap(CANOE),
        HintStep::tap(Cannibal1), HintStep::tap(CANOE),
        HintStep::tap(Cannibal1), HintStep::tap(Cannibal2), HintStep::tap(CANOE),
    };
    return script;
}

}  // namespace cannibals
