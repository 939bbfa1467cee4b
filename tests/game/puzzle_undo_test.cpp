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
#include "source/puzzles/bottles/botellas_scene.h"
#include "source/puzzles/bridge/bridge_scene.h"
#include "source/puzzles/cannibals/canibals_scene.h"
#include "source/puzzles/disks/disks_scene.h"
#include "source/puzzles/elevators/elevators_scene.h"
#include "source/puzzles/farmer/hard_bridge_scene.h"
#include "source/puzzles/five_frogs/five_frogs.h"
#include "source/puzzles/frogs/two_frogs.h"
#include "source/puzzles/goat/goat_lettuce_wolf.h"
#include "source/puzzles/lights_out/lights_out.h"
#include "source/puzzles/sandclock/sand_clock_scene.h"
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
    /// What a player sees of the puzzle: every piece (number, place, depth, and its scale unless
    /// an idle animation is playing with it) and every text.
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
                << static_cast<int>(w.y + 0.5f) << " z " << piece->getLocalZOrder();
            if (piece->getNumberOfRunningActions() == 0)
                out << " scale " << piece->getScaleX() << "/" << piece->getScaleY();
            out << "\n";
        }
        if (auto* label = dynamic_cast<engine::Label*>(n)) out << "text " << label->getString() << "\n";
        for (engine::Node* c : n->getChildren()) collect(c, out);
    }
};

struct UndoCase {
    const char* name;
    std::function<LogicPuzzleScene*(UndoTest&)> open;
    /// The level's hint, whose steps are played until three moves are logged.
    std::function<puzzle::HintScript(LogicPuzzleScene*)> script;
};

template <class Puzzle>
std::function<LogicPuzzleScene*(UndoTest&)> opener(int level) {
    return [level](UndoTest& t) -> LogicPuzzleScene* { return t.open<Puzzle>(level); };
}

std::function<puzzle::HintScript(LogicPuzzleScene*)> fixed(const puzzle::HintScript& script) {
    return [script](LogicPuzzleScene*) { return script; };
}

std::vector<UndoCase> cases() {
    return {
        {"two frogs", opener<TwoFrogs>(1), fixed(FrogsModel::twoFrogsHintScript())},
        {"wolf, goat and lettuce", opener<GoatLettuceWolf>(2), fixed(goat::hintScript())},
        {"balloon", opener<VolcanScene>(3), fixed(balloon::hintScript())},
        {"explorers", opener<CanibalsScene>(4), fixed(cannibals::hintScript())},
        {"elevators", opener<ElevatorsScene>(5), fixed(elevators::ElevatorsModel::hintScript())},
        {"bottles", opener<BotellasScene>(6), fixed(bottles::BottlesModel::hintScript())},
        {"five frogs", opener<FiveFrogs>(7), fixed(five_frogs::hintScript())},
        {"sandglasses", opener<SandClockScene>(8), fixed(sandclock::SandClockModel::hintScript())},
        {"bridge", opener<BridgeScene>(9), fixed(bridge::BridgeModel::hintScript())},
        {"tower", opener<DisksScene>(10), fixed(disks::DisksModel::hintScript())},
        {"farmer", opener<HardBridgeScene>(11), fixed(farmer::hintScript())},
        {"lights out", opener<LightsOut>(14),
         [](LogicPuzzleScene* p) {
             return lights::LightsModel::hintScript(dynamic_cast<LightsOut*>(p)->getModel().board());
         }},
    };
}

TEST_F(UndoTest, ThreeMovesUndoneTwiceMatchOneMove) {
    launchGame();
    for (const UndoCase& c : cases()) {
        SCOPED_TRACE(c.name);
        LogicPuzzleScene* p = c.open(*this);
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(p->hasUndo());
        ASSERT_NE(p->getBotonUndo(), nullptr);
        EXPECT_FALSE(p->canUndo()) << "nothing to take back at the start";
        const std::string start = signature(p);
        std::string oneMove;
        for (const puzzle::HintStep& s : c.script(p)) {
            if (s.isPause()) continue;
            const std::size_t logged = p->loggedMoves();
            p->play(s);
            rt->wait(0.3);
            if (p->loggedMoves() == logged) continue;
            // A move: wait for its animations (the bridge's longest walk takes 12 s).
            for (int i = 0; i < 60 && !p->canUndo(); ++i) rt->wait(0.5);
            rt->wait(0.5);
            ASSERT_TRUE(p->canUndo());
            if (p->loggedMoves() == 1) oneMove = signature(p);
            if (p->loggedMoves() == 3) break;
        }
        ASSERT_EQ(p->loggedMoves(), 3u);
        script("key ctrl+z\nwait 1.5\n");  // a diamond that changes turns over
        EXPECT_EQ(p->loggedMoves(), 2u);
        tap(p->getBotonUndo());
        rt->wait(1.5);
        EXPECT_EQ(p->loggedMoves(), 1u);
        EXPECT_EQ(signature(p), oneMove);
        EXPECT_EQ(p->getDeadEndNotice(), nullptr);
        // A key without Ctrl, or Ctrl with another letter, takes nothing back.
        script("key z\nkey ctrl+y\nwait 0.1\n");
        EXPECT_EQ(p->loggedMoves(), 1u);
        script("key ctrl+z\nwait 1.5\nkey ctrl+z\nwait 0.2\n");
        EXPECT_EQ(p->loggedMoves(), 0u);
        EXPECT_EQ(signature(p), start) << "back at the start, and undo past it does nothing";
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

TEST_F(UndoTest, LightsOutTellsWhenTheTouchesLeftAreTooFew) {
    launchGame();
    auto* p = open<LightsOut>(14);
    ASSERT_NE(p, nullptr);
    const lights::LightsModel& m = p->getModel();
    // Touch one diamond over and over: pairs cancel, and the touches run down.
    const int need = lights::LightsModel::fewestPresses(m.lights());
    int touches = 0;
    while (m.touchesLeft() >= need + 2) {
        p->play(puzzle::HintStep::tap(12));
        rt->wait(1.5);
        ++touches;
        if (m.touchesLeft() >= lights::LightsModel::fewestPresses(m.lights())) {
            EXPECT_EQ(p->getDeadEndNotice(), nullptr) << "after " << touches << " touches";
        }
    }
    // Far fewer touches than presses needed: one more that does not help.
    while (!m.deadEnd() && m.outcome().isPlaying()) {
        p->play(puzzle::HintStep::tap(12));
        rt->wait(1.5);
    }
    ASSERT_TRUE(m.outcome().isPlaying());
    EXPECT_NE(p->getDeadEndNotice(), nullptr);
    EXPECT_LT(m.touchesLeft(), lights::LightsModel::fewestPresses(m.lights()));
}

}  // namespace
