// The elevators' rules alone: picks, moves and their refusals, the win judged only when every
// elevator stands still, the hint replayed on the rules, and every position of a small building
// checked against the rules written out again here.
#include <gtest/gtest.h>

#include <algorithm>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include "source/puzzles/elevators/elevators_model.h"

namespace {

using elevators::Building;
using elevators::ElevatorsModel;
using elevators::Move;
using elevators::MoveRefusal;
using elevators::Pick;

// Every elevator that moved reports the end of its travel.
void arriveAll(ElevatorsModel& m) {
    // The loop reports arrival for elevators that stood still as well as for the two that
    // travelled, so a caller needs no record of which ones moved. It relies on an arrival for a
    // resting elevator having no effect on the floors or the outcome.
    for (int e = 0; e < m.count(); ++e) m.arrived(e);
}

TEST(ElevatorsModelTest, StartsAtTheLevelsFloorsWithNothingPicked) {
    const ElevatorsModel m;
    EXPECT_EQ(m.count(), 5);
    // These five floors are the base of the worked sums in the later tests that start from a
    // default model, such as the first hint move, which takes 17 and 20 to 25 and 28.
    EXPECT_EQ(m.floors(), (std::vector<int>{17, 26, 20, 19, 31}));
    EXPECT_TRUE(m.selection().empty());
    EXPECT_FALSE(m.busy());
    EXPECT_TRUE(m.outcome().isPlaying());
    EXPECT_EQ(m.promptKey(), "ELEVATORS_PICK_2_ELEVATORS");
    // With five elevators the valid numbers are 0 to 4, so 5 is the first one past the end. Both
    // out-of-range sides answer -1, which can't be mistaken for a floor because the lowest floor
    // is 0.
    EXPECT_EQ(m.floor(5), -1);
    EXPECT_EQ(m.floor(-1), -1);
}

TEST(ElevatorsModelTest, TapsPickDropOrRefuse) {
    struct Row {
        const char* name;
        std::vector<int> taps;
        Pick::Kind last;
        std::vector<int> selection;
        const char* prompt;
    };
    // The selection keeps the order of picking, not the order of the numbers: {3, 1} stays {3, 1}.
    // In the row where a third fits, 0 and 1 are picked, the second tap on 0 leaves {1}, and 4 is
    // then appended to give {1, 4}.
    const Row rows[] = {
        {"one pick", {0}, Pick::Kind::Selected, {0}, "ELEVATORS_PICK_ANOTHER"},
        {"two picks", {3, 1}, Pick::Kind::Selected, {3, 1}, "ELEVATORS_CLICK_LEFT"},
        {"a third is refused", {0, 1, 2}, Pick::Kind::Refused, {0, 1}, "ELEVATORS_CLICK_LEFT"},
        {"tapping a pick drops it", {0, 1, 0}, Pick::Kind::Deselected, {1}, "ELEVATORS_PICK_ANOTHER"},
        {"dropped and picked again", {2, 2, 2}, Pick::Kind::Selected, {2}, "ELEVATORS_PICK_ANOTHER"},
        {"then a third fits", {0, 1, 0, 4}, Pick::Kind::Selected, {1, 4}, "ELEVATORS_CLICK_LEFT"},
        {"no such elevator", {5}, Pick::Kind::Ignored, {}, "ELEVATORS_PICK_2_ELEVATORS"},
        {"a negative number", {-1}, Pick::Kind::Ignored, {}, "ELEVATORS_PICK_2_ELEVATORS"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ElevatorsModel m;
        Pick p;
        // Only the answer to the last tap is kept; the earlier taps just build up the selection it
        // meets.
        for (int e : r.taps) p = m.tap(e);
        EXPECT_EQ(p.kind, r.last);
        // The answer names the tapped number even when the tap is refused or ignored, so 5 and -1
        // come back unchanged.
        EXPECT_EQ(p.elevator, r.taps.back());
        EXPECT_EQ(m.selection(), r.selection);
        for (int e = 0; e < m.count(); ++e)
            EXPECT_EQ(m.isSelected(e), std::count(r.selection.begin(), r.selection.end(), e) == 1);
        EXPECT_EQ(m.promptKey(), r.prompt);
        EXPECT_EQ(m.floors(), Building::level().start) << "picking moves nothing";
    }
}

TEST(ElevatorsModelTest, MovesStayInsideTheBuilding) {
    struct Row {
        const char* name;
        std::vector<int> floors;
        std::vector<int> picks;
        bool up;
        MoveRefusal refusal;
        std::vector<int> failing;
        std::vector<int> after;
    };
    // The level rises by 8 and falls by 13 between floors 0 and 49. So 41 + 8 = 49 is allowed and
    // 42 + 8 = 50 is not; 13 - 13 = 0 is allowed and 12 - 13 = -1 is not. A move is all or
    // nothing: in the row with 42, the partner on floor 0 could have risen to 8 but stays put.
    // Failing elevators are listed in picking order, hence {4, 0}.
    const Row rows[] = {
        {"up from 41 reaches 49", {41, 0, 0, 0, 0}, {0, 1}, true, MoveRefusal::None, {}, {49, 8, 0, 0, 0}},
        {"up from 42 is refused", {42, 0, 0, 0, 0}, {0, 1}, true, MoveRefusal::OutOfRange, {0}, {42, 0, 0, 0, 0}},
        {"down from 13 reaches 0", {13, 20, 0, 0, 0}, {1, 0}, false, MoveRefusal::None, {}, {0, 7, 0, 0, 0}},
        {"down from 12 is refused", {20, 12, 0, 0, 0}, {0, 1}, false, MoveRefusal::OutOfRange, {1}, {20, 12, 0, 0, 0}},
        {"both fail, both named in order", {5, 0, 0, 0, 9}, {4, 0}, false, MoveRefusal::OutOfRange, {4, 0},
         {5, 0, 0, 0, 9}},
        {"one pick is not enough", {20, 20, 20, 20, 20}, {2}, true, MoveRefusal::NotTwo, {}, {20, 20, 20, 20, 20}},
        {"no pick at all", {20, 20, 20, 20, 20}, {}, false, MoveRefusal::NotTwo, {}, {20, 20, 20, 20, 20}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ElevatorsModel m = ElevatorsModel::at(r.floors);
        for (int e : r.picks) m.tap(e);
        // The question is put before the move so that its answer can be compared with what the
        // move then does; the floors must be the same after asking as before.
        const Move asked = m.moveFor(r.up);
        EXPECT_EQ(m.floors(), r.floors) << "asking changes nothing";
        const Move made = m.move(r.up);
        EXPECT_EQ(made.refusal, r.refusal);
        EXPECT_EQ(asked.refusal, made.refusal);
        EXPECT_EQ(made.failing, r.failing);
        // The new floors are in place as soon as the move is accepted, before any arrival is
        // reported. Until then only the busy state tells a travelling elevator from a resting one.
        EXPECT_EQ(m.floors(), r.after);
        if (made.allowed()) {
            EXPECT_EQ(made.elevators, r.picks);
            EXPECT_TRUE(m.selection().empty()) << "a move empties the selection";
            EXPECT_TRUE(m.busy());
            EXPECT_EQ(m.promptKey(), "ELEVATORS_WAIT");
            for (int e : r.picks) EXPECT_TRUE(m.isMoving(e));
        } else {
            EXPECT_EQ(m.selection(), r.picks) << "a refused move keeps the selection";
            EXPECT_FALSE(m.busy());
        }
    }
    EXPECT_STREQ(ElevatorsModel::alertKey(true), "ELEVATORS_UP_49");
    EXPECT_STREQ(ElevatorsModel::alertKey(false), "ELEVATORS_UNDER_0");
}

TEST(ElevatorsModelTest, NothingAnswersWhileAMoveRuns) {
    ElevatorsModel m;
    m.tap(0);
    m.tap(2);
    ASSERT_TRUE(m.move(true).allowed());
    EXPECT_EQ(m.tap(1).kind, Pick::Kind::Ignored);
    EXPECT_EQ(m.tap(0).kind, Pick::Kind::Ignored) << "the moving ones too";
    EXPECT_TRUE(m.selection().empty());
    EXPECT_EQ(m.move(false).refusal, MoveRefusal::Busy);
    // Each partner reports its own arrival, and the model stays busy until the second one has done
    // so.
    m.arrived(0);
    EXPECT_TRUE(m.busy()) << "its partner is still travelling";
    EXPECT_EQ(m.tap(1).kind, Pick::Kind::Ignored);
    m.arrived(2);
    EXPECT_FALSE(m.busy());
    EXPECT_EQ(m.tap(1).kind, Pick::Kind::Selected);
    // Only the two picked elevators changed: 17 + 8 = 25 and 20 + 8 = 28. The refused downward
    // press in between left no trace.
    EXPECT_EQ(m.floors(), (std::vector<int>{25, 26, 28, 19, 31}));
}

// The win is judged on the floors the elevators stand on once both partners have arrived, never
// while one of them is still on its way.
TEST(ElevatorsModelTest, TheWinWaitsForBothPartners) {
    struct Row {
        const char* name;
        std::vector<int> floors;
        int first, second;
        bool up;
        bool wins;
    };
    // The first two rows end one floor outside the goal at either end: 18 + 8 = 26 is too high and
    // 33 - 13 = 20 too low, while the partners land on 25 and 21, which still count. In the last
    // row 14 and 16 become 22 and 24, and all five floors lie within 21 to 25.
    const Row rows[] = {
        // The second goes up to 26: on its way it passes 25 while the first already stands on 25.
        {"partner overshoots going up", {17, 18, 21, 22, 23}, 0, 1, true, false},
        // The second goes down to 20: on its way it passes 21.
        {"partner overshoots going down", {34, 33, 21, 22, 23}, 0, 1, false, false},
        {"the hint's last move", {25, 21, 23, 14, 16}, 3, 4, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ElevatorsModel m = ElevatorsModel::at(r.floors);
        m.tap(r.first);
        m.tap(r.second);
        ASSERT_TRUE(m.move(r.up).allowed());
        EXPECT_TRUE(m.outcome().isPlaying()) << "both still moving";
        m.arrived(r.first);
        EXPECT_TRUE(m.outcome().isPlaying()) << "one still moving";
        m.arrived(r.second);
        EXPECT_EQ(m.outcome().isWon(), r.wins);
        if (r.wins) {
            EXPECT_EQ(m.outcome(), puzzle::Outcome::won(3));
        }
    }
}

TEST(ElevatorsModelTest, TheHintSolvesFromTheStart) {
    const puzzle::HintScript& script = ElevatorsModel::hintScript();
    // The 24 steps are eight moves of three steps each: two picks and a button press.
    ASSERT_EQ(script.size(), 24u);
    // The floors after each move of the script.
    const std::vector<std::vector<int>> after = {
        {25, 26, 28, 19, 31}, {25, 26, 28, 27, 39}, {25, 26, 28, 14, 26}, {25, 34, 28, 14, 34},
        {25, 21, 28, 14, 21}, {25, 21, 36, 14, 29}, {25, 21, 23, 14, 16}, {25, 21, 23, 22, 24},
    };
    ElevatorsModel m;
    std::size_t moves = 0;
    for (std::size_t i = 0; i < script.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        const puzzle::HintStep& s = script[i];
        ASSERT_FALSE(s.isPause());
        // A step's piece is either an elevator number or one of the two button ids, so the buttons
        // have to be told apart before the piece is used as a tap.
        if (s.piece == ElevatorsModel::UP_BUTTON || s.piece == ElevatorsModel::DOWN_BUTTON) {
            const Move mv = m.move(s.piece == ElevatorsModel::UP_BUTTON);
            ASSERT_TRUE(mv.allowed());
            EXPECT_EQ(m.floors(), after[moves]);
            ++moves;
            EXPECT_TRUE(m.outcome().isPlaying()) << "nothing is judged before the elevators arrive";
            // Without these arrivals the model would stay busy and ignore the next two picks of
            // the script.
            arriveAll(m);
            // The counter has already been raised here, so the win is expected after the eighth
            // move and after none before it.
            EXPECT_EQ(m.outcome().isWon(), moves == after.size());
        } else {
            EXPECT_EQ(m.tap(s.piece).kind, Pick::Kind::Selected);
        }
    }
    EXPECT_EQ(moves, 8u);
    EXPECT_EQ(m.outcome(), puzzle::Outcome::won(3));
}

// A small building, explored to every position it can reach: each pick-and-press is compared with
// the rules written out again here, and each position's outcome with the goal.
TEST(ElevatorsModelTest, EveryReachablePositionOfASmallBuildingFollowsTheRules) {
    Building b;
    b.topFloor = 11;
    b.up = 3;
    b.down = 5;
    b.goalLow = 4;
    b.goalHigh = 6;
    b.start = {2, 7, 9, 10};
    const int n = b.count();

    // Both ends of the goal count, so here floors 4, 5 and 6 are good, and a single elevator
    // elsewhere spoils the win.
    const auto inGoal = [&](const std::vector<int>& f) {
        for (int x : f)
            if (x < b.goalLow || x > b.goalHigh) return false;
        return true;
    };

    // Positions are marked as seen when they are queued, not when they are taken out, so each is
    // explored once. The search ends because four elevators on floors 0 to 11 have at most 12^4 =
    // 20736 positions.
    std::set<std::vector<int>> seen{b.start};
    std::queue<std::vector<int>> todo;
    todo.push(b.start);
    int wins = 0;
    while (!todo.empty()) {
        const std::vector<int> here = todo.front();
        todo.pop();
        // A model built from given floors is at rest, so its outcome can be judged at once, with
        // no arrivals to report.
        const ElevatorsModel rest = ElevatorsModel::at(here, b);
        ASSERT_EQ(rest.floors(), here);
        EXPECT_EQ(rest.outcome().isWon(), inGoal(here));
        wins += inGoal(here) ? 1 : 0;
        // Both orders of every pair are tried, since the order of picking decides the order in
        // which failing elevators are named.
        for (int first = 0; first < n; ++first) {
            for (int second = 0; second < n; ++second) {
                if (second == first) continue;
                for (bool up : {true, false}) {
                    const int delta = up ? b.up : -b.down;
                    const bool fits1 = here[first] + delta >= 0 && here[first] + delta <= b.topFloor;
                    const bool fits2 = here[second] + delta >= 0 && here[second] + delta <= b.topFloor;
                    // Each try works on a fresh copy, so picks and moves from one try can't leak
                    // into the next.
                    ElevatorsModel m = rest;
                    m.tap(first);
                    m.tap(second);
                    const Move mv = m.move(up);
                    ASSERT_EQ(mv.allowed(), fits1 && fits2) << "floors " << here[first] << ", " << here[second];
                    std::vector<int> want;
                    // For example, picking floors 2 and 7 and going down gives -3 and 2: only the
                    // first is named, and neither moves.
                    if (!fits1) want.push_back(first);
                    if (!fits2) want.push_back(second);
                    EXPECT_EQ(mv.failing, want);
                    if (!mv.allowed()) {
                        EXPECT_EQ(m.floors(), here);
                        continue;
                    }
                    std::vector<int> next = here;
                    next[first] += delta;
                    next[second] += delta;
                    ASSERT_EQ(m.floors(), next);
                    EXPECT_TRUE(m.outcome().isPlaying());
                    // The second pick arrives first here, the reverse of the test of the two
                    // partners above, so the win is shown not to depend on who arrives first.
                    m.arrived(second);
                    EXPECT_TRUE(m.outcome().isPlaying());
                    m.arrived(first);
                    EXPECT_EQ(m.outcome().isWon(), inGoal(next));
                    // The insertion succeeds only for a position not met before, which keeps the
                    // queue free of repeats.
                    if (seen.insert(next).second) todo.push(next);
                }
            }
        }
    }
    // With rises of 3 and falls of 5 each elevator can reach every floor, and the goal is
    // reachable.
    EXPECT_GT(seen.size(), 1000u);
    // At least one winning position must have been visited; otherwise the outcome checks above
    // would only ever have compared positions that are not won.
    EXPECT_GT(wins, 0);
}

}  // namespace
