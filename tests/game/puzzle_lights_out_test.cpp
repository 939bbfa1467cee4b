// Logic level 14, lights out, the last level, played through the real game: opened from its cell
// on the Logic selector, diamonds touched, the touch budget and its loss, the win that ends the
// game on the end-of-game screen and what the game keeps of it, the guided hint, and pictures at
// three window shapes.
#include <string>
#include <utility>
#include <vector>

#include "engine/random.h"
#include "platform/scene_names.h"
#include "source/app/language_manager.h"
#include "source/framework/layer_fin_juego.h"
#include "source/framework/layer_info.h"
#include "source/puzzles/lights_out/lights_layout.h"
#include "source/puzzles/lights_out/lights_out.h"
#include "tests/game/movement_puzzle_fixture.h"

namespace {

using lights::LightsModel;

// Expected wording is read from the same string table by key, so a check compares against whatever
// language is current, not against fixed words.
std::string text(const char* key) { return LanguageManager::getInstance()->getStringForKey(key); }

// Cells are numbered 0 to 24 row by row, five to a row: cell / 5 is the row and cell % 5 the
// column, so cell 18 is row 3, column 3. The helpers and tests below rely on this numbering.
class LightsOutTest : public gametest::MovementPuzzleTest {
protected:
    /// Opens level 14 with a chosen board (the scene's draw is forced).
    LightsOut* open(int board, bool seenBefore = true) {
        // The number is handed over as a callback because it has to be queued before the scene
        // draws its board; a number forced after the opening would leave the board to chance.
        return openFromSelector<LightsOut>(14, seenBefore, [board] { engine::Rand48::game().forceNextInts({board}); });
    }
    void touch(LightsOut* p, int cell) { tap(p->getDiamond(cell / 5, cell % 5)); }
    /// Touches every cell a stored solution marks, in row order.
    void solve(LightsOut* p, int board) {
        // The solution holds one character per cell, with '1' for a cell to touch. A second touch
        // on a cell undoes the first, so this works only from the untouched pattern or one brought
        // back to it, and it spends one touch per '1'.
        const std::string s = LightsModel::solution(board);
        for (int c = 0; c < lights::CELLS; ++c)
            if (s[static_cast<std::size_t>(c)] == '1') touch(p, c);
    }
    /// Every diamond shows what the model says.
    static void expectPicturesFollowTheModel(LightsOut* p) {
        for (int c = 0; c < lights::CELLS; ++c) {
            const bool lit = p->getModel().isLit(c / 5, c % 5);
            Diamond* d = p->getDiamond(c / 5, c % 5);
            // The diamond's own flag and the picture it carries are checked separately, so a state
            // that changed without its image, or the reverse, shows up with the cell number.
            EXPECT_EQ(d->getLuzActive(), lit) << c;
            EXPECT_NE(d->describeTexture().find(lit ? Diamond::IMAGE_LIT : Diamond::IMAGE_DARK), std::string::npos) << c;
        }
    }
    // Looks in the scene running at the moment of the call and gives null when the screen is not
    // up, so tests call it afresh after each wait and do not keep the result.
    static LayerFinJuego* finalScreen() {
        return dynamic_cast<LayerFinJuego*>(running()->getChildByTag(LayerFinJuego::TAG_DESBLOQUEADO));
    }
    static std::string counter(LightsOut* p) { return p->getEtiquetaMovimientos()->getString(); }
};

TEST_F(LightsOutTest, OpensWithTheDrawnBoardAndFifteenTouches) {
    launchGame();
    for (int board = 0; board < lights::BOARDS; ++board) {
        SCOPED_TRACE("board " + std::to_string(board));
        // Board 0 is opened as a first visit and the others as repeat visits, which is what lets
        // the help board be checked at the end of the first pass.
        LightsOut* p = open(board, board > 0);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->getModel().board(), board);
        EXPECT_EQ(p->getModel().lights(), LightsModel::pattern(board));
        expectPicturesFollowTheModel(p);
        EXPECT_EQ(counter(p), "15");
        // What follows does not depend on the board drawn, so it is checked once, on board 0.
        if (board > 0) continue;
        EXPECT_EQ(LightsOut::getInstance(), p);
        EXPECT_EQ(p->getNombreEscena(), "LightsOut");
        EXPECT_EQ(engine::Audio::instance().currentMusicPath(), LightsOut::MUSIC);
        // The four corners and the centre: 0 is (0,0), 4 is (0,4), 12 is (2,2), 20 is (4,0) and 24
        // is (4,4). A wrong origin, spacing or swapped axis would move at least one of them.
        for (int c : {0, 4, 12, 20, 24}) {
            const engine::Vec2 want = layout::at(lights_layout::cell(c / 5, c % 5));
            EXPECT_NEAR(worldOf(p->getDiamond(c / 5, c % 5)).x, want.x, 0.01f);
            EXPECT_NEAR(worldOf(p->getDiamond(c / 5, c % 5)).y, want.y, 0.01f);
        }
        // A diamond fits its cell.
        const engine::Rect box = p->getDiamond(2, 2)->getWorldBoundingBox();
        // The cell width goes through the layout conversion before the comparison, while the
        // height is compared as it stands.
        EXPECT_LE(box.size.width, layout::width(lights_layout::kCellWidth) + 0.01f);
        EXPECT_LE(box.size.height, lights_layout::kCellHeight + 0.01f);
        rt->wait(0.6);
        EXPECT_NE(running()->getChildByTag(1), nullptr) << "a first visit opens the help board";
    }
}

TEST_F(LightsOutTest, ATouchSwitchesTheDiamondAndItsNeighbours) {
    launchGame();
    LightsOut* p = open(2);
    ASSERT_NE(p, nullptr);
    struct Row {
        int cell;
        int switched;  // pops heard
    };
    // A touch switches the cell and its neighbours above, below, left and right, with no wrapping
    // at the edges: a corner such as 0 or 24 gives 3, the edge cell 2 gives 4, the centre 12 gives
    // 5. The centre comes twice so that the second touch switches the same five back.
    const Row rows[] = {{0, 3}, {2, 4}, {12, 5}, {12, 5}, {24, 3}};
    int left = 15;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.cell);
        // Emptied before each touch, so the counts below belong to that touch alone.
        audio()->clearRecords();
        // A copy is needed here, since the touch changes the model's lights and the comparison
        // below wants the earlier state.
        const std::string before = p->getModel().lights();
        touch(p, r.cell);
        --left;
        EXPECT_EQ(counter(p), std::to_string(left));
        // One touch can light some diamonds and darken others, so the two sounds are added:
        // touching the centre must give five in total, however they divide.
        EXPECT_EQ(sounds(Diamond::SOUND_ON) + sounds(Diamond::SOUND_OFF), r.switched);
        EXPECT_EQ(sounds(Diamond::SOUND_TAP), 1);
        int changed = 0;
        for (int c = 0; c < lights::CELLS; ++c) changed += before[static_cast<std::size_t>(c)] != p->getModel().lights()[static_cast<std::size_t>(c)];
        EXPECT_EQ(changed, r.switched);
        expectPicturesFollowTheModel(p);
    }
    // Ten touches later every diamond is still at its own scale.
    for (int i = 0; i < 10; ++i) touch(p, 6);
    // The ten touches came with no wait between them, so their animations could overlap; the pause
    // lets them end before the scale is compared. With the five touches from the table, they use
    // up the whole budget of 15.
    rt->wait(0.5);
    EXPECT_FLOAT_EQ(p->getDiamond(1, 1)->getScale(), p->getEscalaDiamante());
    EXPECT_EQ(counter(p), "0");
}

TEST_F(LightsOutTest, SolvingItEndsTheGameOnTheFinalScreen) {
    launchGame();
    LightsOut* p = open(4);
    ASSERT_NE(p, nullptr);
    solve(p, 4);
    EXPECT_TRUE(p->getModel().allLit());
    // Board 4 takes six touches: 15 - 6 = 9.
    EXPECT_EQ(counter(p), "9");
    rt->wait(0.8);
    EXPECT_EQ(finalScreen(), nullptr) << "the win is judged a second after the last touch";
    rt->wait(0.3);
    // 0.8 + 0.3 seconds puts this check just past the one-second delay, and the earlier one just
    // before it. Changing that delay in the scene means changing both waits.
    ASSERT_NE(finalScreen(), nullptr);
    ASSERT_NE(successPanel(), nullptr);
    EXPECT_EQ(successPanel()->getTextoLabel()->getString(), text("LIGHTSOUT_SUCESS"));
    EXPECT_EQ(gameOverPanel(), nullptr);
    EXPECT_TRUE(store()->getNivelSuperadoLogica(14));
    EXPECT_EQ(store()->getNivelStarsLogica(14), 3);
    rt->wait(2.0);
    EXPECT_EQ(successPanel(), running()->getChildByTag(LayerSuccess::TAG_SUCCESS)) << "shown once";

    // The final screen's button leads to the Logic selector, where level 14 shows its stars.
    tap(finalScreen()->getMainButton());
    // The tap replaces the scene, so p must not be used from here on; the selector is looked up in
    // the new running scene.
    rt->wait(0.6);
    Levels* selector = child<Levels>(running());
    ASSERT_NE(selector, nullptr);
    NivelItem* last = selector->getNivelItem(14);
    ASSERT_NE(last, nullptr);
    for (int tag : {NivelItem::TAG_STAR_LEFT, NivelItem::TAG_STAR_CENTRE, NivelItem::TAG_STAR_RIGHT})
        EXPECT_NE(last->getChildByTag(tag), nullptr) << tag;
    EXPECT_TRUE(last->isJugable());
}

TEST_F(LightsOutTest, TheFifteenthTouchEndsTheLevel) {
    launchGame();
    LightsOut* p = open(1);
    ASSERT_NE(p, nullptr);
    // Fourteen touches on one cell cancel in pairs, so the board is back at its starting pattern,
    // still unsolved, with 15 - 14 = 1 touch left.
    for (int i = 0; i < 14; ++i) touch(p, 7);
    // Longer than the one-second delay before a result is judged, so a loss declared too early
    // would be seen.
    rt->wait(1.2);
    EXPECT_EQ(gameOverPanel(), nullptr) << "one touch left";
    touch(p, 7);
    EXPECT_EQ(counter(p), "0");
    rt->wait(1.2);
    LayerGameOver* over = gameOverPanel();
    ASSERT_NE(over, nullptr) << "the budget is spent: the level is over";
    EXPECT_EQ(over->getTexto(), text("LIGHTSOUT_NO_MORE_MOVES"));
    touch(p, 7);
    EXPECT_EQ(counter(p), "0") << "never a negative count";
    EXPECT_FALSE(store()->getNivelSuperadoLogica(14));
}

// The fifteenth touch lights the board and another follows before the win is judged: the extra
// touch is ignored and the win stands.
TEST_F(LightsOutTest, ATouchAfterTheBoardLitUpChangesNothing) {
    launchGame();
    LightsOut* p = open(0);
    ASSERT_NE(p, nullptr);
    // Eight touches on the same cell cancel out but cost eight, leaving seven, which is what board
    // 0's solution needs. The board lights up exactly as the counter reaches 0, so win and spent
    // budget meet on the same touch.
    for (int i = 0; i < 8; ++i) touch(p, 0);
    solve(p, 0);
    ASSERT_TRUE(p->getModel().allLit());
    ASSERT_EQ(counter(p), "0");
    // The centre would darken five diamonds if it still answered, and the win would be lost when
    // it is judged.
    touch(p, 12);
    EXPECT_TRUE(p->getModel().allLit());
    // Waits well past the judging delay, so a loss panel arriving late would also be caught.
    rt->wait(2.0);
    EXPECT_EQ(gameOverPanel(), nullptr);
    EXPECT_NE(successPanel(), nullptr);
    EXPECT_TRUE(store()->getNivelSuperadoLogica(14));
}

// The end-of-game screen says every Logic level is solved: it opens only when that is true.
TEST_F(LightsOutTest, TheEndOfTheGameIsToldOnlyWithEveryLevelSolved) {
    struct Case {
        const char* what;
        int solvedBefore;  // levels 1..n solved before this one
        bool finalScreen;
    };
    const Case cases[] = {
        {"only this level", 0, false},
        {"one level missing", 12, false},
        {"all the others", 13, true},
    };
    launchGame();
    for (const Case& c : cases) {  // in growing order: the store only gains solved levels
        SCOPED_TRACE(c.what);
        for (int level = 1; level <= c.solvedBefore; ++level) store()->setNivelSuperadoLogica(level, 3);
        // Marks the level as already played, so the help board of a first visit does not open over
        // the diamonds.
        store()->setNivelJugadoAlgunaVezLogica(14);
        // Opened by name, as from the command line: nothing marks the earlier levels solved.
        engine::Rand48::game().forceNextInts({4});
        std::string error;
        ASSERT_TRUE(platform::openNamedScene("LightsOut", error)) << error;
        rt->wait(0.6);
        LightsOut* p = child<LightsOut>(running());
        ASSERT_NE(p, nullptr);
        solve(p, 4);
        rt->wait(1.2);
        ASSERT_NE(successPanel(), nullptr);
        // The success panel is expected in every case; only the end-of-game screen depends on the
        // other levels. With 12 solved, level 13 is the one missing.
        EXPECT_EQ(finalScreen() != nullptr, c.finalScreen);
        EXPECT_TRUE(store()->getNivelSuperadoLogica(14));
    }
}

TEST_F(LightsOutTest, TheHintPointsAtEachDiamondOfTheSolution) {
    launchGame();
    LightsOut* p = open(3);
    ASSERT_NE(p, nullptr);
    touch(p, 0);
    touch(p, 18);
    askHint(p);
    ASSERT_TRUE(p->estaEnHint());
    // The two touches made before asking are given back at once, while the board itself is only
    // checked after the wait below.
    EXPECT_EQ(counter(p), "15");
    auto* info = dynamic_cast<LayerInfo*>(running()->getChildByTag(LayerInfo::TAG_INFO));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getTexto(), text("LIGHTSOUT_TOUCH_BLINKING"));
    rt->wait(1.1);  // the board turns back; the first pointer
    expectPicturesFollowTheModel(p);
    EXPECT_EQ(p->getModel().lights(), LightsModel::pattern(3));
    tap(info->getCloseButton());
    rt->wait(0.5);

    const puzzle::HintScript script = LightsModel::hintScript(3);
    for (std::size_t i = 0; i < script.size(); ++i) {
        SCOPED_TRACE("pointer " + std::to_string(i + 1));
        // The script names its pieces by the same 0 to 24 cell numbers, so a piece converts
        // directly to a row and column.
        const int target = script[i].piece;
        ASSERT_EQ(p->guidedPiece(), target);
        // The pointed diamond pulses; a touch elsewhere does nothing and costs nothing.
        EXPECT_GT(p->getDiamond(target / 5, target % 5)->getNumberOfRunningActions(), 0u);
        const std::string before = counter(p);
        // The next cell stands for a wrong choice; the remainder wraps 24 round to 0, so the
        // number stays on the board and never equals the target.
        touch(p, (target + 1) % lights::CELLS);
        EXPECT_EQ(counter(p), before);
        touch(p, target);
        // Only the right touch is paid for: after the first pointer (i = 0) the counter reads 14,
        // after the second 13.
        EXPECT_EQ(counter(p), std::to_string(15 - static_cast<int>(i) - 1));
        rt->wait(0.3);
    }
    // Together with the 0.3 seconds that end the loop, this passes the one-second delay before the
    // win is judged.
    rt->wait(1.0);
    EXPECT_TRUE(p->getModel().allLit());
    EXPECT_NE(finalScreen(), nullptr);
    EXPECT_TRUE(store()->getNivelSuperadoLogica(14));
    EXPECT_FALSE(p->estaEnHint()) << "the level finished by the guide ends it";
    EXPECT_EQ(p->guidedPiece(), -1);
}

TEST_F(LightsOutTest, StoppingTheHintStopsThePointing) {
    launchGame();
    LightsOut* p = open(4);
    ASSERT_NE(p, nullptr);
    askHint(p);
    rt->wait(1.1);
    LayerInfo::ocultar();
    // Kept to compare with the first pointer of the second hint at the end of the test.
    const int target = p->guidedPiece();
    ASSERT_GE(target, 0);
    tap(hintNotice()->getStopButton());
    EXPECT_FALSE(p->estaEnHint());
    EXPECT_EQ(p->guidedPiece(), -1);
    // Gives the pulse time to settle, since a diamond stopped halfway must still return to its
    // normal scale with no action left running.
    rt->wait(0.5);
    for (int c = 0; c < lights::CELLS; ++c) {
        EXPECT_EQ(p->getDiamond(c / 5, c % 5)->getNumberOfRunningActions(), 0u) << c;
        EXPECT_FLOAT_EQ(p->getDiamond(c / 5, c % 5)->getScale(), p->getEscalaDiamante()) << c;
    }
    touch(p, (target + 1) % lights::CELLS);
    // Asking for the hint had restored all 15 touches, so this single one leaves 14. It lands on a
    // diamond that was not the pointed one, which the guide would have refused.
    EXPECT_EQ(counter(p), "14") << "every diamond answers again";
    // Asked again: the board back, and the pointing again from the first diamond.
    askHint(p);
    rt->wait(1.1);
    EXPECT_EQ(p->guidedPiece(), target);
}

TEST_F(LightsOutTest, RetryDrawsABoardAgain) {
    launchGame();
    LightsOut* p = open(1);
    ASSERT_NE(p, nullptr);
    // Queued before the tap, because the new scene draws as it is created. The forced 7 is
    // expected to come out as board 2, the remainder of 7 by 5.
    engine::Rand48::game().forceNextInts({7});
    tap(p->getBotonRetry());
    rt->wait(0.6);
    LightsOut* again = child<LightsOut>(running());
    ASSERT_NE(again, nullptr);
    // Only the addresses are compared; the old scene has been replaced and p is not to be
    // dereferenced any more.
    EXPECT_NE(again, p);
    EXPECT_EQ(again->getModel().board(), 2);
    EXPECT_EQ(LightsOut::getInstance(), again);
}

// Pictures at three window shapes: the start, the hint pointing, the end of the game and a loss.
class LightsOutShots : public LightsOutTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(LightsOutShots, StartHintEndAndLoss) {
    const auto [width, height] = GetParam();
    launchGame(width, height);
    const std::string dir = shotDir();
    // The size goes into each picture's name, so the three runs do not overwrite one another.
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    LightsOut* p = open(0);
    ASSERT_NE(p, nullptr);
    const engine::Rect screen(0.f, 0.f, win().width, win().height);
    const engine::Rect bg = p->getBackground()->getWorldBoundingBox();
    EXPECT_LE(bg.minX(), 0.5f);
    EXPECT_GE(bg.maxY(), win().height - 0.5f);
    // Row 4 is the top row, since y grows upwards; its column 0 diamond is the one nearest the
    // help button.
    const engine::Rect top = p->getDiamond(4, 0)->getWorldBoundingBox();
    EXPECT_LE(top.maxY(), win().height) << "the top row stays on the screen";
    EXPECT_GE(top.minX(), p->getBotonHelp()->getWorldBoundingBox().maxX() - 1.f) << "and clear of the help button";
    const engine::Rect c = p->getCounter()->getWorldBoundingBox();
    EXPECT_LT(c.maxX(), p->getDiamond(2, 0)->getWorldBoundingBox().minX()) << "the counter stands left of the board";
    EXPECT_TRUE(screen.containsPoint(engine::Vec2(c.minX(), c.minY())));
    ASSERT_TRUE(rt->screenshot(dir + "/lightsout-start-" + size + ".png"));

    // Two touches on one cell leave the pattern unchanged but spend two, so the hint is asked for
    // on a level already begun.
    touch(p, 3);
    touch(p, 3);
    askHint(p);
    rt->wait(1.1);
    LayerInfo::ocultar();
    rt->wait(0.5);
    ASSERT_TRUE(rt->screenshot(dir + "/lightsout-hint-" + size + ".png"));
    tap(hintNotice()->getStopButton());
    // The hint turned the board back to its starting pattern and no touch has followed, so the
    // stored solution for board 0 fits again.
    solve(p, 0);
    rt->wait(1.2);
    ASSERT_NE(finalScreen(), nullptr);
    ASSERT_TRUE(rt->screenshot(dir + "/lightsout-end-" + size + ".png"));

    // The end-of-game screen is taken away first, so that the tap reaches the retry button of the
    // success panel.
    LayerFinJuego::ocultar();
    tap(successPanel()->getRetryButton());
    rt->wait(0.6);
    p = child<LightsOut>(running());
    ASSERT_NE(p, nullptr);
    // One touch more than the budget: fifteen spend it and the sixteenth falls on a board with
    // none left.
    for (int i = 0; i < 16; ++i) touch(p, 12);
    rt->wait(0.5);
    ASSERT_NE(gameOverPanel(), nullptr);
    ASSERT_TRUE(rt->screenshot(dir + "/lightsout-lost-" + size + ".png"));
}

// The shapes run from 3:2 (960 by 640) through 16:9 to a long 19.5:9 (2340 by 1080), so the
// position checks above cover both narrow and wide windows.
INSTANTIATE_TEST_SUITE_P(Sizes, LightsOutShots,
                         ::testing::Values(std::make_pair(960, 640), std::make_pair(1280, 720),
                                           std::make_pair(2340, 1080)));

}  // namespace
