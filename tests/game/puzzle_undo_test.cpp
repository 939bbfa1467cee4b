// Undo and the dead-end notice, played through the real game on every level that takes moves
// back: three moves and two undos (one by Ctrl+Z from a script, one by the Undo button) leave the
// same pieces, places and counters as one move; the game-over panel's undo goes back to before
// the losing move; the no-way-forward notice shows when the solver finds no win, and goes with
// the undo.
#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/label.h"
#include "platform/headless.h"
#include "source/framework/puzzle_piece.h"
#include "source/puzzles/balloon/volcan_scene.h"
#include "source/puzzles/cannibals/canibals_scene.h"
#include "source/puzzles/disks/disks_scene.h"
#include "source/puzzles/five_frogs/five_frogs.h"
#include "source/puzzles/frogs/two_frogs.h"
#include "tests/game/movement_puzzle_fixture.h"

namespace {

class UndoTest : public gametest::MovementPuzzleTest {
public:
    template <class Puzzle>
    Puzzle* open(int level) {
        return openFromSelector<Puzzle>(level);
    }

protected:
    void script(const std::string& lines) {
        std::istringstream in(lines);
        ASSERT_EQ(platform::runScript(in, *rt, "undo-test"), 0);
    }
    /// What a player sees of the puzzle: every piece (number, place, scale, depth) and every text.
    /// One line each, sorted: the order nodes were made in is no part of what is seen.
    static std::string signature(engine::Node* n) {
        std::ostringstream out;
        collect(n, out);
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        std::sort(lines.begin(), lines.end());
        std::string all;
        for (const std::string& l : lines) all += l + "\n";
        return all;
    }
    static void collect(engine::Node* n, std::ostringstream& out) {
        if (auto* piece = dynamic_cast<PuzzlePiece*>(n)) {
            const engine::Vec2 w = worldOf(piece);
            out << "piece " << piece->getPieceId() << " at " << static_cast<int>(w.x + 0.5f) << ","
                << static_cast<int>(w.y + 0.5f) << " scale " << piece->getScaleX() << "/" << piece->getScaleY()
                << " z " << piece->getLocalZOrder() << "\n";
        }
        if (auto* label = dynamic_cast<engine::Label*>(n)) out << "text " << label->getString() << "\n";
        for (engine::Node* c : n->getChildren()) collect(c, out);
    }
};

struct UndoCase {
    const char* name;
    int level;
    std::function<LogicPuzzleScene*(UndoTest&)> open;
    puzzle::HintScript script;  // the first three moves are played
};

template <class Puzzle>
std::function<LogicPuzzleScene*(UndoTest&)> opener(int level) {
    return [level](UndoTest& t) -> LogicPuzzleScene* { return t.open<Puzzle>(level); };
}

std::vector<UndoCase> cases() {
    return {
        {"two frogs", 1, opener<TwoFrogs>(1), FrogsModel::twoFrogsHintScript()},
        {"balloon", 3, opener<VolcanScene>(3), balloon::hintScript()},
        {"explorers", 4, opener<CanibalsScene>(4), cannibals::hintScript()},
        {"five frogs", 7, opener<FiveFrogs>(7), five_frogs::hintScript()},
        {"tower", 10, opener<DisksScene>(10), disks::DisksModel::hintScript()},
    };
}

TEST_F(UndoTest, ThreeMovesUndoneTwiceMatchOneMove) {
    launchGame();
    for (const UndoCase& c : cases()) {
        SCOPED_TRACE(c.name);
        std::vector<puzzle::HintStep> moves;
        for (const puzzle::HintStep& s : c.script)
            if (!s.isPause() && moves.size() < 3) moves.push_back(s);
        ASSERT_EQ(moves.size(), 3u);

        LogicPuzzleScene* once = c.open(*this);
        ASSERT_NE(once, nullptr);
        ASSERT_TRUE(once->hasUndo());
        ASSERT_NE(once->getBotonUndo(), nullptr);
        EXPECT_FALSE(once->canUndo()) << "nothing to take back at the start";
        once->play(moves[0]);
        rt->wait(2.5);
        const std::string oneMove = signature(once);
        EXPECT_EQ(once->loggedMoves(), 1u);

        LogicPuzzleScene* p = c.open(*this);
        ASSERT_NE(p, nullptr);
        const std::string start = signature(p);
        for (const puzzle::HintStep& s : moves) {
            p->play(s);
            rt->wait(2.5);
        }
        ASSERT_EQ(p->loggedMoves(), 3u);
        ASSERT_TRUE(p->canUndo());
        script("key ctrl+z\nwait 0.3\n");
        EXPECT_EQ(p->loggedMoves(), 2u);
        tap(p->getBotonUndo());
        rt->wait(0.3);
        EXPECT_EQ(p->loggedMoves(), 1u);
        EXPECT_EQ(signature(p), oneMove);
        EXPECT_EQ(p->getDeadEndNotice(), nullptr);
        // A key without Ctrl, or Ctrl with another letter, takes nothing back.
        script("key z\nkey ctrl+y\nwait 0.1\n");
        EXPECT_EQ(p->loggedMoves(), 1u);
        script("key ctrl+z\nwait 0.3\nkey ctrl+z\nwait 0.3\n");
        EXPECT_EQ(p->loggedMoves(), 0u);
        EXPECT_EQ(signature(p), start) << "undo past the first move does nothing more";
    }
}

TEST_F(UndoTest, UndoWaitsForTheMoveToEnd) {
    launchGame();
    auto* p = openFromSelector<VolcanScene>(3);
    ASSERT_NE(p, nullptr);
    p->play(puzzle::HintStep::tap(balloon::Baby1));
    EXPECT_EQ(p->loggedMoves(), 1u);
    EXPECT_FALSE(p->canUndo()) << "the cub is still jumping in";
    script("key ctrl+z\n");
    EXPECT_EQ(p->loggedMoves(), 1u);
    rt->wait(1.0);
    EXPECT_TRUE(p->canUndo());
}

TEST_F(UndoTest, TheGameOverPanelUndoesTheLosingMove) {
    launchGame();
    auto* p = openFromSelector<VolcanScene>(3);
    ASSERT_NE(p, nullptr);
    // A cub flies off with another mother: lost on arrival.
    p->play(puzzle::HintStep::tap(balloon::Baby1));
    rt->wait(1.0);
    p->play(puzzle::HintStep::tap(balloon::Bear2));
    rt->wait(1.0);
    const crossing::Position beforeLoss = p->getModel().position();
    const std::string seen = signature(p);
    p->play(puzzle::HintStep::tap(balloon::BALLOON));
    rt->wait(2.0);
    ASSERT_TRUE(p->getModel().outcome().isLost());
    LayerGameOver* panel = gameOverPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->getUndoButton(), nullptr);
    EXPECT_NE(panel->getHintButton(), nullptr);
    EXPECT_NE(panel->getRetryButton(), nullptr);
    tap(panel->getUndoButton());
    rt->wait(0.5);
    EXPECT_EQ(gameOverPanel(), nullptr);
    EXPECT_TRUE(p->getModel().outcome().isPlaying());
    EXPECT_TRUE(p->getModel().position() == beforeLoss);
    EXPECT_EQ(signature(p), seen);
    // The same loss again shows the panel again.
    p->play(puzzle::HintStep::tap(balloon::BALLOON));
    rt->wait(2.0);
    EXPECT_NE(gameOverPanel(), nullptr);
}

TEST_F(UndoTest, FiveFrogsTellsNoWayForwardAndUndoTakesItAway) {
    launchGame();
    auto* p = openFromSelector<FiveFrogs>(7);
    ASSERT_NE(p, nullptr);
    p->tapFrog(2);
    rt->wait(1.0);
    p->tapFrog(0);
    rt->wait(1.0);
    ASSERT_NE(p->getDeadEndNotice(), nullptr) << "after stones 2 then 0 no frog can win the row";
    EXPECT_TRUE(p->getModel().isStuck());
    script("key ctrl+z\nwait 0.3\n");
    // One back the row is still lost (stone 2's jump already closed it): the notice stays.
    EXPECT_NE(p->getDeadEndNotice(), nullptr);
    script("key ctrl+z\nwait 0.3\n");
    EXPECT_EQ(p->getDeadEndNotice(), nullptr);
    EXPECT_EQ(p->getModel().layout(), "GGGG.BBBB");
    // A good first move says nothing.
    p->tapFrog(3);
    rt->wait(1.0);
    EXPECT_EQ(p->getDeadEndNotice(), nullptr);
}

TEST_F(UndoTest, TheTowerTellsWhenTheMovesLeftCannotFinishIt) {
    launchGame();
    auto* p = openFromSelector<DisksScene>(10);
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 12; ++i) p->play(puzzle::HintStep::tap(4, i % 2 == 0 ? disks::MIDDLE : disks::LEFT));
    rt->wait(0.2);
    EXPECT_EQ(p->getModel().movesLeft(), 32);
    EXPECT_EQ(p->getDeadEndNotice(), nullptr) << "32 moves still finish the tower";
    p->play(puzzle::HintStep::tap(4, disks::MIDDLE));
    rt->wait(0.2);
    ASSERT_NE(p->getDeadEndNotice(), nullptr);
    EXPECT_EQ(gameOverPanel(), nullptr) << "the notice is not the game over";
    tap(p->getBotonUndo());
    rt->wait(0.2);
    EXPECT_EQ(p->getDeadEndNotice(), nullptr);
    EXPECT_EQ(p->getModel().movesLeft(), 32);
}

}  // namespace
