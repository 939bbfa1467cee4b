// Logic level 1, the two-colour frogs, played through the real game: the level opened from the
// Logic selector, frogs tapped where they stand, the success panel and the stars it records,
// the stuck position and Retry, the hint (with a stop and a quick restart), and pictures of the
// pond at four window shapes.
#include <cstdlib>
#include <string>
#include <utility>

#include "engine/analytics.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/label.h"
#include "source/menus/level_table.h"
#include "source/app/language_manager.h"
#include "source/app/logic_sql_helper.h"
#include "source/app/variables.h"
#include "source/framework/layer_game_over.h"
#include "source/framework/layer_help.h"
#include "source/framework/layer_hint_ok.h"
#include "source/framework/layer_success.h"
#include "source/menus/levels.h"
#include "source/menus/nivel_item.h"
#include "source/puzzles/frogs/frogs_layout.h"
#include "source/puzzles/frogs/two_frogs.h"
#include "tests/game/running_game.h"

namespace {

using engine::Vec2;

engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
LogicSQLHelper* store() { return LogicSQLHelper::getInstance(); }

engine::RecordingAudioBackend* audio() { return engine::Audio::instance().recorder(); }
int splashes() { return audio() ? audio()->effectCount(Frogtwo::SOUND_SPLASH) : 0; }
int tapSounds() { return audio() ? audio()->effectCount(Frogtwo::SOUND_TAP) : 0; }

int eventCount(const std::string& action) {
    int n = 0;
    for (const engine::AnalyticsEvent& e : engine::Analytics::events())
        n += e.category == "PROGRESO" && e.action == action && e.label == "TwoFrogs";
    return n;
}

// The player's solution, by the frogs' starting stones, and the stones after each move.
const int kSolution[] = {1, 3, 4, 1, 0, 3, 4, 0};
const char* const kSolutionLayouts[] = {"G.GBB", "GBG.B", "GBGB.", "GB.BG", ".BGBG", "B.GBG", "BBG.G", "BB.GG"};
// The hint's ten steps from the start (steps 4 and 10 move nothing).
const char* const kHintLayouts[] = {"G.GBB", "GBG.B", "GBGB.", "GBGB.", "GB.BG",
                                    ".BGBG", "B.GBG", "BBG.G", "BB.GG", "BB.GG"};

class TwoFrogsTest : public gametest::RunningGameTest {
protected:
    void TearDown() override {
        Variables::CURRENT_SCENE = -1;
        Variables::LEVELS_NIVEL_CLICKADO = -1;
        gametest::RunningGameTest::TearDown();
    }

    /// Opens level 1 the way the selector does (0.5 s cross-fade) and lets the entry finish.
    TwoFrogs* open(bool seenBefore = true) {
        if (seenBefore) store()->setNivelJugadoAlgunaVezLogica(1);
        Variables::LEVELS_NIVEL_CLICKADO = 1;
        Levels::GoToScene(1);
        rt->wait(0.6);
        TwoFrogs* p = child<TwoFrogs>(running());
        EXPECT_NE(p, nullptr);
        return p;
    }
    /// Taps a frog where it stands and lets its jump end.
    void tapFrog(TwoFrogs* p, int frog) {
        tap(p->getFrog(frog));
        rt->wait(0.6);
    }
    static LayerSuccess* successPanel() {
        return dynamic_cast<LayerSuccess*>(running()->getChildByTag(LayerSuccess::TAG_SUCCESS));
    }
    static LayerHintOk* hintNotice() {
        return dynamic_cast<LayerHintOk*>(running()->getChildByTag(LayerHintOk::TAG_HINTOK));
    }
    static std::string shotDir(const std::string& fallback) {
        const char* keep = std::getenv("QUANDRIX_FROG_SHOTS");
        return keep ? keep : fallback;
    }
};

// ---- set-up -------------------------------------------------------------------------------------

TEST_F(TwoFrogsTest, OpensFromTheSelectorWithHelpMusicAndFrogsOnTheirStones) {
    launchGame();
    engine::Director::getInstance()->replaceScene(Levels::createScene());
    rt->frames(2);
    Levels* selector = child<Levels>(running());
    ASSERT_NE(selector, nullptr);
    tap(selector->getNivelItem(1));
    rt->wait(0.6);
    TwoFrogs* p = child<TwoFrogs>(running());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(TwoFrogs::getInstance(), p);
    EXPECT_EQ(BaseScene::getInstance(), p);
    EXPECT_EQ(Variables::CURRENT_SCENE, 1);
    EXPECT_EQ(p->getNombreEscena(), "TwoFrogs");
    EXPECT_EQ(p->getTipoNivel(), LOGICA);
    EXPECT_EQ(engine::Audio::instance().currentMusicPath(), TwoFrogs::MUSIC);
    EXPECT_NE(p->getBotonRetry(), nullptr);
    EXPECT_EQ(store()->getIntentos(1, LOGICA), 1);

    const engine::Size w = win();
    EXPECT_FLOAT_EQ(engine::Director::getInstance()->getContentScaleFactor(), 960.f / w.width);
    for (int stone : {0, 1, 3, 4}) {
        SCOPED_TRACE(stone);
        Frogtwo* f = p->getFrog(stone);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->getParent(), p);
        const Vec2 at = layout::at(frogs_layout::kStones[stone]);
        EXPECT_NEAR(worldOf(f).x, at.x, 0.01f);
        EXPECT_NEAR(worldOf(f).y, at.y, 0.01f);
        EXPECT_EQ(f->esverde(), stone < 2);
        EXPECT_FLOAT_EQ(f->getScaleX(), stone < 2 ? -1.f : 1.f) << "greens are turned to face right";
        EXPECT_NE(f->describeTexture().find(stone < 2 ? TwoFrogs::IMAGE_GREEN : TwoFrogs::IMAGE_BROWN),
                  std::string::npos);
        EXPECT_EQ(f->getSound(), Frogtwo::SOUND_TAP);
    }
    EXPECT_EQ(p->getFrog(2), nullptr);
    EXPECT_EQ(Frogtwo::posicionPiedra(5).x, 0.f);
    EXPECT_EQ(Frogtwo::posicionPiedra(-1).y, 0.f);

    // A first visit opens the help board by itself, with the level's text.
    rt->wait(0.6);
    auto* help = dynamic_cast<LayerHelp*>(running()->getChildByTag(LayerHelp::TAG_HELP));
    ASSERT_NE(help, nullptr);
    const std::string text = LanguageManager::getInstance()->getStringForKey("HELP_TWO_FROGS");
    EXPECT_NE(text, "HELP_TWO_FROGS");
    EXPECT_EQ(help->getTexto(), text);
}

// ---- playing --------------------------------------------------------------------------------------

TEST_F(TwoFrogsTest, SolvedByTapsShowsSuccessAndOpensLevelTwo) {
    launchGame();
    TwoFrogs* p = open();
    ASSERT_NE(p, nullptr);
    audio()->clearRecords();
    // The base's check runs only on positions with the middle stone free: moves 4 and 8 here.
    const int checks[] = {0, 0, 0, 1, 1, 1, 1, 2};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE("move " + std::to_string(i + 1));
        EXPECT_EQ(successPanel(), nullptr);
        tapFrog(p, kSolution[i]);
        EXPECT_EQ(p->getModel().layout(), kSolutionLayouts[i]);
        EXPECT_EQ(splashes(), i + 1);
        EXPECT_EQ(tapSounds(), i + 1);
        EXPECT_EQ(eventCount("CHECK"), checks[i]);
    }
    // Every frog landed on its new stone.
    for (int frog : {0, 1, 3, 4}) {
        Frogtwo* f = p->getFrog(frog);
        EXPECT_FALSE(p->getModel().isMoving(frog));
        EXPECT_NEAR(worldOf(f).x, Frogtwo::posicionPiedra(p->getModel().stoneOf(frog)).x, 0.01f) << frog;
    }
    LayerSuccess* panel = successPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->getTextoLabel(), nullptr);
    EXPECT_EQ(panel->getTextoLabel()->getString(), LanguageManager::getInstance()->getStringForKey("SUCCESS_MESSAGE"));
    EXPECT_EQ(eventCount("EXITO"), 1);
    EXPECT_TRUE(store()->getNivelSuperadoLogica(1));
    EXPECT_EQ(store()->getNivelStarsLogica(1), 3);
    // Nothing moves once solved (the panel's buttons lie over the frogs, so ask the frogs directly).
    for (int frog : {0, 1, 3, 4}) p->tapFrog(frog);
    rt->wait(0.6);
    EXPECT_EQ(p->getModel().layout(), "BB.GG");
    EXPECT_EQ(splashes(), 8);

    tap(panel->getMenuButton());
    rt->wait(0.6);
    Levels* selector = child<Levels>(running());
    ASSERT_NE(selector, nullptr);
    NivelItem* one = selector->getNivelItem(1);
    for (int tag : {NivelItem::TAG_STAR_LEFT, NivelItem::TAG_STAR_CENTRE, NivelItem::TAG_STAR_RIGHT})
        EXPECT_NE(one->getChildByTag(tag), nullptr) << tag;
    EXPECT_TRUE(selector->getNivelItem(2)->isJugable());
    EXPECT_FALSE(selector->getNivelItem(3)->isJugable());
}

TEST_F(TwoFrogsTest, AFrogInTheAirIgnoresTapsWhileOthersSeeWhereItGoes) {
    launchGame();
    TwoFrogs* p = open();
    ASSERT_NE(p, nullptr);
    audio()->clearRecords();
    Frogtwo* g1 = p->getFrog(1);
    tap(g1);  // 1 -> 2, in the air for 0.5 s
    ASSERT_TRUE(p->getModel().isMoving(1));
    tap(g1);
    EXPECT_EQ(p->getModel().layout(), "G.GBB");
    EXPECT_EQ(splashes(), 1) << "the second tap found the frog in the air";
    tap(p->getFrog(3));  // stone 2 is already taken: the brown jumps over it to stone 1
    EXPECT_EQ(p->getModel().layout(), "GBG.B");
    EXPECT_TRUE(p->getModel().isMoving(3));
    EXPECT_EQ(splashes(), 2);
    rt->wait(0.6);
    EXPECT_FALSE(p->getModel().isMoving(1));
    EXPECT_NEAR(worldOf(p->getFrog(3)).x, Frogtwo::posicionPiedra(1).x, 0.01f);
}

TEST_F(TwoFrogsTest, AStuckPondLosesNothingAndRetryBuildsItAgain) {
    launchGame();
    TwoFrogs* p = open();
    ASSERT_NE(p, nullptr);
    tapFrog(p, 0);  // the green on stone 0 jumps the other green: nothing can move any more
    EXPECT_EQ(p->getModel().layout(), ".GGBB");
    EXPECT_TRUE(p->getModel().isStuck());
    audio()->clearRecords();
    for (int frog : {0, 1, 3, 4}) tapFrog(p, frog);
    EXPECT_EQ(p->getModel().layout(), ".GGBB");
    EXPECT_EQ(tapSounds(), 4);
    EXPECT_EQ(splashes(), 0) << "refused taps play only the button's sound";
    rt->wait(3.0);
    EXPECT_EQ(child<LayerGameOver>(p), nullptr) << "this puzzle has no losing state";
    EXPECT_EQ(successPanel(), nullptr);
    EXPECT_EQ(eventCount("CHECK"), 0);

    tap(p->getBotonRetry());
    rt->wait(0.6);
    TwoFrogs* again = child<TwoFrogs>(running());
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, p);
    EXPECT_EQ(again->getModel().layout(), "GG.BB");
    EXPECT_EQ(TwoFrogs::getInstance(), again);
    EXPECT_EQ(BaseScene::getInstance(), again);
    EXPECT_EQ(engine::Director::getInstance()->sceneChanges().back().fadeSeconds, 0.5f);
    tapFrog(again, 1);
    EXPECT_EQ(again->getModel().layout(), "G.GBB");
}

TEST_F(TwoFrogsTest, TheSceneBuiltLastKeepsTheInstance) {
    struct Row {
        const char* name;
        bool discardFirst;  // two scenes built, the first never shown
    };
    const Row rows[] = {{"retry with a cross-fade", false}, {"two built, the first discarded", true}};
    launchGame();
    store()->addHintsUsuario(1);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TwoFrogs* p = open();
        ASSERT_NE(p, nullptr);
        if (r.discardFirst) {
            engine::Scene* first = TwoFrogs::scene(*level_table::logicLevel(1));
            engine::Scene* second = TwoFrogs::scene(*level_table::logicLevel(1));
            ASSERT_TRUE(first && second);
            engine::Director::getInstance()->replaceSceneWithFade(second, 0.5f);
        } else {
            p->Retry(nullptr);
        }
        rt->wait(0.6);  // the old scene (and the discarded one) are gone now
        TwoFrogs* now = child<TwoFrogs>(running());
        ASSERT_NE(now, nullptr);
        EXPECT_NE(now, p);
        EXPECT_EQ(TwoFrogs::getInstance(), now);
        EXPECT_EQ(BaseScene::getInstance(), now);
        // The hint (the spend question's answer on the first row) reaches the scene on screen.
        askHint(now);
        EXPECT_TRUE(now->estaEnHint());
        EXPECT_TRUE(now->hintScriptRunning());
    }
    tap(hintNotice()->getStopButton());
    tap(child<TwoFrogs>(running())->getBotonBack());
    rt->wait(0.6);
    ASSERT_NE(child<Levels>(running()), nullptr);
    EXPECT_EQ(TwoFrogs::getInstance(), nullptr) << "cleared by its owner when it goes";
}

TEST_F(TwoFrogsTest, AFrogStillLandingWhenThePlayerLeavesJudgesNothing) {
    launchGame();
    TwoFrogs* p = open();
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 7; ++i) tapFrog(p, kSolution[i]);
    tap(p->getFrog(0));  // the winning jump is in the air...
    tap(p->getBotonRetry());  // ...when the player asks for a new pond
    rt->wait(1.0);
    TwoFrogs* now = child<TwoFrogs>(running());
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now, p);
    EXPECT_EQ(successPanel(), nullptr);
    EXPECT_FALSE(store()->getNivelSuperadoLogica(1));
    EXPECT_EQ(now->getModel().layout(), "GG.BB");
}

// ---- the hint -------------------------------------------------------------------------------------

TEST_F(TwoFrogsTest, TheHintRestartsThePondAndSolvesItStepByStep) {
    launchGame();
    TwoFrogs* p = open();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(store()->getHintsUsuario(), 1);
    tapFrog(p, 0);  // stuck: the hint starts from the beginning anyway
    audio()->clearRecords();
    askHint(p);
    EXPECT_EQ(store()->getHintsUsuario(), 0);
    EXPECT_TRUE(store()->userOwnsHint(1));
    EXPECT_TRUE(p->estaEnHint());
    EXPECT_NE(hintNotice(), nullptr);
    EXPECT_EQ(p->getModel().layout(), "GG.BB");
    EXPECT_NEAR(worldOf(p->getFrog(0)).x, Frogtwo::posicionPiedra(0).x, 0.01f);
    EXPECT_FLOAT_EQ(p->getBotonHint()->getPosition().x, -500.f);
    // The player's taps do not reach the frogs while the notice is up.
    tap(p->getFrog(1));
    EXPECT_EQ(p->getModel().layout(), "GG.BB");

    rt->wait(1.0);  // halfway between two steps from here on
    for (int step = 1; step <= 10; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        rt->wait(2.0);
        EXPECT_EQ(p->getModel().layout(), kHintLayouts[step - 1]);
        EXPECT_EQ(successPanel() != nullptr, step >= 9);
    }
    EXPECT_EQ(splashes(), 8) << "eight moves, and no button sound for the script's taps";
    EXPECT_EQ(tapSounds(), 0) << "the script's taps skip the button, and the notice kept the player's tap";
    rt->wait(2.0);
    EXPECT_FALSE(p->hintScriptRunning()) << "the tick after the last step ends the script";
    EXPECT_TRUE(store()->getNivelSuperadoLogica(1));
    EXPECT_EQ(store()->getNivelStarsLogica(1), 3);

    // The level finished by the hint ends it: no stop button over the panel, the buttons back.
    EXPECT_EQ(hintNotice(), nullptr);
    EXPECT_FALSE(p->estaEnHint());
    EXPECT_FLOAT_EQ(p->getBotonHint()->getPosition().x, 0.9f * win().width);
    EXPECT_EQ(p->getModel().layout(), "BB.GG");
}

TEST_F(TwoFrogsTest, AHintStoppedAndAskedAgainRunsOneScript) {
    struct Row {
        const char* name;
        double stopAfter;     // seconds after the hint was granted
        double restartAfter;  // seconds after the stop
        const char* leftAt;   // the stones the stop leaves
    };
    const Row rows[] = {
        {"before the first step", 1.0, 0.5, "GG.BB"},
        {"after the first step", 3.0, 0.2, "G.GBB"},
        {"with a frog in the air", 4.2, 0.9, "GBG.B"},
        {"asked again after a whole step", 3.0, 2.5, "G.GBB"},
    };
    launchGame();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TwoFrogs* p = open();
        ASSERT_NE(p, nullptr);
        askHint(p);
        ASSERT_TRUE(p->hintScriptRunning());
        rt->wait(r.stopAfter);
        tap(hintNotice()->getStopButton());
        EXPECT_FALSE(p->estaEnHint());
        EXPECT_FALSE(p->hintScriptRunning());
        EXPECT_EQ(p->getModel().layout(), r.leftAt) << "the frogs stay where the script left them";
        rt->wait(r.restartAfter);
        EXPECT_EQ(p->getModel().layout(), r.leftAt) << "nothing moved after the stop";
        audio()->clearRecords();
        askHint(p);  // owned now: a free replay
        EXPECT_EQ(p->getModel().layout(), "GG.BB");
        rt->wait(1.0);
        for (int step = 1; step <= 10; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            rt->wait(2.0);
            EXPECT_EQ(p->getModel().layout(), kHintLayouts[step - 1]);
        }
        EXPECT_EQ(splashes(), 8) << "one script: one move per step";
        EXPECT_TRUE(p->getModel().isSolved());
        EXPECT_NE(successPanel(), nullptr);
    }
}

// ---- pictures -------------------------------------------------------------------------------------

// The pond at four window shapes: each frog's feet land on the top face of its stone in the
// background picture, and shots of the start, a move in the air, the stuck pond and the success
// panel are kept when QUANDRIX_FROG_SHOTS names a folder.
class TwoFrogsShots : public TwoFrogsTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // The stones' top faces in the picture's own 960 x 720 grid (y down): centres and radii.
    static constexpr float kStoneX[5] = {180.f, 330.f, 480.f, 680.f, 840.f};
    static constexpr float kStoneTopY = 489.2f;
    static constexpr float kStoneRx = 60.f;
    static constexpr float kStoneRy = 26.8f;
    // The frog pictures' feet: 92 % of the way down the picture.
    static constexpr float kFeet = 0.92f;

    void expectFrogsOnStones(TwoFrogs* p) {
        for (int frog : {0, 1, 3, 4}) {
            SCOPED_TRACE(frog);
            Frogtwo* f = p->getFrog(frog);
            // Where its feet fall in the background picture's grid.
            const Vec2 at = feetInPicture(p->getBackground(), f, kFeet, 960.f, 720.f);
            const float dx = (at.x - kStoneX[p->getModel().stoneOf(frog)]) / kStoneRx;
            const float dy = (at.y - kStoneTopY) / kStoneRy;
            EXPECT_LT(dx * dx + dy * dy, 1.f) << "feet at (" << at.x << ", " << at.y << ")";
            EXPECT_TRUE(engine::Rect(0.f, 0.f, win().width, win().height).containsPoint(worldOf(f)));
        }
    }
};

TEST_P(TwoFrogsShots, FrogsStandOnTheStones) {
    const auto [width, height] = GetParam();
    launchGame(width, height);
    const std::string dir = shotDir(game.root);
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    TwoFrogs* p = open();
    ASSERT_NE(p, nullptr);
    // The pond covers the window.
    const engine::Rect bg = p->getBackground()->getWorldBoundingBox();
    EXPECT_LE(bg.minX(), 0.5f);
    EXPECT_LE(bg.minY(), 0.5f);
    EXPECT_GE(bg.maxX(), win().width - 0.5f);
    EXPECT_GE(bg.maxY(), win().height - 0.5f);
    expectFrogsOnStones(p);
    ASSERT_TRUE(rt->screenshot(dir + "/frogs-start-" + size + ".png"));

    for (int i = 0; i < 4; ++i) tapFrog(p, kSolution[i]);
    expectFrogsOnStones(p);
    tap(p->getFrog(kSolution[4]));
    rt->wait(0.25);  // at the top of the jump over the brown frog
    ASSERT_TRUE(rt->screenshot(dir + "/frogs-midway-" + size + ".png"));
    rt->wait(0.4);
    for (int i = 5; i < 8; ++i) tapFrog(p, kSolution[i]);
    expectFrogsOnStones(p);
    rt->wait(0.5);
    ASSERT_NE(successPanel(), nullptr);
    ASSERT_TRUE(rt->screenshot(dir + "/frogs-success-" + size + ".png"));

    tap(successPanel()->getRetryButton());
    rt->wait(0.6);
    p = child<TwoFrogs>(running());
    ASSERT_NE(p, nullptr);
    tapFrog(p, 4);  // the brown on stone 4 jumps the other brown: stuck
    EXPECT_TRUE(p->getModel().isStuck());
    expectFrogsOnStones(p);
    ASSERT_TRUE(rt->screenshot(dir + "/frogs-stuck-" + size + ".png"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, TwoFrogsShots,
                         ::testing::Values(std::make_pair(960, 640), std::make_pair(1280, 720),
                                           std::make_pair(2340, 1080), std::make_pair(1024, 768)));

}  // namespace
