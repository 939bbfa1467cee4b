// The rules of Logic level 8 on their own (no engine): turning, boiling runs minute by minute,
// every time the two glasses can measure (checked against a separately written minute-by-minute
// simulation) and the hint replayed from the start.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>
#include <tuple>

#include "source/puzzles/sandclock/sandclock_model.h"

namespace {

using sandclock::Boil;
using sandclock::BOILER;
using sandclock::LEFT_GLASS;
using sandclock::RIGHT_GLASS;
using sandclock::SandClockModel;
using sandclock::Turn;

// Runs a started boil to its end and returns the last tick.
sandclock::Tick runToEnd(SandClockModel& m) {
    // Stays default-constructed when no run is going, so a caller that needs a real tick must boil
    // first. The guard of 20 ends the loop even if the model never stops; a run from these glasses
    // takes at most 11 ticks.
    sandclock::Tick t;
    for (int guard = 0; guard < 20 && m.running(); ++guard) t = m.tick();
    return t;
}

// Does a whole turn in one step: between turn and turnEnded the glass counts as turning and
// boiling is refused. A failed ASSERT here leaves only this helper, so the calling test carries
// on.
void turnNow(SandClockModel& m, int glass) {
    ASSERT_TRUE(m.turn(glass).allowed());
    m.turnEnded(glass);
}

TEST(SandClockModel, TurningSwapsTheBulbsAndIsRefusedWhileBusy) {
    SandClockModel m;
    EXPECT_EQ(m.timeLeft(LEFT_GLASS), 7);
    EXPECT_EQ(m.timeLeft(RIGHT_GLASS), 11);
    const Turn t = m.turn(LEFT_GLASS);
    EXPECT_TRUE(t.allowed());
    // The turn already reports the sand left above after the swap: 7 of 7 minutes were above, so 0
    // remain.
    EXPECT_EQ(t.timeLeft, 0);
    EXPECT_TRUE(m.turning(LEFT_GLASS));
    EXPECT_EQ(m.turn(LEFT_GLASS).refusal, Turn::Refusal::Busy) << "no second turn during the half-turn";
    EXPECT_EQ(m.boil().kind, Boil::Kind::Refused) << "no boiling while a glass turns";
    m.turnEnded(LEFT_GLASS);
    turnNow(m, LEFT_GLASS);
    EXPECT_EQ(m.timeLeft(LEFT_GLASS), 7) << "turning twice gives the glass back";

    ASSERT_EQ(m.boil().kind, Boil::Kind::Started);
    EXPECT_TRUE(m.busy(LEFT_GLASS) && m.busy(RIGHT_GLASS));
    EXPECT_EQ(m.turn(RIGHT_GLASS).refusal, Turn::Refusal::Busy);
    EXPECT_EQ(m.boil().kind, Boil::Kind::Ignored) << "the boiler is off during a run";
    // A run is still on here, yet the answer is NoSuchGlass and not Busy, so the glass number is
    // judged before the state.
    EXPECT_EQ(m.turn(5).refusal, Turn::Refusal::NoSuchGlass);
}

TEST(SandClockModel, ARunLastsUntilTheFirstGlassWithSandRunsOut) {
    // The first three values are the state before the boil. The minutes are the smaller amount of
    // sand among the glasses that are not empty, as in 7 and 4 giving 4.
    struct Case {
        int left, right, boiled;
        int minutes;
        int leftAfter, rightAfter;
        bool leftOut, rightOut;
        puzzle::Outcome outcome;
    };
    const auto playing = puzzle::Outcome::playing();
    const auto lost = puzzle::Outcome::lost("SANDCLOCK_GAMEOVER");
    const Case cases[] = {
        {7, 11, 0, 7, 0, 4, true, false, playing},      // the start: the 11 keeps 4
        {0, 4, 7, 4, 0, 0, false, true, playing},       // an empty glass stays still
        {5, 5, 0, 5, 0, 0, true, true, playing},        // equal: both end empty
        {7, 4, 7, 4, 3, 0, false, true, playing},
        {4, 0, 11, 4, 0, 0, true, false, puzzle::Outcome::won(3)},
        {7, 0, 11, 7, 0, 0, true, false, lost},         // 18 of 15
        {3, 11, 0, 3, 0, 8, true, false, playing},      // ends at 3: nothing decided
        {0, 11, 4, 11, 0, 0, false, true, puzzle::Outcome::won(3)},  // 4 + 11
    };
    for (const Case& c : cases) {
        SandClockModel m = SandClockModel::paused(c.left, c.right, c.boiled);
        const Boil b = m.boil();
        ASSERT_EQ(b.kind, Boil::Kind::Started);
        EXPECT_EQ(b.minutes, c.minutes);
        EXPECT_EQ(m.countdown(), c.minutes);
        // Stops one tick short of the end, so the tick after the loop must be the one that ends
        // the run. With 7, 0 and 11 boiled, the fourth tick reaches 15 and the fifth 16, and both
        // still read as playing.
        for (int minute = 1; minute < c.minutes; ++minute) {
            const auto t = m.tick();
            EXPECT_TRUE(t.counted);
            EXPECT_FALSE(t.runEnded);
            EXPECT_TRUE(t.outcome.isPlaying()) << "the counter may pass 15, the end of the run decides";
        }
        const auto last = m.tick();
        EXPECT_TRUE(last.runEnded);
        EXPECT_EQ(last.minutesBoiled, c.boiled + c.minutes);
        EXPECT_EQ(m.timeLeft(LEFT_GLASS), c.leftAfter);
        EXPECT_EQ(m.timeLeft(RIGHT_GLASS), c.rightAfter);
        // Tells which glass emptied in this run, left first. A glass that was empty from the start
        // reads false, as the left one does in the 0, 4, 7 row.
        EXPECT_EQ(last.ranOut[0], c.leftOut);
        EXPECT_EQ(last.ranOut[1], c.rightOut);
        // Exactly 15 is not over the target; the comparison is strict.
        EXPECT_EQ(last.overTarget, last.minutesBoiled > 15);
        EXPECT_EQ(last.outcome, c.outcome);
        EXPECT_EQ(m.outcome(), c.outcome);
        EXPECT_FALSE(m.running());
        EXPECT_FALSE(m.tick().counted) << "no minutes outside a run";
    }
}

TEST(SandClockModel, BoilingWithBothGlassesEmptyOnlyAsksForATurn) {
    SandClockModel m = SandClockModel::paused(0, 0, 9);
    EXPECT_EQ(m.boil().kind, Boil::Kind::BothEmpty);
    EXPECT_FALSE(m.running());
    EXPECT_EQ(m.minutesBoiled(), 9);
    turnNow(m, RIGHT_GLASS);
    // The turned right glass holds 11 again while the left stays at 0, so the run lasts the full
    // 11.
    EXPECT_EQ(m.boil().minutes, 11);
}

// A separately written minute-by-minute simulation: each minute every glass with sand above
// loses one; the boiling stops at the end of the first minute in which a glass empties.
struct Sim {
    int a = 7, b = 11, boiled = 0;
    void turnA() { a = 7 - a; }
    void turnB() { b = 11 - b; }
    bool boil() {
        // Without this exit the loop below would never end, since neither glass could empty.
        if (a == 0 && b == 0) return false;
        for (;;) {
            bool emptied = false;
            // Both glasses lose their minute before the stop is checked, so 5 and 5 end together
            // at 0 and 0.
            if (a > 0) emptied |= --a == 0;
            if (b > 0) emptied |= --b == 0;
            ++boiled;
            if (emptied) return true;
        }
    }
};

// Searches the states reachable from the start twice, once through the model and once through Sim,
// and compares the results. A state is left sand, right sand and minutes boiled.
TEST(SandClockModel, TheMeasurableTimesMatchAMinuteByMinuteSimulation) {
    using State = std::tuple<int, int, int>;
    // Minutes only grow, so without a limit the search would never run dry.
    const int limit = 40;

    std::set<State> modelStates, simStates;
    std::set<int> modelEnds, simEnds;
    std::map<int, int> fewestBoils;  // run end → fewest boils to reach it (model)

    std::deque<std::pair<State, int>> queue{{State{7, 11, 0}, 0}};
    modelStates.insert(State{7, 11, 0});
    while (!queue.empty()) {
        const auto [s, boils] = queue.front();
        queue.pop_front();
        for (int action = 0; action < 3; ++action) {
            // Each action starts from a model rebuilt from the state, so one action cannot affect
            // the next. Actions 0 and 1 serve directly as glass numbers, and 2 boils.
            SandClockModel m = SandClockModel::paused(std::get<0>(s), std::get<1>(s), std::get<2>(s));
            int n = boils;
            if (action < 2) {
                turnNow(m, action);
            } else {
                if (m.boil().kind != Boil::Kind::Started) continue;
                runToEnd(m);
                ++n;
                // Recorded before the limit is checked, so this set can also hold ends above 40.
                modelEnds.insert(m.minutesBoiled());
                if (!fewestBoils.count(m.minutesBoiled())) fewestBoils[m.minutesBoiled()] = n;
            }
            const State next{m.timeLeft(LEFT_GLASS), m.timeLeft(RIGHT_GLASS), m.minutesBoiled()};
            if (std::get<2>(next) > limit) continue;
            // The insert succeeds only for a state not seen before, which keeps turning a glass
            // back and forth from looping forever.
            if (modelStates.insert(next).second) queue.push_back({next, n});
        }
    }

    std::deque<Sim> simQueue{Sim{}};
    simStates.insert(State{7, 11, 0});
    while (!simQueue.empty()) {
        const Sim s = simQueue.front();
        simQueue.pop_front();
        for (int action = 0; action < 3; ++action) {
            Sim n = s;
            if (action == 0) n.turnA();
            if (action == 1) n.turnB();
            if (action == 2) {
                if (!n.boil()) continue;
                simEnds.insert(n.boiled);
            }
            if (n.boiled > limit) continue;
            if (simStates.insert(State{n.a, n.b, n.boiled}).second) simQueue.push_back(n);
        }
    }

    EXPECT_EQ(modelStates, simStates);
    // Ends above the limit are dropped from both sides, so the comparison covers only the range
    // that was searched.
    std::set<int> modelEndsInRange, simEndsInRange;
    for (int e : modelEnds)
        if (e <= limit) modelEndsInRange.insert(e);
    for (int e : simEnds)
        if (e <= limit) simEndsInRange.insert(e);
    EXPECT_EQ(modelEndsInRange, simEndsInRange);
    // One way is 7 + 4 + 4: boil 7 to reach 0 and 4, turn the left to 7, boil 4 to leave 3 and 0,
    // turn the left to 4, and boil 4.
    EXPECT_TRUE(modelEnds.count(15)) << "15 minutes can be measured";
    // From the start, turning can only give first runs of 7 or 11, so no run ends before minute 7.
    EXPECT_FALSE(modelEnds.count(1)) << "one minute cannot";

    int hintBoils = 0;
    // Only boiler steps are counted; turns and pauses add nothing.
    for (const auto& step : SandClockModel::hintScript()) hintBoils += step.piece == BOILER ? 1 : 0;
    EXPECT_EQ(fewestBoils[15], hintBoils) << "the hint boils as few times as possible";
}

TEST(SandClockModel, TheHintReplayedFromTheStartEndsAtFifteen) {
    SandClockModel m;
    const auto& script = SandClockModel::hintScript();
    int texts = 0;
    for (std::size_t i = 0; i < script.size(); ++i) {
        const auto& step = script[i];
        if (step.isPause()) {
            // The text is looked up by the step's index in the whole script, not by the number of
            // the pause, so moving a step also moves its text.
            EXPECT_STRNE(SandClockModel::hintText(static_cast<int>(i)), "") << "a pause shows a text";
            ++texts;
            continue;
        }
        if (step.piece == BOILER) {
            ASSERT_EQ(m.boil().kind, Boil::Kind::Started) << "step " << i;
            // The run must finish before the next step, because turning a glass during a run is
            // refused as busy.
            runToEnd(m);
        } else {
            turnNow(m, step.piece);
        }
        // Checked after every step, so a script that overshoots stops at the step that lost.
        ASSERT_FALSE(m.outcome().isLost()) << "step " << i;
    }
    EXPECT_EQ(texts, 3);
    EXPECT_EQ(m.minutesBoiled(), 15);
    EXPECT_EQ(m.outcome(), puzzle::Outcome::won(3));
}

}  // namespace
