// The frog puzzles' rules alone: which tap moves which frog where (or why not), the win and the
// stuck positions, and the level-1 hint script replayed on the rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "source/puzzles/frogs/frogs_model.h"

namespace {

// Checks the row of stones through text: a layout such as "GG.BB" sets up a model, queries or
// moves run on it, and layout() turns the stones back into a string to compare. Frogs take their
// number from the stone they stand on at setup and keep it while they move. moveFor only answers
// what a tap would do, while apply carries it out. The script replay also calls landed after each
// apply, before it reads the outcome. Each test builds its own models, so their order does not
// matter.
TEST(FrogsModelTest, StartsWithTheGreensLeftAndTheBrownsRight) {
    const FrogsModel m;
    EXPECT_EQ(m.stoneCount(), 5);
    EXPECT_EQ(m.layout(), "GG.BB");
    // 2 is skipped because the free middle stone takes that number, so the browns are 3 and 4.
    for (int frog : {0, 1, 3, 4}) {
        SCOPED_TRACE(frog);
        EXPECT_EQ(m.stoneOf(frog), frog);
        EXPECT_EQ(m.frogAt(frog), frog);
        EXPECT_EQ(m.isGreen(frog), frog < 2);
    }
    EXPECT_FALSE(m.isFrog(2));
    EXPECT_EQ(m.frogAt(2), FrogsModel::NONE);
    // Stones off either end read as empty instead of being an error.
    EXPECT_EQ(m.frogAt(-1), FrogsModel::NONE);
    EXPECT_EQ(m.frogAt(5), FrogsModel::NONE);
    EXPECT_FALSE(m.isSolved());
    EXPECT_FALSE(m.isStuck());
    // The argument is the number of frogs per side: 4 gives 4 + 1 + 4 = 9 stones.
    EXPECT_EQ(FrogsModel(4).layout(), "GGGG.BBBB");
}

TEST(FrogsModelTest, TapsMoveOrRefuseByTheRules) {
    struct Row {
        const char* name;
        const char* before;
        int stone;  // the tapped frog stands here (layouts name frogs by their stone)
        FrogRefusal refusal;
        int to;
        bool jump;
        const char* after;
    };
    // Edge wins over Blocked when the landing stone would be off the row: in "BB.GG" the green on
    // 3 finds 4 taken and would land on 5. In "GGB.B" the green on 0 finds 1 and 2 taken, both on
    // the row, so it is Blocked.
    const Row rows[] = {
        {"green slides right", "GG.BB", 1, FrogRefusal::None, 2, false, "G.GBB"},
        {"brown slides left", "GG.BB", 3, FrogRefusal::None, 2, false, "GGB.B"},
        {"green jumps a green", "GG.BB", 0, FrogRefusal::None, 2, true, ".GGBB"},
        {"brown jumps a brown", "GG.BB", 4, FrogRefusal::None, 2, true, "GGBB."},
        {"green over a brown", "GB.GB", 0, FrogRefusal::None, 2, true, ".BGGB"},
        {"brown over a green", "BG.GB", 4, FrogRefusal::None, 2, true, "BGBG."},
        {"green on stone 4", "BB.GG", 4, FrogRefusal::Edge, -1, false, "BB.GG"},
        {"green on 3 with a frog on 4", "BB.GG", 3, FrogRefusal::Edge, -1, false, "BB.GG"},
        {"brown on stone 0", "BB.GG", 0, FrogRefusal::Edge, -1, false, "BB.GG"},
        {"brown on 1 with a frog on 0", "BB.GG", 1, FrogRefusal::Edge, -1, false, "BB.GG"},
        {"green with two frogs ahead", "GGB.B", 0, FrogRefusal::Blocked, -1, false, "GGB.B"},
        {"brown with two frogs ahead", "G.GBB", 4, FrogRefusal::Blocked, -1, false, "G.GBB"},
        {"a free stone", "GG.BB", 2, FrogRefusal::NoFrog, -1, false, "GG.BB"},
        {"off the row", "GG.BB", 7, FrogRefusal::NoFrog, -1, false, "GG.BB"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        FrogsModel m = FrogsModel::fromLayout(r.before);
        // Must come before apply, so that both answers are about the same position.
        const FrogMove asked = m.moveFor(r.stone);
        EXPECT_EQ(m.layout(), r.before) << "asking changes nothing";
        const FrogMove made = m.apply(r.stone);
        EXPECT_EQ(made.refusal, r.refusal);
        EXPECT_EQ(asked.refusal, made.refusal);
        EXPECT_EQ(made.allowed(), r.refusal == FrogRefusal::None);
        EXPECT_EQ(made.to, r.to);
        EXPECT_EQ(asked.to, made.to);
        EXPECT_EQ(made.jump, r.jump);
        EXPECT_EQ(m.layout(), r.after);
        if (made.allowed()) {
            // One number serves as both frog and stone only because the model is fresh from its
            // layout.
            EXPECT_EQ(made.frog, r.stone);
            EXPECT_EQ(made.from, r.stone);
            EXPECT_EQ(m.stoneOf(r.stone), r.to) << "the frog keeps its name where it lands";
            EXPECT_EQ(m.frogAt(r.to), r.stone);
        }
    }
}

TEST(FrogsModelTest, SolvedSettledAndStuckPositions) {
    struct Row {
        const char* layout;
        bool settled, solved, stuck;
    };
    // The settled rows are those with stone 2 free, whatever the colours. "BB.GG" has no move left
    // either, yet it counts as solved and not stuck. In ".GGBB" every frog has two taken stones
    // ahead, so nobody can reach stone 0.
    const Row rows[] = {
        {"GG.BB", true, false, false}, {"BB.GG", true, true, false},  {"BG.GB", true, false, false},
        {"GB.BG", true, false, false}, {".GGBB", false, false, true}, {"GGBB.", false, false, true},
        {"B.GGB", false, false, true}, {"GBB.G", false, false, true}, {"BBG.G", false, false, false},
        {"B.BGG", false, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.layout);
        const FrogsModel m = FrogsModel::fromLayout(r.layout);
        EXPECT_EQ(m.layout(), r.layout);
        EXPECT_EQ(m.isSettled(), r.settled);
        EXPECT_EQ(m.isSolved(), r.solved);
        EXPECT_EQ(m.isStuck(), r.stuck);
    }
}

TEST(FrogsModelTest, TheHintScriptSolvesFromTheStart) {
    const puzzle::HintScript& steps = FrogsModel::twoFrogsHintScript();
    // Stops the test here on a wrong size, because a longer script would index past the ten
    // entries of the table below.
    ASSERT_EQ(steps.size(), 10u);
    // What each step does from the starting position: the stones after it; steps 4 and 10 wait.
    const char* const after[] = {"G.GBB", "GBG.B", "GBGB.", "GBGB.", "GB.BG",
                                 ".BGBG", "B.GBG", "BBG.G", "BB.GG", "BB.GG"};
    FrogsModel m;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        EXPECT_EQ(steps[i].isPause(), i == 3 || i == 9) << "only steps 4 and 10 are pauses";
        // Pauses carry no move, so their entries in the table are never compared.
        if (steps[i].isPause()) continue;
        const FrogMove mv = m.apply(steps[i].piece);
        EXPECT_TRUE(mv.allowed());
        m.landed(steps[i].piece);
        EXPECT_EQ(m.layout(), after[i]);
        // Index 8 is the last move, "BBG.G" to "BB.GG"; index 9 is a pause and never gets here.
        EXPECT_EQ(m.isSolved(), i >= 8);
        EXPECT_EQ(m.outcome(), i >= 8 ? puzzle::Outcome::won(3) : puzzle::Outcome::playing());
    }
    // Any position is replayed from the start: reset, then the same script.
    m = FrogsModel::fromLayout(".GGBB");
    // The numbering has to come back along with the stones: ".GGBB" has frogs 1 to 4 and no frog
    // 0.
    m.reset();
    for (const puzzle::HintStep& step : steps) {
        if (step.isPause()) continue;
        // Single results go unchecked in this pass; a refused move would show up as an unsolved
        // end position.
        m.apply(step.piece);
        m.landed(step.piece);
    }
    EXPECT_TRUE(m.isSolved());
}

// Short or even layouts are padded with free stones at the right end, up to an odd count of at
// least 3, and an unknown letter becomes a free stone. "GGx.BB" has 6 characters, so x turns into
// '.' and a seventh stone is added.
TEST(FrogsModelTest, OddLayoutsStillHaveAMiddle) {
    EXPECT_EQ(FrogsModel::fromLayout("GB").layout(), "GB.");
    EXPECT_EQ(FrogsModel::fromLayout("").stoneCount(), 3);
    EXPECT_EQ(FrogsModel::fromLayout("GGx.BB").layout(), "GG..BB.");
    EXPECT_EQ(FrogsModel::fromLayout("GGGG.BBBB").middle(), 4);
}

}  // namespace
