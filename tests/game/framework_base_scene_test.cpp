// The puzzle scene base through a small switches puzzle, real scenes and real taps: the common
// buttons, first-visit help, the hint reminder, the hint flow, the outcomes with their records,
// ads and analytics, Retry, toasts, Back, the in-scene tutorial hooks and the small helpers.
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/analytics.h"
#include "engine/audio.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "source/app/ad_helper.h"
#include "source/app/game_application.h"
#include "source/app/java_bridge.h"
#include "source/app/logic_sql_helper.h"
#include "source/framework/base_scene.h"
#include "source/framework/layer_game_over.h"
#include "source/framework/layer_gastar_pista.h"
#include "source/framework/layer_help.h"
#include "source/framework/layer_hint_ok.h"
#include "source/framework/layer_info.h"
#include "source/framework/layer_puedes_usar_pista.h"
#include "source/framework/layer_success.h"
#include "source/framework/layer_tutorial.h"
#include "source/framework/puzzle_hooks.h"
#include "tests/game/game_test_support.h"
#include "tests/game/running_game.h"
#include "tests/game/test_puzzle.h"

namespace {

using engine::Vec2;
using gametest::SwitchPuzzle;

using gametest::runningScene;
LogicSQLHelper* store() { return LogicSQLHelper::getInstance(); }

// Without a recording backend this answers 0, so an expected count of zero also holds when nothing
// records; only a positive count proves that the recorder is there.
int effectCount(const std::string& path) {
    engine::RecordingAudioBackend* r = engine::Audio::instance().recorder();
    return r ? r->effectCount(path) : 0;
}

/// The events of a category and action, as "label value".
std::vector<std::string> eventsOf(const std::string& category, const std::string& action) {
    // The event list keeps growing until clearEvents, so a test that checks several rounds either
    // clears it first or counts the earlier events in.
    std::vector<std::string> out;
    for (const engine::AnalyticsEvent& e : engine::Analytics::events())
        if (e.category == category && e.action == action) out.push_back(e.label + " " + std::to_string(e.value));
    return out;
}

constexpr int kLevel = 3;

// Holds the puzzle under test. A test calls launch() once and then enter() or enterSeen() for each
// visit, which points puzzle at the new layer. The pointer owns nothing: after Back or Retry has
// replaced the scene it must be set again before use.
class BaseSceneTest : public gametest::RunningGameTest {
protected:
    // The configuration is static and outlives a test, so it is reset on both sides; a test
    // changes it after this point and before it enters a scene.
    void SetUp() override {
        gametest::RunningGameTest::SetUp();
        SwitchPuzzle::config() = SwitchPuzzle::Config();
    }
    // The game is taken down first, so its scenes still find the test's configuration while they
    // go; only then do the defaults come back.
    void TearDown() override {
        gametest::RunningGameTest::TearDown();
        SwitchPuzzle::config() = SwitchPuzzle::Config();
    }

    /// The game; enter() then shows the puzzle of scene `escena` directly (its entry is over at once).
    void launch() { launchGame(); }
    // The globals and the configured kind are set before the scene is built, since the puzzle
    // reads them while it comes up. The replacement takes effect in the frame that is run here, so
    // a visit is already one frame old when this returns. A failed ASSERT leaves this helper only,
    // not the test that called it.
    void enter(int escena = kLevel, TipoNivel kind = LOGICA) {
        Variables::CURRENT_SCENE = escena;
        Variables::LEVELS_NIVEL_CLICKADO = escena;
        SwitchPuzzle::config().kind = kind;
        engine::Scene* s = SwitchPuzzle::scene(escena, &puzzle);
        ASSERT_NE(s, nullptr);
        engine::Director::getInstance()->replaceScene(s);
        rt->frames(1);
        ASSERT_EQ(runningScene(), s);
        ASSERT_EQ(BaseScene::getInstance(), puzzle);
    }
    /// A visit of a level already seen, so no help board opens.
    void enterSeen(int escena = kLevel, TipoNivel kind = LOGICA) {
        // The mark has to be in the store before the visit begins; set afterwards, the help board
        // would already be due.
        store()->setNivelJugadoAlgunaVezLogica(escena);
        enter(escena, kind);
    }
    // The order matters: a switch turned on before the ones to its left ends the game, so the taps
    // go from index 0 upwards.
    void solve() {
        for (int i = 0; i < SwitchPuzzle::SWITCHES; ++i) tap(puzzle->switchAt(i));
    }
    // Popups hang directly from the running scene, beside the puzzle, and are found by tag. The
    // result is null both when the tag is absent and when the node has another type. This is also
    // why tests read a scene child count of 1 as no popup and 2 as one popup.
    template <class T>
    static T* popup(int tag) {
        engine::Scene* s = runningScene();
        return s ? dynamic_cast<T*>(s->getChildByTag(tag)) : nullptr;
    }
    // Unlike the other popups this panel is a child of the puzzle itself, so it is looked up by
    // type among the puzzle's children and does not raise the scene's child count.
    static LayerGameOver* gameOverPanel(BaseScene* p) {
        for (engine::Node* c : p->getChildren())
            if (auto* g = dynamic_cast<LayerGameOver*>(c)) return g;
        return nullptr;
    }
    SwitchPuzzle* puzzle = nullptr;
};

// ---- the common interface ---------------------------------------------------------------------------

TEST_F(BaseSceneTest, CommonButtonsAndTheHintCounter) {
    launch();
    store()->addHintsUsuario(3);  // 1 on a fresh store
    enterSeen();
    const engine::Size w = win();
    struct Row {
        const char* name;
        Boton* button;
        Vec2 at;
        int z;
        const char* image;
        const char* sound;
    };
    // Positions are fractions of the window, so the rows hold for any window size. Retry sits one
    // z step below the other three.
    const Row rows[] = {
        {"back", puzzle->getBotonBack(), {0.1f * w.width, 0.9f * w.height}, 31, "ui/back.png", "sounds/ui/click1.mp3"},
        {"help", puzzle->getBotonHelp(), {0.2f * w.width, 0.9f * w.height}, 31, "ui/help.png", "sounds/ui/popup_open.mp3"},
        {"hint", puzzle->getBotonHint(), {0.9f * w.width, 0.9f * w.height}, 31, "ui/hint.png", ""},
        {"retry", puzzle->getBotonRetry(), {0.8f * w.width, 0.9f * w.height}, 30, "ui/reload2.png", "sounds/ui/click1.mp3"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NE(r.button, nullptr);
        EXPECT_EQ(r.button->getParent(), puzzle);
        EXPECT_FLOAT_EQ(r.button->getPosition().x, r.at.x);
        EXPECT_FLOAT_EQ(r.button->getPosition().y, r.at.y);
        EXPECT_EQ(r.button->getLocalZOrder(), r.z);
        EXPECT_NE(r.button->describeTexture().find(r.image), std::string::npos) << r.button->describeTexture();
        EXPECT_EQ(r.button->getSound(), r.sound);
    }
    EXPECT_EQ(puzzle->getBotonCompartir(), nullptr) << "only when the puzzle asks for it";
    engine::Sprite* badge = puzzle->getContadorHints();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getParent(), puzzle->getBotonHint());
    EXPECT_EQ(badge->getLocalZOrder(), -1);
    const engine::Size bs = badge->getContentSize();
    // Both offsets are taken from the badge's width; the label inside uses width for x and height
    // for y.
    EXPECT_FLOAT_EQ(badge->getPosition().x, 0.95f * bs.width);
    EXPECT_FLOAT_EQ(badge->getPosition().y, 0.5f * bs.width);
    ASSERT_EQ(badge->getChildrenCount(), 1u);
    auto* label = dynamic_cast<engine::Label*>(badge->getChildren()[0]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "4");
    EXPECT_EQ(label->getLocalZOrder(), 5);
    EXPECT_EQ(label->getOutlineWidth(), 2);
    EXPECT_FLOAT_EQ(label->getPosition().x, 0.65f * bs.width);
    EXPECT_FLOAT_EQ(label->getPosition().y, 0.5f * bs.height);

    // The counter follows the store, and stays one label.
    store()->addHintsUsuario(-2);
    // The badge does not watch the store, so a change of balance shows only after this call: 4 - 2
    // gives 2. The label is fetched from the badge again because the update may have replaced it.
    puzzle->updateHintCounter();
    ASSERT_EQ(badge->getChildrenCount(), 1u);
    EXPECT_EQ(static_cast<engine::Label*>(badge->getChildren()[0])->getString(), "2");
}

/// A phone's Java side, as far as the share button needs one: it is there, and does nothing here.
class PhoneJavaSide : public JavaBridge {
public:
    void showIntersitial() override {}
    void cacheIntersitial() override {}
    void shareAmigos(const std::string&) override {}
    void showLocalNotification(const std::string&, int, int) override {}
    void cancelLocalNotification(int) override {}
};

TEST_F(BaseSceneTest, ShareButtonOnlyWhenAskedAndItLetsTouchesThrough) {
    // install() hands back the bridge it displaces. It is kept here and put back at the end,
    // because the bridge is global and the next test expects the desktop one. The phone side goes
    // in before the launch, so the puzzle finds it when it decides about the share button.
    std::unique_ptr<JavaBridge> desktop = JavaBridge::install(std::make_unique<PhoneJavaSide>());
    launch();
    SwitchPuzzle::config().shareButton = true;
    SwitchPuzzle::config().retryButton = false;
    enterSeen();
    EXPECT_EQ(puzzle->getBotonRetry(), nullptr);
    Boton* share = puzzle->getBotonCompartir();
    ASSERT_NE(share, nullptr);
    EXPECT_FLOAT_EQ(share->getPosition().x, 0.9f * win().width);
    EXPECT_FLOAT_EQ(share->getPosition().y, 0.75f * win().height);
    EXPECT_EQ(share->getLocalZOrder(), 28);
    // The button sees a touch without consuming it, so whatever lies beneath gets the same touch.
    EXPECT_FALSE(share->isSwallowTouches());
    tap(share);
    EXPECT_EQ(runningScene()->getChildrenCount(), 1u) << "sharing does nothing";
    JavaBridge::install(std::move(desktop));
}

TEST_F(BaseSceneTest, NoShareButtonOnTheDesktopWhereNothingCouldShare) {
    // Guards the premise: with another bridge installed, a missing button would prove nothing
    // about the desktop. The puzzle asks for the button below, so the bridge alone decides.
    ASSERT_NE(recordingJavaBridge(), nullptr) << "the desktop's stand-in for the Java side";
    launch();
    SwitchPuzzle::config().shareButton = true;
    enterSeen();
    EXPECT_EQ(puzzle->getBotonCompartir(), nullptr);
}

TEST_F(BaseSceneTest, TheBackKeyDoesNothingInAPuzzle) {
    launch();
    enterSeen();
    engine::Scene* s = runningScene();
    rt->back();
    // As long as the Back button test waits for its transition to finish, so a scene change
    // started by the key would have shown by now.
    rt->frames(40);
    EXPECT_EQ(runningScene(), s);
}

// ---- visits -------------------------------------------------------------------------------------------

TEST_F(BaseSceneTest, FirstVisitCountsAnAttemptAndOpensHelpAfterHalfASecond) {
    launch();
    ASSERT_EQ(store()->getIntentos(kLevel, LOGICA), 0);
    enter();
    // The attempt is counted on entry, not when the player makes a move or solves the level.
    EXPECT_EQ(store()->getIntentos(kLevel, LOGICA), 1);
    // Half a second is 30 frames. enter() has already run one, so this stops at frame 28, just
    // before the board is due, and the 5 frames below go past it.
    rt->frames(27);
    EXPECT_EQ(popup<LayerHelp>(LayerHelp::TAG_HELP), nullptr);
    rt->frames(5);
    LayerHelp* help = popup<LayerHelp>(LayerHelp::TAG_HELP);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->getTexto(), "Turn the stars on from left to right.");
    EXPECT_EQ(help->getBotonHelp(), puzzle->getBotonHelp());
    EXPECT_TRUE(store()->getNivelJugadoAlgunaVezLogica(kLevel));
    // The store learns of the visit when the board opens, but the puzzle keeps the answer it read
    // on entry. That is why the two disagree here and agree on the second visit.
    EXPECT_FALSE(puzzle->getJugadoAntes());

    // Closing the board reaches the puzzle; the next visit counts again but shows no board.
    tap(help->getCloseButton());
    EXPECT_EQ(puzzle->helpCloses(), 1);
    rt->frames(20);
    enter();
    EXPECT_EQ(store()->getIntentos(kLevel, LOGICA), 2);
    // Twice the delay of the board, so its absence is not merely a matter of checking too early.
    rt->frames(60);
    EXPECT_EQ(popup<LayerHelp>(LayerHelp::TAG_HELP), nullptr);
    EXPECT_TRUE(puzzle->getJugadoAntes());
}

TEST_F(BaseSceneTest, HelpButtonOpensTheBoard) {
    launch();
    enterSeen();
    tap(puzzle->getBotonHelp());
    ASSERT_NE(popup<LayerHelp>(LayerHelp::TAG_HELP), nullptr);
    // Exactly one play: the button's sound and the opening of the board must not add up to two.
    EXPECT_EQ(effectCount("sounds/ui/popup_open.mp3"), 1);
}

TEST_F(BaseSceneTest, QuizScenesCountNoAttemptAndOpenNoHelp) {
    launch();
    // enter() and not enterSeen(), so the level is still unseen and only its kind can keep the
    // board away.
    enter(16, ELIXIR);
    rt->frames(60);
    EXPECT_EQ(popup<LayerHelp>(LayerHelp::TAG_HELP), nullptr);
    EXPECT_EQ(store()->getIntentos(16, LOGICA), 0);
    EXPECT_FALSE(store()->getNivelJugadoAlgunaVezLogica(16));
}

TEST_F(BaseSceneTest, HintReminderOnVisitsSixTenFifteenAndTwenty) {
    struct Row {
        int visitsBefore;
        int hints;
        bool solved;
        bool reminder;
    };
    // The visit itself adds one, so 5 earlier visits make this the sixth. The other rows each
    // break one condition: no hint to offer, a visit just past a milestone (7 and 21), or a level
    // already solved.
    const Row rows[] = {
        {5, 1, false, true},  {5, 0, false, false}, {6, 1, false, false}, {9, 3, false, true},
        {14, 1, false, true}, {19, 1, false, true}, {20, 1, false, false}, {5, 1, true, false},
    };
    launch();
    for (const Row& r : rows) {
        SCOPED_TRACE("visits before " + std::to_string(r.visitsBefore) + " hints " + std::to_string(r.hints) +
                     (r.solved ? " solved" : ""));
        const int level = 4;
        // The rows share one level and one store, so attempts, hints and the solved flag are all
        // written afresh for each row; otherwise the last row's flag or a spent balance would
        // decide the next.
        engine::Settings::instance().setInt(LogicSQLHelper::keyIntentos(level), r.visitsBefore);
        // addHintsUsuario takes a difference, so the current balance is subtracted to land exactly
        // on the wanted number: going from 1 to 0 adds -1.
        store()->addHintsUsuario(r.hints - store()->getHintsUsuario());
        engine::Settings::instance().setBool(LogicSQLHelper::keySuperado(level), r.solved);
        enterSeen(level);
        EXPECT_EQ(store()->getIntentos(level, LOGICA), r.visitsBefore + 1);
        // With the frame from enter() this is frame 25, before the half second is up; the next 8
        // frames reach 33.
        rt->frames(24);
        EXPECT_EQ(popup<LayerPuedesUsarPista>(LayerPuedesUsarPista::TAG_PUEDES_USAR_PISTA), nullptr);
        rt->frames(8);
        EXPECT_EQ(popup<LayerPuedesUsarPista>(LayerPuedesUsarPista::TAG_PUEDES_USAR_PISTA) != nullptr, r.reminder);
        rt->frames(60);
        EXPECT_EQ(runningScene()->getChildrenCount(), r.reminder ? 2u : 1u) << "shown once";
    }
}

// ---- hints ----------------------------------------------------------------------------------------------

TEST_F(BaseSceneTest, FirstHintAsksSpendsAndThenReplaysForFree) {
    launch();
    store()->addHintsUsuario(1);  // 2
    enterSeen(4);
    tap(puzzle->getBotonHint());
    LayerGastarPista* ask = popup<LayerGastarPista>(LayerGastarPista::TAG_GASTAR_PISTA);
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(store()->getHintsUsuario(), 2) << "nothing spent before the answer";
    EXPECT_FALSE(puzzle->estaEnHint());
    // Accepting does everything in one go: it pays, marks the level's hint as owned, redraws
    // button and counter, plays the sound and starts the script.
    tap(ask->getOkButton());
    EXPECT_EQ(store()->getHintsUsuario(), 1);
    EXPECT_TRUE(store()->userOwnsHint(4));
    EXPECT_NE(puzzle->getBotonHint()->describeTexture().find("ui/hint_eye.png"), std::string::npos);
    EXPECT_EQ(static_cast<engine::Label*>(puzzle->getContadorHints()->getChildren()[0])->getString(), "1");
    EXPECT_EQ(effectCount("sounds/hint.mp3"), 1);
    EXPECT_TRUE(puzzle->estaEnHint());
    // The buttons are parked far off the window and not removed, so the pointers stay valid and
    // stopping the hint only has to move them back.
    for (Boton* b : {puzzle->getBotonHint(), puzzle->getBotonHelp(), puzzle->getBotonBack(), puzzle->getBotonRetry()}) {
        EXPECT_FLOAT_EQ(b->getPosition().x, -500.f);
        EXPECT_FLOAT_EQ(b->getPosition().y, -500.f);
    }
    ASSERT_NE(popup<LayerHintOk>(LayerHintOk::TAG_HINTOK), nullptr);

    // Stopping the hint puts everything back and cancels the script.
    tap(popup<LayerHintOk>(LayerHintOk::TAG_HINTOK)->getStopButton());
    EXPECT_FALSE(puzzle->estaEnHint());
    EXPECT_FALSE(puzzle->scriptScheduled());
    // The step counter holds the cancelled mark, which tells a stopped hint from one that is
    // merely between two steps.
    EXPECT_EQ(puzzle->getPasoHint(), BaseScene::PASO_HINT_CANCELADO);
    EXPECT_EQ(popup<LayerHintOk>(LayerHintOk::TAG_HINTOK), nullptr);
    EXPECT_FLOAT_EQ(puzzle->getBotonHint()->getPosition().x, 0.9f * win().width);
    EXPECT_FLOAT_EQ(puzzle->getBotonRetry()->getPosition().x, 0.8f * win().width);
    // The playback test sees its first step within 31 frames, so a script that had survived the
    // stop would have moved by now.
    rt->frames(60);
    EXPECT_FALSE(puzzle->isOn(1)) << "no step after the stop";

    // The owned hint replays at once, without the question and without spending.
    tap(puzzle->getBotonHint());
    EXPECT_EQ(popup<LayerGastarPista>(LayerGastarPista::TAG_GASTAR_PISTA), nullptr);
    EXPECT_TRUE(puzzle->estaEnHint());
    EXPECT_EQ(store()->getHintsUsuario(), 1);
    EXPECT_EQ(effectCount("sounds/hint.mp3"), 2);
    // One event for each press, the free replay included: the log counts requests, not hints paid
    // for.
    EXPECT_EQ(eventsOf("INTERACCION", "BOTONES"), std::vector<std::string>({"HINT 1", "HINT 1"}));

    // A hint request while one runs is ignored, event included.
    puzzle->Hint(nullptr);
    EXPECT_EQ(eventsOf("INTERACCION", "BOTONES").size(), 2u);
}

TEST_F(BaseSceneTest, DecliningOrHavingNoHintSpendsNothing) {
    launch();
    enterSeen(5);
    tap(puzzle->getBotonHint());
    LayerGastarPista* ask = popup<LayerGastarPista>(LayerGastarPista::TAG_GASTAR_PISTA);
    ASSERT_NE(ask, nullptr);
    // Closing the question is the refusal: it must leave the balance, the ownership and the
    // buttons as they were.
    tap(ask->getCloseButton());
    EXPECT_EQ(popup<LayerGastarPista>(LayerGastarPista::TAG_GASTAR_PISTA), nullptr);
    EXPECT_EQ(store()->getHintsUsuario(), 1);
    EXPECT_FALSE(store()->userOwnsHint(5));
    EXPECT_FALSE(puzzle->estaEnHint());
    EXPECT_EQ(effectCount("sounds/hint.mp3"), 0);
    EXPECT_FLOAT_EQ(puzzle->getBotonHint()->getPosition().x, 0.9f * win().width);

    // With no hint at all: nothing opens, only the event is logged.
    store()->addHintsUsuario(-1);
    tap(puzzle->getBotonHint());
    EXPECT_EQ(popup<LayerGastarPista>(LayerGastarPista::TAG_GASTAR_PISTA), nullptr);
    EXPECT_FALSE(puzzle->estaEnHint());
    // Two presses, two events, although neither of them led to a hint.
    EXPECT_EQ(eventsOf("INTERACCION", "BOTONES").size(), 2u);

    // A confirmation that arrives with nothing left to pay grants no hint.
    puzzle->HintCallback(true);
    EXPECT_FALSE(puzzle->pistaConcedida());
    EXPECT_FALSE(puzzle->estaEnHint());
    EXPECT_EQ(store()->getHintsUsuario(), 0);
    // The buttons were never parked, so a refused grant does not leave the player without a way
    // out.
    EXPECT_FLOAT_EQ(puzzle->getBotonBack()->getPosition().x, 0.1f * win().width);
}

TEST_F(BaseSceneTest, QuizHintsAlwaysAskAndAlwaysSpend) {
    launch();
    store()->addHintsUsuario(2);  // 3
    enter(16, ELIXIR);
    // Two rounds show that paying once buys nothing for the next time: 3 hints become 2 and then
    // 1, and the question returns in the second round.
    for (int spent = 1; spent <= 2; ++spent) {
        SCOPED_TRACE(spent);
        tap(puzzle->getBotonHint());
        LayerGastarPista* ask = popup<LayerGastarPista>(LayerGastarPista::TAG_GASTAR_PISTA);
        ASSERT_NE(ask, nullptr);
        tap(ask->getOkButton());
        EXPECT_EQ(store()->getHintsUsuario(), 3 - spent);
        EXPECT_FALSE(store()->userOwnsHint(16));
        // Ends the running hint so that the button is back in the window for the next round; while
        // a hint runs, a further request is ignored.
        puzzle->HintStop(nullptr);
    }
}

TEST_F(BaseSceneTest, HintPlaybackSolvesThePuzzleThroughTheTaps) {
    launch();
    enterSeen(6);
    // The stars are set before the script starts, because the success at its end records whatever
    // the puzzle holds at that moment.
    puzzle->setStars(2);
    tap(puzzle->getBotonHint());
    tap(popup<LayerGastarPista>(LayerGastarPista::TAG_GASTAR_PISTA)->getOkButton());
    ASSERT_TRUE(puzzle->scriptScheduled());
    // The notice blocks the player's taps while the script plays.
    tap(puzzle->switchAt(2));
    EXPECT_FALSE(puzzle->isOn(2));
    // The steps come half a second apart: after 31 frames only the first has run, and after 91 all
    // three have.
    rt->frames(31);
    EXPECT_TRUE(puzzle->isOn(0));
    EXPECT_FALSE(puzzle->isOn(1));
    rt->frames(60);
    EXPECT_TRUE(puzzle->isOn(1));
    EXPECT_TRUE(puzzle->isOn(2));
    // The script plays through the same moves as a player, so finishing it opens the success panel
    // and writes the solved flag and stars like any other win.
    EXPECT_TRUE(puzzle->estaTerminado());
    EXPECT_NE(popup<LayerSuccess>(LayerSuccess::TAG_SUCCESS), nullptr);
    EXPECT_EQ(popup<LayerHintOk>(LayerHintOk::TAG_HINTOK), nullptr) << "the script ends the hint";
    EXPECT_FALSE(puzzle->estaEnHint());
    EXPECT_FLOAT_EQ(puzzle->getBotonBack()->getPosition().x, 0.1f * win().width);
    EXPECT_TRUE(store()->getNivelSuperadoLogica(6));
    EXPECT_EQ(store()->getNivelStarsLogica(6), 2);
}

// ---- outcomes ----------------------------------------------------------------------------------------------

TEST_F(BaseSceneTest, SuccessRecordsTheStarsOfTheFirstSuccessOnly) {
    launch();
    struct Row {
        int stars;
        int recorded;
    };
    // The order of the rows matters, as they replay one level: the first success stores 2, and
    // then neither a better 3 nor a worse 1 may change it.
    const Row rows[] = {{2, 2}, {3, 2}, {1, 2}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.stars);
        // Drops the previous round's events, so the exact comparisons below see this round only.
        engine::Analytics::clearEvents();
        enterSeen();
        puzzle->setStars(r.stars);
        solve();
        LayerSuccess* panel = popup<LayerSuccess>(LayerSuccess::TAG_SUCCESS);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getEscena(), puzzle);
        EXPECT_TRUE(store()->getNivelSuperadoLogica(kLevel));
        EXPECT_EQ(store()->getNivelStarsLogica(kLevel), r.recorded);
        // Read from the store and not written as a constant, because every round is another visit
        // and raises the attempt number that the events carry.
        const std::string a = std::to_string(store()->getIntentos(kLevel, LOGICA));
        EXPECT_EQ(eventsOf("PROGRESO", "EXITO"), std::vector<std::string>({"SwitchPuzzle " + a}));
        // One check for each of the three switches, each with the same attempt number, so three
        // equal strings are expected.
        EXPECT_EQ(eventsOf("PROGRESO", "CHECK"), std::vector<std::string>(3, "SwitchPuzzle " + a));
    }
}

TEST_F(BaseSceneTest, SuccessTextAndOnlyTheFirstOutcomeRuns) {
    launch();
    enterSeen();
    puzzle->setTextoExito("Well done");
    solve();
    LayerSuccess* panel = popup<LayerSuccess>(LayerSuccess::TAG_SUCCESS);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->getTextoLabel(), nullptr);
    EXPECT_EQ(panel->getTextoLabel()->getString(), "Well done");
    // Both calls come after the outcome is settled. The first must not put a game over on top of
    // the win, and the second must not open another success panel.
    puzzle->GameOver();
    puzzle->Success();
    EXPECT_EQ(gameOverPanel(puzzle), nullptr);
    // The puzzle and one panel; a repeated success would make it 3.
    EXPECT_EQ(runningScene()->getChildrenCount(), 2u);
}

TEST_F(BaseSceneTest, GameOverShowsItsTextAndRecordsNothing) {
    launch();
    enterSeen();
    // Opened first so that the game over has something to clear away. It is a child of the scene
    // and would otherwise stay on screen with the panel.
    LayerInfo::mostrar("an open box");
    rt->frames(1);
    puzzle->tapSwitch(puzzle->switchAt(1));  // the box blocks taps; the move goes straight in
    LayerGameOver* panel = gameOverPanel(puzzle);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getLocalZOrder(), 40);
    EXPECT_EQ(panel->getReasonLabel()->getString(), "Wrong order: the left ones first.");
    EXPECT_NE(panel->getHintButton(), nullptr) << "a Logic level offers the hint";
    EXPECT_EQ(popup<LayerInfo>(LayerInfo::TAG_INFO), nullptr) << "the information box is hidden";
    EXPECT_FALSE(store()->getNivelSuperadoLogica(kLevel));
    EXPECT_TRUE(eventsOf("PROGRESO", "EXITO").empty());
    // The losing move is checked too, so a lost game logs a check but no success.
    EXPECT_EQ(eventsOf("PROGRESO", "CHECK"), std::vector<std::string>({"SwitchPuzzle 1"}));
    // Later moves and a success are ignored.
    puzzle->tapSwitch(puzzle->switchAt(0));
    // A late success must not turn a lost game into a solved level, neither on screen nor in the
    // store.
    puzzle->Success();
    EXPECT_EQ(popup<LayerSuccess>(LayerSuccess::TAG_SUCCESS), nullptr);
    EXPECT_FALSE(store()->getNivelSuperadoLogica(kLevel));
}

TEST_F(BaseSceneTest, GameOverAsksForAnInterstitialByLevelKind) {
    struct Row {
        const char* name;
        int escena;
        TipoNivel kind;
        bool cached;
        int framesBeforeShown;  // -1: not shown until the Java side has one
    };
    // The 181 frames are the 3 seconds at 60 frames each, 180, and one more so that the delayed
    // call has run.
    const Row rows[] = {
        {"quiz, ad ready", 16, ELIXIR, true, 0},
        {"logic, ad ready", 3, LOGICA, true, 181},
        {"quiz, no ad yet", 17, ELIXIR, false, -1},
        {"logic, no ad yet", 3, LOGICA, false, -1},
    };
    launch();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The helper is a singleton that remembers a pending request and a cached ad, so without
        // the reset one row's state would answer for the next.
        AdHelper::getInstance()->resetForTesting();
        AdHelper::getInstance()->setIntersitialCached(r.cached);
        enterSeen(r.escena, r.kind);
        // Cleared after the visit has begun, so that only calls caused by the game over are
        // counted.
        bridge().clear();
        puzzle->tapSwitch(puzzle->switchAt(2));
        ASSERT_NE(gameOverPanel(puzzle), nullptr);
        // The hint button on the panel depends on the level's kind only, not on whether an ad is
        // ready.
        EXPECT_EQ(gameOverPanel(puzzle)->getHintButton() != nullptr, r.kind == LOGICA);
        if (r.framesBeforeShown == 0) {
            EXPECT_EQ(bridge().count("showIntersitial"), 1);
        } else if (r.framesBeforeShown > 0) {
            EXPECT_EQ(bridge().count("showIntersitial"), 0) << "a Logic level waits up to 3 s";
            rt->frames(r.framesBeforeShown);
            EXPECT_EQ(bridge().count("showIntersitial"), 1);
        } else {
            // Longer than the 181 frames of a Logic level's wait, so the request has been made for
            // both kinds and has found no ad.
            rt->frames(200);
            EXPECT_EQ(bridge().count("showIntersitial"), 0);
            EXPECT_TRUE(AdHelper::getInstance()->getIntersitialAdWhenLoaded()) << "shown once one is loaded";
            // Reporting an ad as loaded is itself what shows it: the pending request is served
            // inside this call, with no frame in between.
            AdHelper::getInstance()->setIntersitialCached(true);
            EXPECT_EQ(bridge().count("showIntersitial"), 1);
        }
    }
}

TEST_F(BaseSceneTest, GameOverFadedLookWhenAsked) {
    launch();
    enterSeen();
    // Has to come before the losing move, which opens the panel in the same call.
    puzzle->setGameOverMin(true);
    puzzle->tapSwitch(puzzle->switchAt(2));
    ASSERT_NE(gameOverPanel(puzzle), nullptr);
    EXPECT_EQ(gameOverPanel(puzzle)->getPanel()->getOpacity(), 50);
}

// ---- Retry and the instance -----------------------------------------------------------------------------

TEST_F(BaseSceneTest, RetryMakesTheNewSceneTheInstanceWithAndWithoutATransition) {
    launch();
    // With a fade the old scene lives on for a while beside the new one and is destroyed after it
    // has been created; without one it goes almost at once. In both cases the old scene's end must
    // not clear the instance that the new one has set.
    for (bool fade : {true, false}) {
        SCOPED_TRACE(fade ? "cross-fade" : "direct");
        SwitchPuzzle::config().retryWithFade = fade;
        enterSeen();
        // Kept for comparing addresses only. The layer is destroyed during the frames below, so it
        // must not be used through this pointer.
        SwitchPuzzle* old = puzzle;
        engine::Analytics::clearEvents();
        tap(puzzle->getBotonRetry());
        // The value is 1 in the second round too, although the level has been visited more often
        // by then: unlike the check and success events, this one does not carry the attempt
        // number.
        EXPECT_EQ(eventsOf("PROGRESO", "RELOAD"), std::vector<std::string>({"SwitchPuzzle 1"}));
        rt->frames(40);  // the old scene is gone by now
        auto* fresh = dynamic_cast<SwitchPuzzle*>(BaseScene::getInstance());
        ASSERT_NE(fresh, nullptr);
        EXPECT_NE(fresh, old);
        EXPECT_EQ(PuzzleHooks::current(), fresh);
        ASSERT_EQ(runningScene()->getChildrenCount(), 1u);
        EXPECT_EQ(runningScene()->getChildren()[0], fresh);
        // A popup's answer reaches the new scene.
        puzzle = fresh;
        tap(puzzle->getBotonHint());
        tap(popup<LayerGastarPista>(LayerGastarPista::TAG_GASTAR_PISTA)->getOkButton());
        EXPECT_TRUE(fresh->estaEnHint());
        fresh->HintStop(nullptr);
        // Undoes the round: the hint just paid for is given back and the ownership removed.
        // Otherwise the second round would find the hint owned, no question would open and the
        // popup lookup would give null.
        store()->addHintsUsuario(1);
        engine::Settings::instance().setBool(LogicSQLHelper::keyHint(kLevel), false);
    }
}

TEST_F(BaseSceneTest, ADiscardedSceneLeavesTheInstanceAlone) {
    launch();
    enterSeen();
    SwitchPuzzle* shown = puzzle;
    {
        // Held by a reference because neither puzzle is ever put into a running scene; without it
        // the layer would be gone after a frame.
        engine::RefPtr<SwitchPuzzle> first(SwitchPuzzle::create(kLevel));
        SwitchPuzzle* second = SwitchPuzzle::create(kLevel);
        EXPECT_EQ(BaseScene::getInstance(), second);
        engine::RefPtr<SwitchPuzzle> keep(second);
        // Only the reference goes here; the frame that follows lets the layer itself be destroyed.
        // The older puzzle ends while the newer one is current, so its end must leave the instance
        // alone.
        first = nullptr;
        rt->frames(1);
        EXPECT_EQ(BaseScene::getInstance(), second);
        EXPECT_EQ(PuzzleHooks::current(), second);
    }
    rt->frames(1);  // the second one goes too: nothing current, nothing dangling
    // The instance becomes null and does not fall back to the puzzle still on screen, since it
    // names the latest one created and not the one shown.
    EXPECT_EQ(BaseScene::getInstance(), nullptr);
    EXPECT_EQ(PuzzleHooks::current(), nullptr);
    EXPECT_EQ(runningScene()->getChildren()[0], shown);
}

TEST_F(BaseSceneTest, RetryButtonAsksForAnInterstitial) {
    launch();
    // Without the fade the change of scene is quick, so the request for an ad must survive the
    // puzzle that made it going away.
    SwitchPuzzle::config().retryWithFade = false;
    enterSeen();
    // With an ad ready the request reaches the bridge at once, so no waiting frames are needed
    // before the count.
    AdHelper::getInstance()->setIntersitialCached(true);
    bridge().clear();
    const SwitchPuzzle* old = puzzle;
    tap(puzzle->getBotonRetry());  // a direct Retry: the old scene is gone after this frame
    EXPECT_EQ(bridge().count("showIntersitial"), 1);
    ASSERT_NE(BaseScene::getInstance(), nullptr);
    EXPECT_NE(BaseScene::getInstance(), old);
}

// ---- toasts ---------------------------------------------------------------------------------------------------

TEST_F(BaseSceneTest, ToastsSlideUpStayAndRemoveThemselves) {
    launch();
    enterSeen();
    // getToast() knows only the newest toast, so overlapping ones are found by their panel image
    // among the puzzle's children.
    auto toasts = [this] {
        std::vector<engine::Node*> out;
        for (engine::Node* c : puzzle->getChildren())
            if (c->describeTexture().find("ui/toast_panel.png") != std::string::npos) out.push_back(c);
        return out;
    };
    puzzle->ShowToast("first");
    engine::Sprite* first = puzzle->getToast();
    ASSERT_NE(first, nullptr);
    const float h = first->getContentSize().height;
    EXPECT_EQ(first->getLocalZOrder(), 20);
    EXPECT_FLOAT_EQ(first->getPosition().x, 0.5f * win().width);
    // It starts one full height below the window's lower edge and comes to rest at half its
    // height, a slide of 1.5 heights that is over within 31 frames.
    EXPECT_FLOAT_EQ(first->getPosition().y, -h);
    ASSERT_EQ(first->getChildrenCount(), 1u);
    EXPECT_EQ(static_cast<engine::Label*>(first->getChildren()[0])->getString(), "first");
    rt->frames(31);
    EXPECT_FLOAT_EQ(first->getPosition().y, 0.5f * h);
    rt->frames(30);  // 1 s after the first
    puzzle->ShowToast("second");
    // A new toast does not push the old one out; each runs its own course and removes itself.
    EXPECT_EQ(toasts().size(), 2u);
    EXPECT_EQ(puzzle->getToast()->getLocalZOrder(), 20);
    rt->frames(95);  // 2.6 s after the first
    EXPECT_EQ(toasts().size(), 1u);
    // The first toast's removal must not clear the pointer, which by now belongs to the second.
    EXPECT_NE(puzzle->getToast(), nullptr) << "the second is still up";
    // The second is now 155 frames old, about the age at which the first had gone.
    rt->frames(60);
    EXPECT_TRUE(toasts().empty());
    EXPECT_EQ(puzzle->getToast(), nullptr);
}

// ---- leaving --------------------------------------------------------------------------------------------------

TEST_F(BaseSceneTest, BackLeavesForTheSelectorOfTheLevelKind) {
    struct Row {
        int escena;
        TipoNivel kind;
        const char* selector;
    };
    const Row rows[] = {{3, LOGICA, "Levels"}, {15, ELIXIR, "Levelsv2"}};
    launch();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.selector);
        enterSeen(r.escena, r.kind);
        tap(puzzle->getBotonBack());
        // The change starts with the tap itself; the 40 frames below let the transition end.
        EXPECT_TRUE(engine::Director::getInstance()->isTransitionInProgress());
        rt->frames(40);
        EXPECT_EQ(gametest::sceneLabel(runningScene()), r.selector);
        // Cleared once the puzzle has gone, since a selector is not a puzzle and sets no instance
        // of its own.
        EXPECT_EQ(BaseScene::getInstance(), nullptr);
    }
}

TEST_F(BaseSceneTest, NothingDelayedRunsOnTheWayOut) {
    launch();
    // Five earlier visits make the next one the sixth, and a fresh store holds one hint, so the
    // reminder falls due together with the help board.
    engine::Settings::instance().setInt(LogicSQLHelper::keyIntentos(kLevel), 5);
    enter();  // first visit: help due in 0.5 s, and the reminder too
    tap(puzzle->getBotonBack());
    // Twice the half second, so both delayed popups would have opened by now, on the puzzle or,
    // worse, on the selector.
    rt->frames(60);
    EXPECT_EQ(gametest::sceneLabel(runningScene()), "Levels");
    EXPECT_EQ(runningScene()->getChildByTag(LayerHelp::TAG_HELP), nullptr);
    EXPECT_EQ(runningScene()->getChildByTag(LayerPuedesUsarPista::TAG_PUEDES_USAR_PISTA), nullptr);
    // The level is marked as seen only when the board opens. As it never did, the help is still
    // owed on the next visit.
    EXPECT_FALSE(store()->getNivelJugadoAlgunaVezLogica(kLevel));
}

TEST_F(BaseSceneTest, LeavingStopsThePuzzleMusicButNotTheNextScreens) {
    struct Row {
        const char* name;
        const char* nextMusic;  // null: the next screen plays none
    };
    const Row rows[] = {{"silent selector", nullptr}, {"selector with its own music", "sounds/hawaii.mp3"}};
    launch();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const char* music = r.nextMusic;
        // Replaces the selector that Back leads to. The lambda captures the music name by value,
        // because it is called later, from within the tap on Back.
        LevelSelectors::setLogicSelector([music]() -> engine::Scene* {
            engine::Scene* s = engine::Scene::create();
            // The music starts from an action, so it begins once the selector is running and not
            // when it is built. At that time the old puzzle may still be leaving, and its clean-up
            // must not silence what the new screen has started.
            if (music) s->runAction(engine::CallFunc::create([music] {
                    engine::Audio::instance().playBackgroundMusic(music);
                }));
            return s;
        });
        enterSeen();
        EXPECT_EQ(engine::Audio::instance().currentMusicPath(), SwitchPuzzle::MUSIC);
        EXPECT_TRUE(engine::Audio::instance().isBackgroundMusicPlaying());
        tap(puzzle->getBotonBack());
        rt->frames(40);
        if (music) {
            // Both checks are needed: the path could be right while the player has been stopped.
            EXPECT_EQ(engine::Audio::instance().currentMusicPath(), music);
            EXPECT_TRUE(engine::Audio::instance().isBackgroundMusicPlaying());
        } else {
            EXPECT_FALSE(engine::Audio::instance().isBackgroundMusicPlaying());
        }
    }
}

// ---- the in-scene tutorial hooks ------------------------------------------------------------------------------

TEST_F(BaseSceneTest, TutorialStartAndStop) {
    launch();
    enterSeen();
    puzzle->TutorialStart(nullptr);
    puzzle->TutorialStart(nullptr);  // an earlier skip button is replaced, not doubled
    int skips = 0;
    // Each comparison adds 0 or 1, so the sum counts the skip buttons present; getBotonSkip()
    // alone would not reveal a second one.
    for (engine::Node* c : puzzle->getChildren()) skips += c->describeTexture().find("ui/skip.png") != std::string::npos;
    EXPECT_EQ(skips, 1);
    Boton* skip = puzzle->getBotonSkip();
    ASSERT_NE(skip, nullptr);
    EXPECT_FLOAT_EQ(skip->getPosition().x, 0.9f * win().width);
    EXPECT_EQ(skip->getLocalZOrder(), 1);
    EXPECT_FLOAT_EQ(puzzle->getBotonHint()->getPosition().x, -500.f);
    EXPECT_FLOAT_EQ(puzzle->getBotonBack()->getPosition().y, -500.f);

    engine::Node* shown = engine::Sprite::create("ui/hand.png");
    puzzle->addChild(shown);
    // Hands the puzzle a node as the tutorial's own, so that the stop has something to remove
    // besides the box opened below.
    puzzle->startTutorialWith(shown);
    LayerTutorial::mostrar("step");
    puzzle->TutorialStop(nullptr);
    puzzle->TutorialStop(nullptr);  // a second stop removes nothing twice
    // Gives the removals time to take effect before the tree is inspected.
    rt->frames(2);
    EXPECT_FALSE(puzzle->estaEnTutorial());
    EXPECT_EQ(puzzle->getNodoTutorial(), nullptr);
    EXPECT_EQ(popup<LayerTutorial>(LayerTutorial::TAG_TUTORIAL), nullptr);
    // The skip button is parked like the others and stays alive, so this pointer can still be read
    // after the stop.
    EXPECT_FLOAT_EQ(skip->getPosition().x, -500.f);
    EXPECT_FLOAT_EQ(puzzle->getBotonHint()->getPosition().x, 0.9f * win().width);
    EXPECT_FLOAT_EQ(puzzle->getBotonHelp()->getPosition().x, 0.2f * win().width);
    EXPECT_FLOAT_EQ(puzzle->getBotonBack()->getPosition().x, 0.1f * win().width);
}

// ---- helpers ------------------------------------------------------------------------------------------------

TEST_F(BaseSceneTest, HandJumpsAndPulses) {
    launch();
    enterSeen();
    engine::Sprite* hand = puzzle->getHand();
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->getTag(), BaseScene::TAG_HAND);
    EXPECT_FLOAT_EQ(hand->getScaleX(), 0.8f);
    // The jump is already running on the new sprite, before it has a parent.
    EXPECT_EQ(hand->getNumberOfRunningActions(), 1u);
    puzzle->addChild(hand);
    // Registers the sprite as the puzzle's hand and starts the pulse; the sprite has to be given
    // to the puzzle separately, as done just above.
    puzzle->setHand(hand);
    EXPECT_NE(puzzle->getAccionMano(), nullptr);
    rt->frames(30);  // half way: the tint has reached (100, 50, 50)
    EXPECT_EQ(hand->getColor().g, 50);
    rt->frames(30);
    // A full pulse takes 60 frames: green falls from 255 to 50 in the first half and climbs back
    // in the second.
    EXPECT_EQ(hand->getColor().g, 255);
    // No hint is running here, yet the stop still drops the hand's action.
    puzzle->HintStop(nullptr);
    EXPECT_EQ(puzzle->getAccionMano(), nullptr);
}

TEST_F(BaseSceneTest, RandomIntStaysInItsRange) {
    struct Row {
        int a, b;
        long forced;
        int expected;
    };
    // The result is the lower bound plus the draw's remainder by the width: for 0..10 a draw of 23
    // gives 3, for -4..4 a draw of 9 gives -4 + 1. The negative draws match an unsigned remainder:
    // -1 by 10 leaves 5. The last row's width, 4294967295, does not fit an int, so it must not be
    // computed as one.
    const Row rows[] = {
        {5, 5, 7, 5},  {5, 2, 7, 5},  {0, 10, 23, 3}, {-4, 4, 9, -3},
        {0, 10, -1, 5}, {3, 8, -7, 7}, {-2147483647 - 1, 2147483647, 5, -2147483647 + 4},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.a) + ".." + std::to_string(r.b) + " draw " + std::to_string(r.forced));
        engine::Rand48::game().forceNextInts({r.forced});
        EXPECT_EQ(BaseScene::randomInt(r.a, r.b), r.expected);
        // An empty range draws nothing: the forced value is still there for the next draw.
        if (r.b <= r.a) {
            // Besides proving that nothing was drawn, this uses up the forced value, which would
            // otherwise still be waiting in the next row.
            EXPECT_EQ(engine::Rand48::game().nextNonNegative(), r.forced);
        }
    }
    // A fixed seed makes the 200 draws repeatable. The lower bound may be drawn, the upper one may
    // not.
    engine::Rand48::seedGame(11);
    for (int i = 0; i < 200; ++i) {
        const int v = BaseScene::randomInt(-3, 4);
        EXPECT_GE(v, -3);
        EXPECT_LT(v, 4);
    }
}

TEST_F(BaseSceneTest, FloatsPointsAndLevelOrder) {
    launch();
    // The two forced draws feed the two calls in order: 2 + 0.25 * 4 gives 3, and -1 + 0 * 2 gives
    // the lower bound itself.
    engine::Rand48::game().forceNext({0.25, 0.0});
    EXPECT_FLOAT_EQ(BaseScene::getFloat(2.f, 6.f), 3.f);
    EXPECT_FLOAT_EQ(BaseScene::getFloat(-1.f, 1.f), -1.f);

    enterSeen();
    const engine::Vec2 p = puzzle->convertirAVisible(engine::Vec2(480.f, 160.f));
    // Half and a quarter follow from a layout of 960 by 640 units: 480 / 960 and 160 / 640, scaled
    // to the real window.
    EXPECT_FLOAT_EQ(p.x, 0.5f * win().width);
    EXPECT_FLOAT_EQ(p.y, 0.25f * win().height);

    EXPECT_TRUE(BaseScene::getNivelJugable(1, LOGICA));
    // On a fresh store only the first level is open, since a later one needs the level before it
    // to be solved.
    EXPECT_FALSE(BaseScene::getNivelJugable(2, ELIXIR));
    EXPECT_EQ(BaseScene::getPrimerNivelNoSuperadoLogica(), 1);
    store()->setNivelSuperadoLogica(1, 3);
    store()->setNivelSuperadoLogica(2, 1);
    // Level 3 is left unsolved on purpose. That closes level 4 although it is itself recorded as
    // solved, opens level 5, and makes 3 the first unsolved one even with a solved level behind
    // it.
    store()->setNivelSuperadoLogica(4, 1);
    EXPECT_TRUE(BaseScene::getNivelJugable(2, LOGICA));
    // A quiz level follows the same chain: 3 is open because Logic level 2 is solved.
    EXPECT_TRUE(BaseScene::getNivelJugable(3, ELIXIR));
    EXPECT_FALSE(BaseScene::getNivelJugable(4, LOGICA));
    EXPECT_TRUE(BaseScene::getNivelJugable(5, LOGICA));
    EXPECT_EQ(BaseScene::getPrimerNivelNoSuperadoLogica(), 3);
}

TEST_F(BaseSceneTest, Screenshot) {
    launch();
    enterSeen();
    tap(puzzle->switchAt(0));
    puzzle->ShowToast("A toast");
    // Longer than the toast's slide, so the picture shows it at rest.
    rt->frames(40);
    const std::string path = game.root + "/base_scene.png";
    ASSERT_TRUE(rt->screenshot(path));
    EXPECT_TRUE(gametest::fileExists(path));
    // Optional second copy for looking at: the variable holds the target path, and its result is
    // not checked, so it cannot fail the test.
    if (const char* keep = std::getenv("QUANDRIX_KEEP_SHOT")) rt->screenshot(keep);
}

}  // namespace
