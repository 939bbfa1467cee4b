// The rules of Logic level 6 on their own (no engine): pours, boxes and the check, every
// position the pours can reach, and the hint replayed from the start.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <map>
#include <set>

#include "source/puzzles/bottles/bottles_model.h"

namespace {

using bottles::B3;
using bottles::B5;
using bottles::B8;
using bottles::BottlesModel;
using bottles::Box;
using bottles::Check;
using bottles::PourRefusal;
using Litres = std::array<int, bottles::NUM_BOTTLES>;

TEST(BottlesModel, StartsWithTheEightFullAndNothingBoxed) {
    BottlesModel m;
    // Contents are listed in the order B3, B5, B8, and the same constants serve as indexes into
    // the array.
    EXPECT_EQ(m.allContents(), (Litres{0, 0, 8}));
    for (int b : {B3, B5, B8}) EXPECT_EQ(m.box(b), Box::None);
    EXPECT_TRUE(m.outcome().isPlaying());
    EXPECT_FALSE(m.weighing());
}

// The amount poured is the smaller of what the source holds and the room left in the receiver.
// From {0, 5, 3}, pouring B5 into B3 moves min(5, 3) = 3 litres and leaves {3, 2, 3}.
TEST(BottlesModel, PoursUntilTheSourceIsEmptyOrTheReceiverFull) {
    struct Case {
        Litres before;
        int from, to;
        int amount;
        // The sound depends on the source alone: it plays whenever the source holds milk, even if
        // the receiver is full and the amount is 0.
        bool sound;
        Litres after;
    };
    const Case cases[] = {
        {{0, 0, 8}, B8, B5, 5, true, {0, 5, 3}},  // receiver fills up
        {{0, 5, 3}, B5, B3, 3, true, {3, 2, 3}},
        {{3, 2, 3}, B3, B8, 3, true, {0, 2, 6}},  // source empties
        {{3, 5, 0}, B3, B5, 0, true, {3, 5, 0}},  // onto a full bottle: nothing moves, the sound plays
        {{0, 5, 3}, B3, B8, 0, false, {0, 5, 3}}, // an empty bottle pours nothing and makes no sound
        {{1, 5, 2}, B5, B8, 5, true, {1, 0, 7}},
        {{3, 1, 4}, B8, B3, 0, true, {3, 1, 4}},
    };
    for (const Case& c : cases) {
        BottlesModel m = BottlesModel::with(c.before);
        // pourFor gives the answer without carrying out the pour. Its amount is compared below
        // with that of the real pour, so the two cannot drift apart.
        const auto asked = m.pourFor(c.from, c.to);
        EXPECT_EQ(m.allContents(), c.before) << "asking changes nothing";
        const auto done = m.pour(c.from, c.to);
        // A pour that moves nothing is still allowed. Refusals are kept for a bad pair of bottles
        // or a scale in use.
        EXPECT_TRUE(done.allowed());
        EXPECT_EQ(done.amount, c.amount) << c.from << "->" << c.to;
        EXPECT_EQ(done.sound, c.sound) << c.from << "->" << c.to;
        EXPECT_EQ(asked.amount, done.amount);
        EXPECT_EQ(m.allContents(), c.after) << c.from << "->" << c.to;
    }
}

TEST(BottlesModel, RefusesPoursThatAreNotBetweenTwoBottles) {
    BottlesModel m;
    EXPECT_EQ(m.pour(B8, B8).refusal, PourRefusal::SameBottle);
    EXPECT_EQ(m.pour(-1, B3).refusal, PourRefusal::NoSuchBottle);
    // Valid bottles are 0 to 2, so -1 and 3 test the first value beyond each end.
    EXPECT_EQ(m.pour(B8, 3).refusal, PourRefusal::NoSuchBottle);
    EXPECT_EQ(m.allContents(), (Litres{0, 0, 8}));
}

// Every position the pours reach from the start, found by breadth-first search, is exactly the
// set of splits of 8 litres in which some bottle is empty or full (a pour always ends that way).
TEST(BottlesModel, ReachablePositionsAreTheSplitsWithAnEmptyOrFullBottle) {
    // Maps each position to the fewest pours that reach it. The queue is first in, first out, so
    // positions are met in order of distance and the first count stored is the smallest.
    std::map<Litres, int> pours{{Litres{0, 0, 8}, 0}};
    std::deque<Litres> queue{Litres{0, 0, 8}};
    while (!queue.empty()) {
        const Litres at = queue.front();
        queue.pop_front();
        for (int from = 0; from < bottles::NUM_BOTTLES; ++from)
            for (int to = 0; to < bottles::NUM_BOTTLES; ++to) {
                if (from == to) continue;
                // Pouring changes the model, so each pair of bottles gets a fresh one set to the
                // position being expanded.
                BottlesModel m = BottlesModel::with(at);
                m.pour(from, to);
                const Litres next = m.allContents();
                EXPECT_EQ(next[0] + next[1] + next[2], 8) << "milk is neither made nor lost";
                // emplace does nothing when the position is already known. That keeps the smaller
                // count and queues each position once, which ends the search. A pour that moves
                // nothing leads back to the same position and is dropped here too.
                if (pours.emplace(next, pours[at] + 1).second) queue.push_back(next);
            }
    }

    std::set<Litres> rule;
    for (int a = 0; a <= 3; ++a)
        for (int b = 0; b <= 5; ++b) {
            const int c = 8 - a - b;
            if (c < 0 || c > 8) continue;
            // {1, 5, 2} is kept because the five is full. {1, 4, 3} is left out because no bottle
            // in it is empty or full. Of the 24 splits, 16 remain.
            if (a == 0 || a == 3 || b == 0 || b == 5 || c == 0 || c == 8) rule.insert({a, b, c});
        }
    std::set<Litres> reached;
    for (const auto& [litres, n] : pours) reached.insert(litres);
    // Equality works both ways: a position outside the rule fails, and so does one that the pours
    // never reach.
    EXPECT_EQ(reached, rule);

    // The fewest pours after which some boxing of the bottles gives 4 and 4.
    auto winnable = [](const Litres& l) {
        // Each of the 8 masks is one way to box three bottles, where a set bit puts that bottle in
        // pink. For {3, 4, 1}, mask 5 sends bottles 0 and 2 to pink: 3 + 1 = 4, with 4 left in
        // blue.
        for (int mask = 0; mask < 8; ++mask) {
            int blue = 0, pink = 0;
            for (int b = 0; b < 3; ++b) ((mask >> b) & 1 ? pink : blue) += l[static_cast<std::size_t>(b)];
            if (blue == 4 && pink == 4) return true;
        }
        return false;
    };
    // Starts above any count the search can give, so finding no winnable position would fail the
    // comparison below.
    int fewest = 1000;
    for (const auto& [litres, n] : pours)
        if (winnable(litres)) fewest = std::min(fewest, n);
    // The hint must be as short as possible. The first winnable position, {3, 4, 1}, comes after 6
    // pours, so a script with an extra pour or a pause would fail.
    EXPECT_EQ(fewest, static_cast<int>(BottlesModel::hintScript().size()));
}

TEST(BottlesModel, TheHintPoursLeaveFourInTheFiveAndBoxingThemWins) {
    BottlesModel m;
    for (const auto& step : BottlesModel::hintScript()) {
        ASSERT_FALSE(step.isPause());
        ASSERT_TRUE(m.pour(step.piece, step.target).allowed());
    }
    EXPECT_EQ(m.allContents(), (Litres{3, 4, 1}));
    // Blue holds the 4 litres of the five, and pink holds 3 + 1 = 4 from the other two.
    m.setBox(B5, Box::Blue);
    m.setBox(B3, Box::Pink);
    m.setBox(B8, Box::Pink);
    // The check has two halves: startCheck puts the boxes on the scale and gives the totals, and
    // finishCheck then decides the level.
    EXPECT_EQ(m.startCheck().kind, Check::Kind::Weighing);
    EXPECT_EQ(m.finishCheck(), puzzle::Outcome::won(3));

    // The panels show the same pours.
    const auto& panels = BottlesModel::hintPanels();
    // The sizes must match before the loop, because it uses the panel index to read the script as
    // well.
    ASSERT_EQ(panels.size(), BottlesModel::hintScript().size());
    for (std::size_t i = 0; i < panels.size(); ++i) {
        EXPECT_EQ(panels[i].from, BottlesModel::hintScript()[i].piece);
        EXPECT_EQ(panels[i].to, BottlesModel::hintScript()[i].target);
    }
}

TEST(BottlesModel, TheCheckNeedsEveryBottleBoxedThenJudgesTheTotals) {
    struct Case {
        Litres litres;
        std::array<Box, 3> boxes;
        Check::Kind kind;
        // Compared only in rows that reach the weighing. The zeros in the NeedsBoxes rows are
        // fillers.
        int blue, pink;
        puzzle::Outcome verdict;
    };
    const auto lost = puzzle::Outcome::lost("GAME_OVER_BOTELLAS");
    const auto won = puzzle::Outcome::won(3);
    const auto playing = puzzle::Outcome::playing();
    const Case cases[] = {
        {{0, 0, 8}, {Box::None, Box::None, Box::None}, Check::Kind::NeedsBoxes, 0, 0, playing},
        {{3, 4, 1}, {Box::Blue, Box::Pink, Box::None}, Check::Kind::NeedsBoxes, 0, 0, playing},
        {{3, 4, 1}, {Box::Pink, Box::Blue, Box::Pink}, Check::Kind::Weighing, 4, 4, won},
        {{0, 4, 4}, {Box::Blue, Box::Blue, Box::Pink}, Check::Kind::Weighing, 4, 4, won},  // an empty bottle rides along
        {{3, 1, 4}, {Box::Blue, Box::Blue, Box::Pink}, Check::Kind::Weighing, 4, 4, won},
        {{3, 4, 1}, {Box::Blue, Box::Blue, Box::Pink}, Check::Kind::Weighing, 7, 1, lost},
        {{0, 0, 8}, {Box::Blue, Box::Blue, Box::Blue}, Check::Kind::Weighing, 8, 0, lost},
    };
    for (const Case& c : cases) {
        BottlesModel m = BottlesModel::with(c.litres, c.boxes);
        const Check check = m.startCheck();
        EXPECT_EQ(check.kind, c.kind);
        if (c.kind == Check::Kind::Weighing) {
            EXPECT_EQ(check.blue, c.blue);
            EXPECT_EQ(check.pink, c.pink);
            EXPECT_TRUE(m.weighing());
            EXPECT_TRUE(m.outcome().isPlaying()) << "nothing is decided while the scale shows";
            EXPECT_EQ(m.finishCheck(), c.verdict);
            EXPECT_FALSE(m.weighing());
        } else {
            EXPECT_FALSE(m.weighing());
            // The first bottle without a box is reported, counting from B3. With none boxed that
            // is B3, and in the row where only the last lacks a box it is B8.
            EXPECT_EQ(check.firstUnboxed, c.boxes[0] == Box::None ? B3 : B8);
        }
        EXPECT_EQ(m.outcome(), c.verdict);
    }
}

TEST(BottlesModel, NothingPoursOrChecksAgainWhileTheScaleShows) {
    // These boxes hold 4 and 4, a winning set. The refused check and pour below must leave it
    // alone, or finishCheck would no longer report a win.
    BottlesModel m = BottlesModel::with({3, 4, 1}, {Box::Pink, Box::Blue, Box::Pink});
    ASSERT_EQ(m.startCheck().kind, Check::Kind::Weighing);
    EXPECT_EQ(m.startCheck().kind, Check::Kind::Ignored);
    EXPECT_EQ(m.pour(B5, B8).refusal, PourRefusal::Weighing);
    EXPECT_EQ(m.finishCheck(), puzzle::Outcome::won(3));
    EXPECT_EQ(m.startCheck().kind, Check::Kind::Ignored) << "a decided level is not weighed again";
}

}  // namespace
