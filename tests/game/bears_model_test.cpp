// The rules of Logic level 3 (the balloon and the bears) on their own: taps from positions,
// every position the level can reach classified against a family rule written here, and the
// hint replayed on the model against the scene's clock.
#include <gtest/gtest.h>

#include "source/puzzles/balloon/bears_model.h"
#include "tests/game/crossing_test_support.h"

namespace {

using namespace crossing_test;
using namespace balloon;

// Positions are written bears 1-3 then cubs 1-3, then the balloon's side.
BearsModel at(const std::string& position) {
    auto m = CrossingModel::at(levelRules(), pos(position));
    EXPECT_TRUE(m.has_value()) << position;
    return m ? BearsModel(*m) : BearsModel();
}

const puzzle::Outcome kLoss = puzzle::Outcome::lost("LEFT_BABY");

TEST(BearsModelTest, TapsFromPositions) {
    const TapRow rows[] = {
        {"a cub climbs in", "LLLLLL<", "t3", board(Baby1, 0), "LLLBLL<"},
        {"a mother takes the second seat", "LLLBLL<", "t0", board(Bear1, 1), "BLLBLL<"},
        {"no third passenger", "BLLBLL<", "t1", refused(Refusal::Full), "BLLBLL<"},
        {"an animal on the far side", "LLLRLL<", "t3", refused(Refusal::FarBank), "LLLRLL<"},
        {"the balloon never flies empty", "LLLLLL<", "c", refused(Refusal::Empty), "LLLLLL<"},
        {"a cub may fly it alone", "LLLBLL<", "c", cross(Place::Right, {Baby1}), "LLLBLL>"},
        {"no taps while it flies", "LLLBLL<", "c t0", refused(Refusal::CarrierMoving), "LLLBLL>"},
        {"no lift-off while a passenger climbs in", "LLLLLL<", "t3 c", refused(Refusal::StillBoarding),
         "LLLBLL<"},
        {"everybody is set down at the landing", "LLLLLL<", "t3 t4 J c a", land(Baby2, 1, Place::Right),
         "LLLRRL>"},
        {"climbing out by hand", "LLLBLL<", "t3", land(Baby1, 0, Place::Left), "LLLLLL<"},
        {"the seat freed is the next one taken", "BLLBLL<", "t0 j0 t2", board(Bear3, 0), "LLBBLL<"},
    };
    expectTaps(at, rows);
}

TEST(BearsModelTest, VerdictsAtLanding) {
    const VerdictRow rows[] = {
        {"two cubs fly first: safe", "LLLLLL<", "t3 t4 J c a", puzzle::Outcome::playing()},
        {"a mother takes another's cub away from its own", "LLLLLL<", "t0 t4 J c a", kLoss},
        {"the loss waits for the landing", "LLLLLL<", "t0 t4 J c", puzzle::Outcome::playing()},
        {"cub 1 alone with bear 3 while bears 1 and 2 stay", "LLLLLL<", "t2 t3 J c a", kLoss},
        {"a mother with her own cub is safe", "LLLLLL<", "t0 t3 J c a", puzzle::Outcome::playing()},
        {"a cub left behind among other mothers", "LLLLLL<", "t0 J c a", kLoss},
        {"cubs alone together are safe", "RRRLLL>", "", puzzle::Outcome::playing()},
        {"boarding never changes who is where", "LLLLLL<", "t0 t4 J", puzzle::Outcome::playing()},
        {"the last two over win", "RRRRBB<", "c a", puzzle::Outcome::won(3)},
    };
    expectVerdicts(at, rows);
}

TEST(BearsModelTest, AnAnimalAboardCountsWhereItTookOff) {
    BearsModel m;
    play(m, "t0 t4 J c");
    const crossing::Banks under = m.banks();
    EXPECT_EQ(under.countsOn[Bear1], Place::Left);
    EXPECT_EQ(under.countsOn[Baby2], Place::Left);
    play(m, "a");
    EXPECT_EQ(m.banks().countsOn[Bear1], Place::Right);
    EXPECT_EQ(m.banks().countsOn[Baby2], Place::Right);
}

// The rule of the level, written again from its statement: with the balloon at rest, animals
// aboard are on the balloon's side; a cub whose mother is on the other side, with another mother
// on its own side, loses.
puzzle::Outcome familyRule(const Position& p) {
    int side[ANIMALS];
    bool allRight = true;
    for (int i = 0; i < ANIMALS; ++i) {
        Place at = p.places[static_cast<std::size_t>(i)];
        allRight = allRight && at == Place::Right;
        if (at == Place::Aboard) at = p.carrierOnLeft ? Place::Left : Place::Right;
        side[i] = static_cast<int>(at);
    }
    if (allRight) return puzzle::Outcome::won(3);
    for (int cub = 0; cub < 3; ++cub) {
        if (side[3 + cub] == side[cub]) continue;
        for (int mother = 0; mother < 3; ++mother)
            if (mother != cub && side[mother] == side[3 + cub]) return kLoss;
    }
    return puzzle::Outcome::playing();
}

TEST(BearsModelTest, EveryReachablePositionClassified) {
    const auto all = expectEveryReachableClassified(levelRules(), familyRule);
    EXPECT_TRUE(all.count(pos("LLLRRR>")) || all.count(pos("LLLRRR<")));
}

TEST(BearsModelTest, HintSolvesFromTheStart) {
    BearsModel m;
    EXPECT_EQ(replayHint(m, hintScript(), BALLOON), puzzle::Outcome::won(3));
    EXPECT_EQ(text(m.position()), "RRRRRR>");
}

TEST(BearsModelTest, HintTapsOnlyAnimalsAndTheBalloon) {
    expectHintTapsOnly(hintScript(), BALLOON, 11);  // eleven flights
}

TEST(BearsModelTest, Names) {
    const char* const names[] = {"bear1", "bear2", "bear3", "baby1", "baby2", "baby3"};
    for (int a = 0; a < ANIMALS; ++a) {
        EXPECT_STREQ(nameOf(a), names[a]);
        EXPECT_EQ(isBaby(a), a >= Baby1);
    }
    EXPECT_EQ(bearOf(2), Bear3);
    EXPECT_EQ(babyOf(0), Baby1);
}

}  // namespace
