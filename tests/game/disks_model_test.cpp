// The tower of disks' rules alone: lifting, dropping, cancelling, the counter and its outcome, the
// hint replayed on the rules, and every position of a four-disk tower checked against the rule
// written out again here.
#include <gtest/gtest.h>

#include <map>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include "source/puzzles/disks/disks_model.h"
#include "tests/game/disks_test_support.h"

namespace {

using disks::DisksModel;
using disks::Drop;
using disks::LEFT;
using disks::LiftRefusal;
using disks::MIDDLE;
using disks::RIGHT;
using disks_test::sticks;


// Plays lift + drop for each (disk, stick) pair.
void play(DisksModel& m, const std::vector<std::pair<int, int>>& moves) {
    for (const auto& mv : moves) {
        ASSERT_EQ(m.lift(mv.first), LiftRefusal::None);
        m.drop(mv.second);
    }
}

TEST(DisksModelTest, StartsWithTheTowerOnTheLeft) {
    const DisksModel m;
    EXPECT_EQ(sticks(m), "01234||");
    EXPECT_EQ(m.movesLeft(), 44);
    EXPECT_EQ(m.held(), DisksModel::NONE);
    EXPECT_TRUE(m.outcome().isPlaying());
    const float widths[] = {1.0f, 0.9f, 0.8f, 0.7f, 0.6f};
    for (int d = 0; d < 5; ++d) EXPECT_FLOAT_EQ(DisksModel::width(d), widths[d]);
}

TEST(DisksModelTest, OnlyTheTopDiskIsLiftedAndOnlyOneAtATime) {
    DisksModel m;
    EXPECT_EQ(m.lift(3), LiftRefusal::NotOnTop);
    EXPECT_EQ(m.lift(0), LiftRefusal::NotOnTop);
    EXPECT_EQ(m.lift(5), LiftRefusal::NoDisk);
    EXPECT_EQ(m.lift(-1), LiftRefusal::NoDisk);
    EXPECT_EQ(sticks(m), "01234||") << "refusals change nothing";
    EXPECT_EQ(m.lift(4), LiftRefusal::None);
    EXPECT_EQ(m.held(), 4);
    EXPECT_EQ(m.heldFrom(), LEFT);
    EXPECT_EQ(m.stickOf(4), DisksModel::NONE) << "a held disk rests on no stick";
    EXPECT_EQ(sticks(m), "0123||");
    EXPECT_EQ(m.lift(3), LiftRefusal::AlreadyHeld) << "the disk under it is now on top, but one is held";
    EXPECT_EQ(m.held(), 4);
}

TEST(DisksModelTest, DropsLandOrGoHome) {
    struct Row {
        const char* name;
        std::vector<std::pair<int, int>> before;  // moves played first
        int disk, stick;
        Drop drop;
        const char* after;
        int movesLeft;
    };
    const Row rows[] = {
        {"onto an empty stick", {}, 4, RIGHT, {4, LEFT, RIGHT, false, true}, "0123||4", 43},
        {"back onto its own stick", {}, 4, LEFT, {4, LEFT, LEFT, false, false}, "01234||", 44},
        {"onto a wider disk", {{4, RIGHT}}, 3, MIDDLE, {3, LEFT, MIDDLE, false, true}, "012|3|4", 42},
        {"onto a narrower disk", {{4, RIGHT}}, 3, RIGHT, {3, LEFT, LEFT, true, false}, "0123||4", 43},
        {"off every stick", {}, 4, 7, {4, LEFT, LEFT, false, false}, "01234||", 44},
        {"below every stick", {}, 4, -1, {4, LEFT, LEFT, false, false}, "01234||", 44},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        DisksModel m;
        play(m, r.before);
        ASSERT_EQ(m.lift(r.disk), LiftRefusal::None);
        EXPECT_EQ(m.drop(r.stick), r.drop);
        EXPECT_EQ(sticks(m), r.after);
        EXPECT_EQ(m.movesLeft(), r.movesLeft);
        EXPECT_EQ(m.held(), DisksModel::NONE);
    }
    DisksModel m;
    EXPECT_EQ(m.drop(RIGHT), Drop{}) << "nothing held, nothing dropped";
    EXPECT_EQ(m.movesLeft(), 44);
}

// A drag that never ends normally still leaves every disk on a stick, and the next drag works.
TEST(DisksModelTest, CancelledDragsAndResetsLeaveNoDiskOnNoStick) {
    DisksModel m;
    play(m, {{4, RIGHT}});
    ASSERT_EQ(m.lift(3), LiftRefusal::None);
    EXPECT_EQ(m.cancel(), (Drop{3, LEFT, LEFT, false, false}));
    EXPECT_EQ(sticks(m), "0123||4");
    EXPECT_EQ(m.movesLeft(), 43);
    EXPECT_EQ(m.cancel(), Drop{}) << "a second cancel does nothing";
    EXPECT_EQ(m.lift(3), LiftRefusal::None) << "the next drag works";
    m.drop(MIDDLE);
    EXPECT_EQ(sticks(m), "012|3|4");

    ASSERT_EQ(m.lift(4), LiftRefusal::None);
    m.reset();
    EXPECT_EQ(m.held(), DisksModel::NONE);
    EXPECT_EQ(sticks(m), "01234||");
    EXPECT_EQ(m.movesLeft(), 44);
    EXPECT_EQ(m.lift(4), LiftRefusal::None);
}

TEST(DisksModelTest, TheLastMoveWinsWhenItCompletesTheTower) {
    // Two disks need three moves.
    const std::vector<std::pair<int, int>> solve = {{1, MIDDLE}, {0, RIGHT}, {1, RIGHT}};
    struct Row {
        int moves;
        puzzle::Outcome outcome;
    };
    const Row rows[] = {
        {3, puzzle::Outcome::won(3)},  // the move that completes it is the last one allowed
        {4, puzzle::Outcome::won(3)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.moves);
        DisksModel m(2, r.moves);
        play(m, solve);
        EXPECT_EQ(sticks(m), "||01");
        EXPECT_EQ(m.outcome(), r.outcome);
        EXPECT_EQ(m.lift(1), LiftRefusal::GameOver) << "nothing moves once the level has ended";
    }
    DisksModel m(2, 2);
    play(m, {{1, MIDDLE}, {1, RIGHT}});
    EXPECT_EQ(m.outcome(), puzzle::Outcome::lost("HANOI_GAMEOVER"));
}

TEST(DisksModelTest, TheHintSolvesWithThirteenMovesLeft) {
    const puzzle::HintScript& script = DisksModel::hintScript();
    ASSERT_EQ(script.size(), 32u);
    EXPECT_EQ(script.back(), puzzle::HintStep::pause(4));
    DisksModel m;
    for (std::size_t i = 0; i + 1 < script.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        const puzzle::HintStep& s = script[i];
        ASSERT_FALSE(s.isPause());
        ASSERT_EQ(m.lift(s.piece), LiftRefusal::None);
        const Drop d = m.drop(s.target);
        EXPECT_FALSE(d.refused);
        EXPECT_TRUE(d.counted);
        EXPECT_EQ(m.outcome().isWon(), i + 2 == script.size());
    }
    EXPECT_EQ(sticks(m), "||01234");
    EXPECT_EQ(m.movesLeft(), 13);
    EXPECT_EQ(m.outcome(), puzzle::Outcome::won(3));
}

TEST(DisksModelTest, TouchesPickTheStickByThirdsOfTheWindow) {
    struct Row {
        float x, width;
        int stick;
    };
    const Row rows[] = {
        {0, 960, LEFT},      {316, 960, LEFT},     {317, 960, MIDDLE}, {633.6f, 960, MIDDLE},
        {634, 960, RIGHT},   {960, 960, RIGHT},    {-5, 960, LEFT},    {2000, 960, RIGHT},
        {400, 1280, LEFT},   {430, 1280, MIDDLE},  {850, 1280, RIGHT},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.x) + " of " + std::to_string(r.width));
        EXPECT_EQ(DisksModel::stickAt(r.x, r.width), r.stick);
    }
}

// Every position of a four-disk tower is reachable; in each, every lift and drop is compared with
// the rule written out again: only a top disk lifts, it lands on an empty stick or a wider disk,
// else it goes home, and only a landing elsewhere costs a move.
TEST(DisksModelTest, EveryPositionOfAFourDiskTowerFollowsTheRule) {
    constexpr int N = 4;
    const int plenty = 1000;
    using Position = std::vector<int>;  // the stick of each disk
    const auto positionOf = [](const DisksModel& m) {
        Position p(N);
        for (int d = 0; d < N; ++d) p[static_cast<std::size_t>(d)] = m.stickOf(d);
        return p;
    };
    std::map<Position, DisksModel> seen;
    std::queue<DisksModel> todo;
    seen.emplace(positionOf(DisksModel(N, plenty)), DisksModel(N, plenty));
    todo.push(DisksModel(N, plenty));
    int wins = 0;
    while (!todo.empty()) {
        const DisksModel here = todo.front();
        todo.pop();
        const Position p = positionOf(here);
        // The smallest disk on a stick is its top (disks on a stick are kept widest first).
        const auto top = [&](int s) {
            int t = DisksModel::NONE;
            for (int d = 0; d < N; ++d)
                if (p[static_cast<std::size_t>(d)] == s) t = d;
            return t;
        };
        const bool won = top(LEFT) == DisksModel::NONE && top(MIDDLE) == DisksModel::NONE;
        EXPECT_EQ(here.outcome().isWon(), won);
        wins += won ? 1 : 0;
        for (int s = 0; s < disks::STICKS; ++s) {
            const auto& on = here.disksOn(s);
            for (std::size_t k = 1; k < on.size(); ++k) EXPECT_LT(on[k - 1], on[k]) << "never on a narrower disk";
        }
        for (int d = 0; d < N; ++d) {
            const int from = p[static_cast<std::size_t>(d)];
            const bool onTop = top(from) == d;
            for (int to = 0; to < disks::STICKS; ++to) {
                DisksModel m = here;
                const LiftRefusal lr = m.lift(d);
                // Once the tower stands on the right the level has ended and nothing lifts.
                ASSERT_EQ(lr == LiftRefusal::None, onTop && !won);
                if (!onTop || won) break;
                const bool fits = top(to) == DisksModel::NONE || top(to) < d || to == from;
                const Drop dr = m.drop(to);
                EXPECT_EQ(dr.to, fits ? to : from);
                EXPECT_EQ(dr.refused, !fits);
                EXPECT_EQ(dr.counted, fits && to != from);
                EXPECT_EQ(m.movesLeft(), here.movesLeft() - (dr.counted ? 1 : 0));
                const Position q = positionOf(m);
                if (seen.find(q) == seen.end()) {
                    seen.emplace(q, m);
                    todo.push(m);
                }
            }
        }
    }
    EXPECT_EQ(seen.size(), 81u) << "3^4 positions, all of them reachable";
    EXPECT_EQ(wins, 1);
}

}  // namespace
