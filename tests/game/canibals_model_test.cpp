// The rules of Logic level 4 (explorers and cannibals) on their own: taps from positions, every
// position the level can reach classified against a head count written here, and the hint
// replayed on the model against the scene's clock.
#include <gtest/gtest.h>

#include "source/puzzles/cannibals/canibals_model.h"
#include "tests/game/crossing_test_support.h"

namespace {

using namespace crossing_test;
using cannibals::CanibalsModel;
using namespace cannibals;

// Positions are written explorers 1-3 then cannibals 1-3, then the canoe's side.
CanibalsModel at(const std::string& position) {
    auto m = CrossingModel::at(levelRules(), pos(position));
    EXPECT_TRUE(m.has_value()) << position;
    return m ? CanibalsModel(*m) : CanibalsModel();
}

const puzzle::Outcome kLoss = puzzle::Outcome::lost("CANIBAL_GAMEOVER_MORE_C_THAN_E");

TEST(CanibalsModelTest, TapsFromPositions) {
    const TapRow rows[] = {
        {"a cannibal boards at the canoe's bank", "LLLLLL<", "t4", board(Cannibal2, 0), "LLLLBL<"},
        {"a second one takes the other seat", "LLLLLL<", "t4 t3", board(Cannibal1, 1), "LLLBBL<"},
        {"a third finds the canoe full", "LLLBBL<", "t5", refused(Refusal::Full), "LLLBBL<"},
        {"a person on the far bank", "LLLRLL<", "t3", refused(Refusal::FarBank), "LLLRLL<"},
        {"the empty canoe stays", "LLLLLL<", "c", refused(Refusal::Empty), "LLLLLL<"},
        {"one explorer may paddle alone", "BLLLLL<", "c", cross(Place::Right, {Explorer1}), "BLLLLL>"},
        {"so may one cannibal", "LLLBLL<", "c", cross(Place::Right, {Cannibal1}), "LLLBLL>"},
        {"nobody boards during the crossing", "LLLBLL<", "c t0", refused(Refusal::CarrierMoving), "LLLBLL>"},
        {"nobody lands during the crossing", "LLLBLL<", "c t3", refused(Refusal::CarrierMoving), "LLLBLL>"},
        {"the canoe cannot be sent on again", "LLLBLL<", "c c", refused(Refusal::CarrierMoving), "LLLBLL>"},
        {"no departure while someone jumps in", "LLLLLL<", "t3 c", refused(Refusal::StillBoarding), "LLLBLL<"},
        {"both land at the arrival, seat 0 first", "LLLLLL<", "t4 t3 J c a", land(Cannibal1, 1, Place::Right),
         "LLLRRL>"},
        {"the seat a lander frees is the next one taken", "LLLBBL<", "t3 j3 t5", board(Cannibal3, 0),
         "LLLLBB<"},
        {"landing by hand on the right", "RRRBRR>", "t3", land(Cannibal1, 0, Place::Right), "RRRRRR>"},
    };
    expectTaps(at, rows);
}

TEST(CanibalsModelTest, VerdictsAtArrival) {
    const VerdictRow rows[] = {
        {"two cannibals over first is safe", "LLLLLL<", "t3 t4 J c a", puzzle::Outcome::playing()},
        {"two explorers over first loses on the left", "LLLLLL<", "t0 t1 J c a", kLoss},
        {"and not before the canoe arrives", "LLLLLL<", "t0 t1 J c", puzzle::Outcome::playing()},
        {"one explorer with two cannibals loses on the right", "RLLRLL<", "t4 J c a", kLoss},
        {"cannibals with no explorer are safe", "LLLRRL<", "t5 J c a", puzzle::Outcome::playing()},
        {"boarding never changes a head count", "LLLLLL<", "t0 t1 J", puzzle::Outcome::playing()},
        {"the last two over win", "RRRRBB<", "c a J", puzzle::Outcome::won(3)},
        {"won with the landing jumps still running", "RRRRBB<", "c a", puzzle::Outcome::won(3)},
    };
    expectVerdicts(at, rows);
}

// The rule of the level, written again from its statement: with the canoe at rest, people aboard
// stand with the canoe; a bank with at least one explorer and more cannibals than explorers loses.
puzzle::Outcome headCountRule(const Position& p) {
    int explorers[3] = {0, 0, 0};
    int cannibals[3] = {0, 0, 0};
    bool allRight = true;
    for (int i = 0; i < PEOPLE; ++i) {
        Place at = p.places[static_cast<std::size_t>(i)];
        allRight = allRight && at == Place::Right;
        if (at == Place::Aboard) at = p.carrierOnLeft ? Place::Left : Place::Right;
        (i < 3 ? explorers : cannibals)[static_cast<int>(at)]++;
    }
    if (allRight) return puzzle::Outcome::won(3);
    for (int bank : {0, 2})
        if (explorers[bank] > 0 && cannibals[bank] > explorers[bank]) return kLoss;
    return puzzle::Outcome::playing();
}

TEST(CanibalsModelTest, EveryReachablePositionClassified) {
    // one won (all six on the right: the canoe brought the last ones), some lost
    const auto all = expectEveryReachableClassified(levelRules(), headCountRule);
    for (const auto& entry : all) {
        int aboard = 0;
        for (Place p : entry.first.places) aboard += p == Place::Aboard;
        EXPECT_LE(aboard, 2) << text(entry.first);
    }
    // the starting position and one reached only by careful play
    EXPECT_TRUE(all.count(pos("LLLLLL<")));
    EXPECT_TRUE(all.count(pos("RRRLLL>")) || all.count(pos("RRRLLL<")));
}

TEST(CanibalsModelTest, HintSolvesFromTheStart) {
    CanibalsModel m;
    EXPECT_EQ(replayHint(m, hintScript(), CANOE), puzzle::Outcome::won(3));
    EXPECT_EQ(text(m.position()), "RRRRRR>");
}

TEST(CanibalsModelTest, HintTapsOnlyPeopleAndTheCanoe) {
    expectHintTapsOnly(hintScript(), CANOE, 11);  // eleven crossings
}

TEST(CanibalsModelTest, Types) {
    for (int p : {Explorer1, Explorer2, Explorer3}) EXPECT_EQ(typeOf(p), EXPLORER);
    for (int p : {Cannibal1, Cannibal2, Cannibal3}) EXPECT_EQ(typeOf(p), CANNIBAL);
}

}  // namespace
