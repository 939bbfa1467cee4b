// The five frogs through the frog rules' public face: nine stones, the edges of the row, the turn
// at the bend, the win gate, and the level's hint replayed on the rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "source/puzzles/five_frogs/five_frogs_rules.h"
#include "source/puzzles/frogs/frogs_model.h"

namespace {

TEST(FiveFrogsRulesTest, NineStonesFourFrogsASide) {
    const FrogsModel m = five_frogs::startingModel();
    EXPECT_EQ(m.stoneCount(), 9);
    EXPECT_EQ(m.middle(), 4);
    EXPECT_EQ(m.layout(), "GGGG.BBBB");
    for (int f : {0, 1, 2, 3}) EXPECT_TRUE(m.isGreen(f));
    for (int f : {5, 6, 7, 8}) EXPECT_FALSE(m.isGreen(f));
    EXPECT_FALSE(m.isFrog(4));
}

TEST(FiveFrogsRulesTest, MovesAtTheEdgesAndTheBend) {
    struct Row {
        const char* name;
        const char* before;
        // The number serves as both stone and frog: a frog is known by the stone it starts on, so
        // the same value goes to isGreen, apply and stoneOf.
        int stone;
        FrogRefusal refusal;
        int to;
        bool turns;
        const char* after;
    };
    // A frog on 7 is refused for the edge and not for the frog on 8, because its jump would land
    // on stone 9. A green counts as turned from stone 4 upwards and a brown from stone 3
    // downwards, so landing on stone 4 turns only the greens.
    const Row rows[] = {
        {"green on stone 8", "BBBB.GGGG", 8, FrogRefusal::Edge, -1, false, "BBBB.GGGG"},
        {"green on 7 with a frog on 8", "BBBB.GGGG", 7, FrogRefusal::Edge, -1, false, "BBBB.GGGG"},
        {"brown on stone 0", "BBBB.GGGG", 0, FrogRefusal::Edge, -1, false, "BBBB.GGGG"},
        {"brown on 1 with a frog on 0", "BBBB.GGGG", 1, FrogRefusal::Edge, -1, false, "BBBB.GGGG"},
        {"green 3 to 4 turns", "GGGG.BBBB", 3, FrogRefusal::None, 4, true, "GGG.GBBBB"},
        {"brown 5 to 4 keeps its way", "GGGG.BBBB", 5, FrogRefusal::None, 4, false, "GGGGB.BBB"},
        {"brown 4 to 3 turns", "GGG.BGBBB", 4, FrogRefusal::None, 3, true, "GGGB.GBBB"},
        {"green 4 to 5 stays turned", "GGGBG.BBB", 4, FrogRefusal::None, 5, true, "GGGB.GBBB"},
        {"green jumps 2 over 3 to 4", "GGGB.BBBB", 2, FrogRefusal::None, 4, true, "GG.BGBBBB"},
        {"brown jumps 5 over 4 to 3", "GGG.GBBBB", 5, FrogRefusal::None, 3, true, "GGGBG.BBB"},
        {"green 1 to 2, before the bend", "G.GGBBBB.", 0, FrogRefusal::None, 1, false, ".GGGBBBB."},
        {"two frogs ahead", "GGGGB.BBB", 2, FrogRefusal::Blocked, -1, false, "GGGGB.BBB"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        FrogsModel m = FrogsModel::fromLayout(r.before);
        ASSERT_EQ(m.stoneCount(), 9);
        const bool green = m.isGreen(r.stone);
        const FrogMove mv = m.apply(r.stone);
        // Called after a refusal too, so landing must leave a frog that never moved where it was.
        m.landed(r.stone);
        EXPECT_EQ(mv.refusal, r.refusal);
        EXPECT_EQ(mv.to, r.to);
        // A refusal carries -1 as its target, which must not count as a turn even for a brown,
        // whose turned side is the low stones.
        EXPECT_EQ(five_frogs::turnsAtBend(mv, green), r.turns);
        EXPECT_EQ(m.layout(), r.after);
        if (!mv.allowed()) {
            EXPECT_EQ(m.stoneOf(r.stone), r.stone) << "a refused frog stays recorded on its stone";
        }
    }
}

TEST(FiveFrogsRulesTest, OnlyPositionsWithTheBendFreeAreJudged) {
    struct Row {
        const char* layout;
        bool settled, solved;
    };
    // The third row has the bend free but a green on 3 and a brown on 5. The last two are one step
    // short of the goal, with a frog still on stone 4.
    const Row rows[] = {
        {"GGGG.BBBB", true, false}, {"BBBB.GGGG", true, true}, {"BBBG.BGGG", true, false},
        {"BBBBG.GGG", false, false}, {"BBB.BGGGG", false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.layout);
        const FrogsModel m = FrogsModel::fromLayout(r.layout);
        EXPECT_EQ(m.isSettled(), r.settled);
        EXPECT_EQ(m.isSolved(), r.solved);
    }
}

TEST(FiveFrogsRulesTest, TheHintSolvesInTwentyFourMoves) {
    const puzzle::HintScript& script = five_frogs::hintScript();
    // Each of the eight frogs travels five stones, 40 in all; 24 moves cover that with 16 jumps of
    // two and 8 steps of one.
    ASSERT_EQ(script.size(), 24u);
    FrogsModel m = five_frogs::startingModel();
    for (std::size_t i = 0; i < script.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        ASSERT_FALSE(script[i].isPause());
        EXPECT_TRUE(m.apply(script[i].piece).allowed()) << "every step is a legal move";
        m.landed(script[i].piece);
        // Checked after each step, so the model may not report itself solved before the last one.
        EXPECT_EQ(m.isSolved(), i + 1 == script.size());
    }
    EXPECT_EQ(m.layout(), "BBBB.GGGG");
    // The browns stand on 0..3 in the order of their starting stones, the greens on 5..8 likewise.
    for (int s = 0; s < 4; ++s) EXPECT_EQ(m.frogAt(s), 5 + s);
    // Frog 0 ends on stone 5 and frog 3 on stone 8: nobody has passed a frog of its own colour.
    for (int s = 5; s < 9; ++s) EXPECT_EQ(m.frogAt(s), s - 5);
}

}  // namespace
