// Logic level 8, the sandglasses, played through the headless runner from the real Logic
// selector: the layout on three screen shapes, the tutorial that follows the first visit's help
// board, runs boiled by taps to a win and past 15 to a loss, refused taps, the empty-glasses tip,
// and the hint asked in the middle of a run.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "source/framework/layer_gastar_pista.h"
#include "source/framework/layer_help.h"
#include "source/framework/layer_puedes_usar_pista.h"
#include "source/framework/layer_tutorial.h"
#include "source/puzzles/sandclock/sand_clock_scene.h"
#include "source/puzzles/sandclock/sandclock_layout.h"
#include "tests/game/measuring_test_support.h"

namespace {

using engine::Vec2;
using namespace measuring_test;
using sandclock::LEFT_GLASS;
using sandclock::RIGHT_GLASS;

constexpr int kLevel = 8;

class SandClockTest : public MeasuringTest {
protected:
    SandClockScene* open() {
        puzzle = enter<SandClockScene>(kLevel);
        return puzzle;
    }
    // The wait lets the glass finish turning, so that the next tap or reading finds it at rest.
    void turn(int glass) {
        tap(puzzle->getGlass(glass));
        rt->wait(0.6);
    }
    /// Taps the pot and lets the run end (one second a minute).
    void boil(int minutes) {
        // The caller must know how long the run will last: it ends when the first glass with sand
        // above runs out. boil(4) waits 4.2 seconds, the extra 0.2 leaving room for the end of the
        // run to be handled.
        tap(puzzle->getBoiler());
        rt->wait(static_cast<double>(minutes) + 0.2);
    }
    std::string counter() const { return puzzle->getCounter()->getString(); }

    SandClockScene* puzzle = nullptr;
};

class SandClockScreenTest : public SandClockTest, public ::testing::WithParamInterface<Screen> {};
INSTANTIATE_TEST_SUITE_P(Screens, SandClockScreenTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& p) {
                             // Becomes the test's name suffix, so sizes in kScreens must differ
                             // from one another; 1280 by 720 gives "w1280x720".
                             return "w" + std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
                         });

TEST_P(SandClockScreenTest, TheGlassesAndThePotStandOnTheTable) {
    launchGame(GetParam().width, GetParam().height);
    puzzle = openFromSelector<SandClockScene>(kLevel);
    ASSERT_NE(puzzle, nullptr);
    EXPECT_EQ(puzzle->getNombreEscena(), "SandClockScene");
    EXPECT_EQ(puzzle->getTextoHelp(), text("HELP_SANDCLOCK"));
    EXPECT_EQ(engine::Audio::instance().currentMusicPath(), SandClockScene::MUSIC);
    EXPECT_NE(puzzle->getBotonRetry(), nullptr);
    EXPECT_EQ(counter(), "0 /15");
    const engine::Rect table = puzzle->getTable()->getWorldBoundingBox();
    // The casts bring glasses and pot to one common type, without which the braced list could not
    // be deduced for the loop.
    for (engine::Node* n : {static_cast<engine::Node*>(puzzle->getGlass(LEFT_GLASS)),
                            static_cast<engine::Node*>(puzzle->getGlass(RIGHT_GLASS)),
                            static_cast<engine::Node*>(puzzle->getBoiler())}) {
        const engine::Rect r = n->getWorldBoundingBox();
        // Together with the next check this keeps the foot of the object between the table's lower
        // and upper edges, so it neither hangs below the table nor floats over it.
        EXPECT_GT(r.minY(), table.minY()) << n->typeName() << " stands on the table's top";
        EXPECT_LT(r.minY(), table.maxY());
        // The one unit of slack lets an object touch the counter's lower edge without failing.
        EXPECT_LT(r.maxY(), puzzle->getCounter()->getWorldBoundingBox().minY() + 1.f) << n->typeName();
    }
    // With the next line this fixes the order from left to right as left glass, pot, right glass,
    // with gaps between their boxes.
    EXPECT_LT(puzzle->getGlass(LEFT_GLASS)->getWorldBoundingBox().maxX(), puzzle->getBoiler()->getWorldBoundingBox().minX());
    EXPECT_GT(puzzle->getGlass(RIGHT_GLASS)->getWorldBoundingBox().minX(), puzzle->getBoiler()->getWorldBoundingBox().maxX());
    shot(std::string("sandclock_start_") + GetParam().name);
}

// The tutorial box at every window shape (started as the first visit's help board starts it): clear of the 15-minute counter, the glasses and the
// pot; its buttons away from where the top row comes back; and a tap too many on "next" after
// the last step asks for no hint.
TEST_F(SandClockTest, TheTutorialLeavesThePuzzleInSightAndItsNextButtonAwayFromTheHint) {
    const std::pair<int, int> shapes[] = {{960, 640}, {1136, 640}, {1280, 720}, {2340, 1080}, {1024, 768}};
    for (const auto& [w, h] : shapes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        // The window size is given at launch, so each shape needs a fresh runner. The puzzle
        // pointer from the previous shape is stale until open() replaces it.
        rt.reset();
        launchGame(w, h);
        ASSERT_NE(open(), nullptr);
        puzzle->startTutorial();  // as after the first visit's help board (see the next test)
        rt->wait(0.6);
        ASSERT_TRUE(puzzle->estaEnTutorial());
        auto* box = dynamic_cast<LayerTutorial*>(running()->getChildByTag(LayerTutorial::TAG_TUTORIAL));
        ASSERT_NE(box, nullptr);
        // These boxes are copied as plain rectangles because the layer is gone by the time they
        // are compared with the returning top row.
        const engine::Rect panel = box->getCanvas()->getWorldBoundingBox();
        const engine::Rect next = box->getNextButton()->getWorldBoundingBox();
        const engine::Rect stop = box->getStopButton()->getWorldBoundingBox();
        const engine::Size vs = engine::Director::getInstance()->getVisibleSize();
        for (const engine::Rect& r : {panel, next, stop}) {
            EXPECT_GE(r.minX(), 0.f);
            EXPECT_LE(r.maxX(), vs.width);
            EXPECT_GE(r.minY(), 0.f);
            for (engine::Node* n : {static_cast<engine::Node*>(puzzle->getCounter()),
                                    static_cast<engine::Node*>(puzzle->getGlass(LEFT_GLASS)),
                                    static_cast<engine::Node*>(puzzle->getGlass(RIGHT_GLASS)),
                                    static_cast<engine::Node*>(puzzle->getBoiler())})
                EXPECT_FALSE(r.intersectsRect(n->getWorldBoundingBox())) << n->typeName();
        }
        // The scene's own skip button must lie wholly past the left edge of the screen while the
        // tutorial box is up.
        EXPECT_LT(puzzle->getBotonSkip()->getWorldBoundingBox().maxX(), 0.f) << "one next button: the box's";
        // Through the five steps by the box's "next", then once more where it stood.
        const Vec2 nextAt(next.midX(), next.midY());
        for (int step = 0; step < 5; ++step) {
            // Fetched again in each pass, since the layer found for one step may not be the one
            // showing the next.
            box = dynamic_cast<LayerTutorial*>(running()->getChildByTag(LayerTutorial::TAG_TUTORIAL));
            ASSERT_NE(box, nullptr) << step;
            tap(box->getNextButton());
            rt->frames(2);
        }
        EXPECT_FALSE(puzzle->estaEnTutorial());
        // The top row is back now that the tutorial is over. None of its buttons may come to rest
        // where "next" or "stop" was, or a player tapping quickly would press one by accident.
        for (Boton* b : {puzzle->getBotonHint(), puzzle->getBotonBack(), puzzle->getBotonHelp(), puzzle->getBotonRetry()}) {
            EXPECT_FALSE(b->getWorldBoundingBox().intersectsRect(next));
            EXPECT_FALSE(b->getWorldBoundingBox().intersectsRect(stop));
        }
        // Plays the hasty sixth tap at the remembered place. Asking for a hint would bring up one
        // of the two layers looked for below, so both have to be absent.
        tap(nextAt);
        rt->wait(0.5);
        EXPECT_EQ(running()->getChildByTag(LayerGastarPista::TAG_GASTAR_PISTA), nullptr) << "no hint asked";
        EXPECT_EQ(running()->getChildByTag(LayerPuedesUsarPista::TAG_PUEDES_USAR_PISTA), nullptr);
    }
}

// Who starts the tutorial: the first visit's help board, once closed. Later visits do not.
TEST_F(SandClockTest, TheFirstVisitsHelpIsFollowedByTheFiveStepTutorial) {
    launchGame();
    // Passing false leaves the first visit's help board open, so the test can close it itself and
    // see what follows.
    puzzle = openFromSelector<SandClockScene>(kLevel, false);
    ASSERT_NE(puzzle, nullptr);
    rt->wait(0.6);
    auto* help = dynamic_cast<LayerHelp*>(running()->getChildByTag(LayerHelp::TAG_HELP));
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(puzzle->estaEnTutorial());
    tap(help->getCloseButton());
    rt->wait(0.6);
    ASSERT_TRUE(puzzle->estaEnTutorial());
    ASSERT_NE(puzzle->getNodoTutorial(), nullptr);
    const char* keys[] = {"SANDCLOCK_TUTORIAL0", "SANDCLOCK_TUTORIAL1", "SANDCLOCK_TUTORIAL2", "SANDCLOCK_TUTORIAL3",
                          "SANDCLOCK_TUTORIAL4"};
    // Where the pointing hand should be at each step. The first and last steps have no object to
    // point at, so their null entries skip the position check.
    engine::Node* const handOn[] = {nullptr, puzzle->getGlass(LEFT_GLASS), puzzle->getGlass(RIGHT_GLASS),
                                    puzzle->getBoiler(), nullptr};
    for (int step = 0; step < 5; ++step) {
        SCOPED_TRACE(step);
        auto* box = dynamic_cast<LayerTutorial*>(running()->getChildByTag(LayerTutorial::TAG_TUTORIAL));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getTexto(), text(keys[step]));
        EXPECT_EQ(puzzle->getPasoTutorial(), step);
        if (handOn[step]) {
            EXPECT_NEAR(puzzle->getNodoTutorial()->getPositionX(), handOn[step]->getPositionX(), 0.5f);
            EXPECT_NEAR(puzzle->getNodoTutorial()->getPositionY(), handOn[step]->getPositionY(), 0.5f);
        }
        if (step == 3) shot("sandclock_tutorial");
        // The wait lets the hand reach its next object before the position is compared. The fifth
        // tap ends the tutorial, which the checks after the loop rely on.
        tap(box->getNextButton());
        rt->wait(0.6);
    }
    EXPECT_FALSE(puzzle->estaEnTutorial());
    EXPECT_EQ(puzzle->getNodoTutorial(), nullptr);
    EXPECT_EQ(running()->getChildByTag(LayerTutorial::TAG_TUTORIAL), nullptr);
    puzzle->TutorialStop(nullptr);  // a second stop finds nothing to remove
    rt->frames(1);
    // Help asked for again does not bring the tutorial back, nor does a later visit.
    tap(puzzle->getBotonHelp());
    rt->wait(0.6);
    help = dynamic_cast<LayerHelp*>(running()->getChildByTag(LayerHelp::TAG_HELP));
    ASSERT_NE(help, nullptr);
    tap(help->getCloseButton());
    rt->wait(0.6);
    EXPECT_FALSE(puzzle->estaEnTutorial());
    // A second visit through the selector shows neither the help board nor the tutorial, because
    // the board opens by itself only the first time.
    puzzle = openFromSelector<SandClockScene>(kLevel, false);
    ASSERT_NE(puzzle, nullptr);
    rt->wait(0.6);
    EXPECT_EQ(running()->getChildByTag(LayerHelp::TAG_HELP), nullptr);
    EXPECT_FALSE(puzzle->estaEnTutorial());
}

// The left glass holds 7 minutes and the right 11. Both run for 7, leaving 4 in the right; the
// left is turned and 4 more pass, making 11 and leaving 3 in the left; turning it puts 7 - 3 = 4
// above, and 11 + 4 = 15.
TEST_F(SandClockTest, SevenThenFourThenFourBoilsFifteenAndWins) {
    launchGame();
    ASSERT_NE(open(), nullptr);
    tap(puzzle->getBoiler());
    rt->wait(0.5);
    ASSERT_NE(puzzle->getSteam(), nullptr);
    EXPECT_EQ(effects(SandClockScene::SOUND_BOILING), 1);
    EXPECT_FALSE(puzzle->getBoiler()->isEnabled());
    EXPECT_LT(puzzle->getGlass(RIGHT_GLASS)->upperPercentage(), 100.f) << "the sand runs";
    shot("sandclock_boiling");
    // The refused turn must also leave the sand alone: had the glass turned, the run would not end
    // at 7 minutes with the left one empty.
    tap(puzzle->getGlass(LEFT_GLASS));
    EXPECT_EQ(effects(SandClockScene::SOUND_REFUSED), 1) << "no turning during a run";
    // Added to the 0.5 seconds waited before, this reaches 7.3, just past the end of the
    // seven-minute run.
    rt->wait(6.8);
    EXPECT_EQ(counter(), "7 /15");
    EXPECT_EQ(puzzle->getSteam(), nullptr);
    EXPECT_TRUE(puzzle->getBoiler()->isEnabled());
    EXPECT_EQ(puzzle->getModel().timeLeft(RIGHT_GLASS), 4);
    // Four of the right glass's 11 minutes remain above, about 36.4 percent.
    EXPECT_NEAR(puzzle->getGlass(RIGHT_GLASS)->upperPercentage(), 100.f * 4.f / 11.f, 0.5f);
    EXPECT_NEAR(puzzle->getGlass(LEFT_GLASS)->upperPercentage(), 0.f, 0.5f);
    turn(LEFT_GLASS);
    EXPECT_NEAR(puzzle->getGlass(LEFT_GLASS)->upperPercentage(), 100.f, 0.5f);
    boil(4);
    EXPECT_EQ(counter(), "11 /15");
    // The left glass started this run full and lost 4 of its 7 minutes.
    EXPECT_EQ(puzzle->getModel().timeLeft(LEFT_GLASS), 3);
    shot("sandclock_midway");
    turn(LEFT_GLASS);
    // Turning swaps the two halves: the 3 minutes left above go below and the 4 that had run
    // through come up.
    EXPECT_EQ(puzzle->getModel().timeLeft(LEFT_GLASS), 4);
    boil(4);
    EXPECT_EQ(counter(), "15 /15");
    ASSERT_NE(successPanel(), nullptr);
    EXPECT_TRUE(store()->getNivelSuperadoLogica(kLevel));
    EXPECT_EQ(store()->getNivelStarsLogica(kLevel), 3);
    shot("sandclock_won");
}

TEST_F(SandClockTest, ElevenThenSevenBoilsEighteenAndLoses) {
    launchGame();
    ASSERT_NE(open(), nullptr);
    // Turning a full glass puts its 7 minutes below and leaves none above, so it does not cut the
    // first run short at 7.
    turn(LEFT_GLASS);  // its sand now below: only the 11 runs
    boil(11);
    EXPECT_EQ(counter(), "11 /15");
    // 11 is still under 15, so the end of this run neither wins nor loses and the player may go
    // on.
    EXPECT_EQ(gameOverPanel(puzzle), nullptr);
    tap(puzzle->getBoiler());
    // With no sand above in either glass a run could not last, so the tap on the pot brings up the
    // tip and the model stays stopped.
    EXPECT_NE(infoBox(), nullptr) << "both glasses empty above: turn one first";
    EXPECT_EQ(infoBox()->getTexto(), text("SANDCLOCK_GIRAR_RELOJES"));
    EXPECT_FALSE(puzzle->getModel().running());
    tap(infoBox()->getCloseButton());
    rt->wait(0.5);
    // The left glass gets its 7 minutes back above while the right stays empty, so the next run
    // takes the total from 11 to 18.
    turn(LEFT_GLASS);
    tap(puzzle->getBoiler());
    // Five ticks have passed, 11 + 5 = 16. Going over 15 does not lose by itself: the result is
    // decided when the run ends, two minutes later.
    rt->wait(5.5);
    EXPECT_EQ(counter(), "16 /15") << "the counter passes 15 before the run ends";
    EXPECT_EQ(gameOverPanel(puzzle), nullptr);
    rt->wait(2.0);
    EXPECT_EQ(counter(), "18 /15");
    EXPECT_EQ(puzzle->getCounter()->getTextColor(), engine::Color4B(200, 100, 100, 255));
    LayerGameOver* over = gameOverPanel(puzzle);
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->getReasonLabel()->getString(), text("SANDCLOCK_GAMEOVER"));
    EXPECT_FALSE(puzzle->isCounting());
    shot("sandclock_lost");
}

// A hint asked in the middle of a run starts everything over: the old run's ticks stop, and
// the hint boils exactly 15 minutes.
TEST_F(SandClockTest, TheHintAskedDuringARunBoilsExactlyFifteen) {
    launchGame();
    ASSERT_NE(open(), nullptr);
    tap(puzzle->getBoiler());
    // Stops well inside the first run of seven minutes, so the ticks, the steam and the disabled
    // pot are still there for the hint to clear.
    rt->wait(2.0);
    ASSERT_TRUE(puzzle->isCounting());
    askHint(puzzle);
    ASSERT_TRUE(puzzle->estaEnHint());
    EXPECT_EQ(counter(), "0 /15");
    EXPECT_FALSE(puzzle->isCounting());
    EXPECT_EQ(puzzle->getSteam(), nullptr);
    EXPECT_TRUE(puzzle->getBoiler()->isEnabled());
    // The first hint text comes after a pause, with the run already reset, so nothing may be
    // counting during these seconds.
    rt->wait(3.1);
    ASSERT_NE(infoBox(), nullptr);
    EXPECT_EQ(infoBox()->getTexto(), text("SANDCLOCK_HINT_0"));
    shot("sandclock_hint");
    int highest = 0;
    // Allows the guide up to 60 seconds to finish by itself. A minute lasts one second, so
    // sampling twice as often keeps a passing count from slipping by.
    for (int i = 0; i < 120 && !successPanel(); ++i) {
        rt->wait(0.5);
        highest = std::max(highest, puzzle->getModel().minutesBoiled());
        ASSERT_EQ(gameOverPanel(puzzle), nullptr) << "at " << counter();
    }
    ASSERT_NE(successPanel(), nullptr);
    // Looks at the highest count seen along the way as well as the final one. Ticks left over from
    // the interrupted run would push the total off 15 and fail here or at the loss check in the
    // loop.
    EXPECT_EQ(highest, 15);
    EXPECT_EQ(counter(), "15 /15");
}

}  // namespace
