// The hint popups through real scenes and real taps: the spend question and the hint counter,
// the reminder, the hint notice, the text and steps panels with their scroll indicators and the
// text with a skip button, on a small stand-in puzzle that spends hints as the puzzle base does.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/scene.h"
#include "engine/scroll_view.h"
#include "engine/settings.h"
#include "engine/sprite.h"
#include "source/app/game_application.h"
#include "source/app/logic_sql_helper.h"
#include "source/app/variables.h"
#include "source/framework/boton.h"
#include "source/framework/layer_base.h"
#include "source/framework/layer_gastar_pista.h"
#include "source/framework/layer_hint.h"
#include "source/framework/layer_hint_ok.h"
#include "source/framework/layer_hint_steps.h"
#include "source/framework/layer_hint_with_button.h"
#include "source/framework/layer_puedes_usar_pista.h"
#include "source/framework/puzzle_hooks.h"
#include "tests/game/game_test_support.h"
#include "tests/game/logging_puzzle.h"
#include "tests/game/running_game.h"

namespace {

using gametest::effects;
using gametest::runningScene;

using engine::Vec2;

// Forty sentences of 47 or 48 characters each, 1911 in all. The scrolling tests need a text taller
// than the panel's window, and checkBothEnds asserts that it is before it drags anything.
std::string longText() {
    std::string t;
    for (int i = 1; i <= 40; ++i) t += "Line " + std::to_string(i) + " of a long hint that has to be scrolled. ";
    return t;
}

// A puzzle as the hint popups see it: a full-screen layer that claims touches, with the hint
// flow of the puzzle base (ask or replay, pay when accepted, the notice, the stop).
class HintPuzzle : public gametest::LoggingPuzzle<HintPuzzle> {
public:
    const char* typeName() const override { return "HintPuzzle"; }
    void HelpClose(engine::Node*) override {}
    void TutorialNext(engine::Node*) override {}
    void TutorialStop(engine::Node*) override {}
    // Only asks: the log of a press shows which way pedirPista went. With hints left it opens the
    // question, an owned level gets HintCallback(true) with no question on screen, and with no
    // hint left nothing follows the "Hint" entry.
    void Hint(engine::Node*) override {
        note("Hint");
        LayerGastarPista::pedirPista(Variables::CURRENT_SCENE);
    }
    // Records whether the question is still a child of the scene when the answer arrives. The
    // tests expect "on" after a tapped answer, so the popup must tell the puzzle first and remove
    // itself afterwards. A replay that never asked logs "off".
    void HintCallback(bool accepted) override {
        engine::Scene* s = runningScene();
        note(std::string("HintCallback ") + (accepted ? "true" : "false") + " question=" +
             (s && s->getChildByTag(LayerGastarPista::TAG_GASTAR_PISTA) ? "on" : "off"));
        if (!accepted) return;
        // The payment happens here and not in the popup, so a declined question costs nothing. The
        // notice opens for a paid hint and for a free replay, but stays away when cobrarPista
        // reports SinPistas.
        const LayerGastarPista::Cobro c = LayerGastarPista::cobrarPista(Variables::CURRENT_SCENE);
        note(c == LayerGastarPista::Cobro::Pagada ? "paid" : c == LayerGastarPista::Cobro::Gratis ? "free" : "none");
        if (c != LayerGastarPista::Cobro::SinPistas) LayerHintOk::mostrar(true);
    }
    // Logs before hiding anything, because the entry has to show the state the caller left: "on"
    // means the text panel was still in the scene when the puzzle was told. It then hides the four
    // kinds of hint popup without asking which one is open.
    void HintStop(engine::Node*) override {
        engine::Scene* s = runningScene();
        note(std::string("HintStop hint=") + (s && s->getChildByTag(LayerHint::TAG_HINT) ? "on" : "off"));
        LayerHintOk::ocultar(nullptr);
        LayerHintSteps::ocultar(nullptr);
        LayerHintWithButton::ocultar(nullptr);
        LayerHint::ocultar(nullptr);  // a puzzle may hide the text panel too: no loop
    }
    void HintNext(engine::Node*) override { note("HintNext"); }
};

// Runs a game with one scene holding a HintPuzzle. The scene and puzzle pointers are plain ones
// that own nothing: the puzzle lives as a child of the scene, and the scene lives through the
// director once replaceScene has taken it.
class HintsTest : public gametest::RunningGameTest {
protected:
    // Can be called more than once in a test, provided the previous game was taken down first. An
    // ASSERT that fails in here leaves only this helper, not the test that called it.
    void start(int width = 960, int height = 640) {
        launchGame(width, height);
        scene = engine::Scene::create();
        const engine::Size w = win();
        // The background and the sprite go to order -1, below the puzzle at 0, so they give the
        // veils something to cover without lying over the puzzle.
        scene->addChild(engine::ColorLayer::create(engine::Color4B{40, 110, 160, 255}, w.width, w.height), -1);
        if (engine::Sprite* frog = engine::Sprite::create("ui/hint.png")) {
            frog->setPosition(0.3f * w.width, 0.3f * w.height);
            scene->addChild(frog, -1);
        }
        // The puzzle writes into the fixture's own log, so the vector must stay in place for as
        // long as the puzzle lives.
        puzzle = HintPuzzle::create(&log);
        scene->addChild(puzzle);
        engine::Director::getInstance()->replaceScene(scene);
        // replaceScene only takes effect in a later frame. Without this one the running scene
        // would not yet be the new one, and popups that look it up would open somewhere else.
        rt->frames(1);
        ASSERT_EQ(runningScene(), scene);
        // Drops whatever was played while starting, so that effects() holds only what the test
        // itself causes.
        engine::Audio::instance().recorder()->clearRecords();
    }
    // The rows are let go before the base fixture takes the game down, so the fixture holds no
    // node beyond that point. The scene number is a global and would otherwise carry over into the
    // next test.
    void TearDown() override {
        Variables::CURRENT_SCENE = -1;
        keptRows.clear();
        gametest::RunningGameTest::TearDown();
    }
    // Counts whole entries, not prefixes: "HintStop hint=on" and "HintStop hint=off" are different
    // entries. Each comparison gives a bool that adds 0 or 1.
    int count(const std::string& entry) const {
        int n = 0;
        for (const auto& e : log) n += e == entry;
        return n;
    }
    // Looks at the scene's direct children only. Unlike getChildByTag, which gives back a single
    // node, this reveals a popup that was opened twice under the same tag.
    std::size_t childrenWithTag(int tag) const {
        std::size_t n = 0;
        for (engine::Node* c : scene->getChildren()) n += c->getTag() == tag;
        return n;
    }
    static LogicSQLHelper* store() { return LogicSQLHelper::getInstance(); }
    /// The hint counter as written in the settings file on disk.
    std::string counterOnDisk() const {
        const std::string dump = rt->dumpSettings();
        const std::string key = "NUMERO_PISTAS=";
        // Prefers the key at the start of a later line and falls back to the first match anywhere.
        // In "A=1\nNUMERO_PISTAS=4\n" the line break is at 3, so at becomes 4, the first character
        // of the key.
        const std::size_t at = dump.find("\n" + key) != std::string::npos ? dump.find("\n" + key) + 1 : dump.find(key);
        // The fallback can hit the tail of a longer key. Such a match has something other than a
        // line break before it and counts as absent; a match at position 0 is the first line and
        // is accepted.
        if (at == std::string::npos || (at != 0 && dump[at - 1] != '\n')) return "<none>";
        // In the same example the value starts at 4 + 14 = 18 and the line ends at 19, so 19 - 4 -
        // 14 = 1 character is taken, "4". If the last line has no line break, the length becomes
        // huge and substr stops at the end of the text.
        return dump.substr(at + key.size(), dump.find('\n', at) - at - key.size());
    }
    // Makes n step images and returns plain pointers to them. The fixture keeps its own reference
    // to each until TearDown, so a row stays valid even if the popup it was given to is removed.
    std::vector<engine::Node*> rows(int n) {
        std::vector<engine::Node*> out;
        for (int i = 0; i < n; ++i) {
            out.push_back(engine::Sprite::create(LayerHintSteps::ROW_IMAGE));
            keptRows.emplace_back(out.back());  // alive until a popup takes them, frames later
        }
        return out;
    }

    engine::Scene* scene = nullptr;
    HintPuzzle* puzzle = nullptr;
    std::vector<std::string> log;
    std::vector<engine::RefPtr<engine::Node>> keptRows;
};

// The six popups, as a table.
struct Kind {
    const char* name;
    int tag;
    int z;
    engine::Color4B backdrop;
    // What the first opening plays, in order. The second call must add nothing to it.
    std::vector<std::string> openSounds;
    std::function<void()> open;
};

// The tags and orders are written out as numbers rather than taken from the classes, so a change
// to one of them shows up as a failure. The steps vector is copied into its lambda, but the nodes
// it points to are kept alive by the fixture.
std::vector<Kind> kinds(const std::vector<engine::Node*>& steps) {
    return {
        {"LayerGastarPista", 8252, 10, {100, 100, 100, 180}, {}, [] { LayerGastarPista::mostrar(); }},
        {"LayerPuedesUsarPista", 2242066, 0, {0, 0, 0, 200}, {"sounds/ui/info.mp3"},
         [] { LayerPuedesUsarPista::mostrar(nullptr); }},
        {"LayerHintOk", 8274, 100, {0, 0, 0, 0}, {}, [] { LayerHintOk::mostrar(true); }},
        {"LayerHint", 1640, 0, {100, 100, 100, 180}, {}, [] { LayerHint::mostrar("a hint"); }},
        {"LayerHintSteps", 19214, 10, {0, 0, 0, 180}, {}, [steps] { LayerHintSteps::mostrar(steps); }},
        {"LayerHintWithButton", 123713, 101, {100, 100, 100, 0}, {}, [] { LayerHintWithButton::mostrar("a hint"); }},
    };
}

// Runs the whole table in one scene, one popup after another. Each is opened twice in the same
// frame, and the second call must leave the first node in place rather than stack or replace it.
TEST_F(HintsTest, EachPopupOpensOnceWithItsTagOrderAndBackdrop) {
    start();
    engine::RefPtr<engine::Node> keep;
    for (const Kind& k : kinds(rows(3))) {
        SCOPED_TRACE(k.name);
        engine::Audio::instance().recorder()->clearRecords();
        k.open();
        engine::Node* first = scene->getChildByTag(k.tag);
        ASSERT_NE(first, nullptr);
        k.open();
        EXPECT_EQ(scene->getChildByTag(k.tag), first);
        EXPECT_EQ(childrenWithTag(k.tag), 1u);
        EXPECT_STREQ(first->typeName(), k.name);
        EXPECT_EQ(first->getLocalZOrder(), k.z);
        const engine::Color4B fill = static_cast<engine::ColorLayer*>(first)->getFillColor();
        EXPECT_EQ(std::vector<int>({fill.r, fill.g, fill.b, fill.a}),
                  std::vector<int>({k.backdrop.r, k.backdrop.g, k.backdrop.b, k.backdrop.a}));
        EXPECT_EQ(first->getContentSize().width, win().width);
        EXPECT_EQ(first->getContentSize().height, win().height);
        EXPECT_EQ(effects(), k.openSounds) << "the second mostrar plays nothing";
        // Removed straight from the scene and not through a button, since a button would call the
        // puzzle and spoil the check that the log stays empty.
        scene->removeChildByTag(k.tag);
        rt->frames(1);
    }
    EXPECT_TRUE(log.empty()) << "opening tells the puzzle nothing";
}

// Each case plays one or two presses of the hint button in a fresh game and compares the calls
// made, the counter in memory, the counter on disk and the ownership. Scenes 15 and 16 never
// become owned: with 3 hints and two rounds, scene 16 pays twice and ends at 1.
TEST_F(HintsTest, SpendingAHintThroughTheQuestion) {
    struct Case {
        const char* name;
        int sceneNumber;
        int hints;             // the counter before
        bool owned;            // the level's hint paid before
        bool confirm;          // the answer given (when asked)
        int rounds;            // hint presses
        bool asked;            // the question opens
        int hintsAfter;
        bool ownedAfter;
        std::vector<std::string> logged;
    };
    const Case cases[] = {
        {"confirm on a new level", 3, 2, false, true, 1, true, 1, true,
         {"Hint", "HintCallback true question=on", "paid"}},
        {"decline", 3, 2, false, false, 1, true, 2, false, {"Hint", "HintCallback false question=on"}},
        {"owned level replays for free", 3, 2, true, true, 2, false, 2, true,
         {"Hint", "HintCallback true question=off", "free", "Hint", "HintCallback true question=off", "free"}},
        {"no hint left", 3, 0, false, true, 1, false, 0, false, {"Hint"}},
        {"the quiz kind pays every time", 16, 3, false, true, 2, true, 1, false,
         {"Hint", "HintCallback true question=on", "paid", "Hint", "HintCallback true question=on", "paid"}},
        {"the quiz kind with its last hint", 15, 1, false, true, 2, true, 0, false,
         {"Hint", "HintCallback true question=on", "paid", "Hint"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        log.clear();
        Variables::CURRENT_SCENE = c.sceneNumber;
        // The store can only add, so the difference sets the counter to an exact value. With 5 in
        // store and a case that wants 2, it adds -3.
        store()->addHintsUsuario(c.hints - store()->getHintsUsuario());
        // Writes the ownership flag directly, so the level counts as paid without a hint being
        // spent or a call being logged.
        if (c.owned) engine::Settings::instance().setBool(LogicSQLHelper::keyHint(c.sceneNumber), true);
        for (int r = 0; r < c.rounds; ++r) {
            puzzle->Hint(nullptr);
            rt->frames(1);
            auto* question = static_cast<LayerGastarPista*>(scene->getChildByTag(LayerGastarPista::TAG_GASTAR_PISTA));
            // Only the first round is held to the asked column, because a later one may differ. In
            // the last case the first press asks and spends the only hint, and the second press
            // finds none and opens nothing.
            if (r == 0) {
                EXPECT_EQ(question != nullptr, c.asked);
            }
            if (question) {
                tap(c.confirm ? question->getOkButton() : question->getCloseButton());
                EXPECT_EQ(childrenWithTag(LayerGastarPista::TAG_GASTAR_PISTA), 0u);
            }
            // The notice sits at order 100 and blocks touches, while the question is at order 10.
            // Left open, it would catch the tap meant for the next round's answer.
            LayerHintOk::ocultar(nullptr);
            rt->frames(1);
        }
        EXPECT_EQ(log, c.logged);
        EXPECT_EQ(store()->getHintsUsuario(), c.hintsAfter);
        // Read from the settings file, so the spent hint must already have been written while the
        // game is still running, not only at exit.
        EXPECT_EQ(counterOnDisk(), std::to_string(c.hintsAfter)) << rt->dumpSettings();
        EXPECT_EQ(store()->userOwnsHint(c.sceneNumber), c.ownedAfter);
        EXPECT_TRUE(effects().empty()) << "the question itself is silent";
        // Each case starts from an empty data folder. Three cases use scene 3, and the first one
        // pays for it: with the old settings kept, "decline" would find the level owned and never
        // ask. The settings are closed before their files are removed.
        rt.reset();
        PuzzleHooks::setCurrent(nullptr);
        platform::releaseGameApplication();
        engine::Settings::instance().close();
        std::filesystem::remove_all(game.data);
        std::filesystem::create_directories(game.data);
    }
}

// The second tap comes before another frame is run. The answer must already have taken the
// question away, or HintCallback would run twice and take the counter from 5 to 3.
TEST_F(HintsTest, AnsweringTwiceInOneFrameSpendsOnce) {
    start();
    Variables::CURRENT_SCENE = 4;
    store()->addHintsUsuario(5 - store()->getHintsUsuario());
    LayerGastarPista* question = LayerGastarPista::mostrar();
    ASSERT_NE(question, nullptr);
    rt->frames(1);
    // The position is taken beforehand because the button goes away with the question at the first
    // tap.
    const Vec2 ok = worldOf(question->getOkButton());
    rt->tap(ok);
    rt->tap(ok);  // the question is gone: this lands on the blocking notice of the hint
    rt->frames(1);
    EXPECT_EQ(store()->getHintsUsuario(), 4);
    EXPECT_EQ(count("paid"), 1);
    EXPECT_EQ(count("touch"), 0);
    EXPECT_EQ(childrenWithTag(LayerHintOk::TAG_HINTOK), 1u);
}

// With one hint in store, the reminder's button has to close the reminder, call the puzzle's Hint
// and so bring up the question. The log ends at "Hint" because nobody has answered yet, and the
// sounds are those of the reminder opening and closing.
TEST_F(HintsTest, TheReminderLeadsIntoTheQuestion) {
    start();
    Variables::CURRENT_SCENE = 5;
    store()->addHintsUsuario(1 - store()->getHintsUsuario());
    LayerPuedesUsarPista::mostrar(nullptr);
    auto* reminder = static_cast<LayerPuedesUsarPista*>(scene->getChildByTag(LayerPuedesUsarPista::TAG_PUEDES_USAR_PISTA));
    ASSERT_NE(reminder, nullptr);
    ASSERT_NE(reminder->getPanel(), nullptr);
    EXPECT_EQ(reminder->getChildByTag(LayerPuedesUsarPista::TAG_PANEL), reminder->getPanel());
    EXPECT_LT(reminder->getPanel()->getPositionX(), 0.f) << "starts off the left edge";
    rt->frames(30);  // 0.5 s: the slide is over
    EXPECT_FLOAT_EQ(reminder->getPanel()->getPositionX(), 0.5f * win().width);
    EXPECT_FLOAT_EQ(reminder->getPanel()->getPositionY(), 0.5f * win().height);
    tap(reminder->getHintButton());
    EXPECT_EQ(childrenWithTag(LayerPuedesUsarPista::TAG_PUEDES_USAR_PISTA), 0u);
    EXPECT_EQ(childrenWithTag(LayerGastarPista::TAG_GASTAR_PISTA), 1u) << "the question follows";
    EXPECT_EQ(log, std::vector<std::string>({"Hint"}));
    EXPECT_EQ(effects(), std::vector<std::string>({"sounds/ui/info.mp3", "sounds/ui/popup_close.mp3"}));
}

// Taps the same spot with the popup open and again once it is gone. A blocking popup gives 0 and
// then 1 touches on the puzzle, one that lets taps through gives 1 and then 2. The second count
// also shows that no blocker is left behind.
TEST_F(HintsTest, TouchesAreBlockedUnderTheBlockingPopupsOnly) {
    start();
    struct Case {
        const char* name;
        std::function<void()> open;
        int tag;
        bool blocks;
    };
    const Case cases[] = {
        {"question", [] { LayerGastarPista::mostrar(); }, 8252, true},
        {"reminder", [] { LayerPuedesUsarPista::mostrar(nullptr); }, 2242066, true},
        {"notice blocked", [] { LayerHintOk::mostrar(true); }, 8274, true},
        {"notice open", [] { LayerHintOk::mostrar(false); }, 8274, false},
        {"text", [] { LayerHint::mostrar("a hint"); }, 1640, true},
        {"steps", [this] { LayerHintSteps::mostrar(rows(2)); }, 19214, true},
        {"text with a button", [] { LayerHintWithButton::mostrar("a hint"); }, 123713, false},
    };
    // Lower left: away from every popup's buttons, on the veil or a panel.
    const Vec2 onPuzzle(40.f, 40.f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        c.open();
        // Half a second, so that the panels that slide in are at rest when the tap lands.
        rt->frames(30);
        tap(onPuzzle);
        EXPECT_EQ(count("touch"), c.blocks ? 0 : 1);
        scene->removeChildByTag(c.tag);
        rt->frames(1);
        tap(onPuzzle);
        EXPECT_EQ(count("touch"), c.blocks ? 1 : 2) << "once closed, the puzzle hears taps again";
    }
}

// Taps each button for real and checks the puzzle's log, the sounds and whether the popup closed.
// The close button of the text panel must log "hint=on", since that panel is still in the scene
// when the puzzle is told; the other ways into HintStop log "hint=off".
TEST_F(HintsTest, ButtonsReachThePuzzleAndCloseTheirPopup) {
    start();
    struct Case {
        const char* name;
        std::function<Boton*()> open;  // shows the popup, returns the button to tap
        int tag;
        // False only for the skip button: it tells the puzzle and stays open, and
        // HintPuzzle::HintNext does nothing but log.
        bool gone;
        std::vector<std::string> logged;
        std::vector<std::string> sounds;
    };
    const Case cases[] = {
        {"question ok",
         [] { return LayerGastarPista::mostrar()->getOkButton(); }, 8252, true,
         {"HintCallback true question=on", "paid"}, {}},
        {"question close",
         [] { return LayerGastarPista::mostrar()->getCloseButton(); }, 8252, true,
         {"HintCallback false question=on"}, {}},
        {"reminder close",
         [] {
             LayerPuedesUsarPista::mostrar(nullptr);
             return static_cast<LayerPuedesUsarPista*>(runningScene()->getChildByTag(2242066))->getCloseButton();
         },
         2242066, true, {}, {"sounds/ui/info.mp3", "sounds/ui/popup_close.mp3"}},
        {"notice stop",
         [] {
             LayerHintOk::mostrar(true);
             return static_cast<LayerHintOk*>(runningScene()->getChildByTag(8274))->getStopButton();
         },
         8274, true, {"HintStop hint=off"}, {}},
        {"text close",
         [] {
             LayerHint::mostrar("a hint");
             return static_cast<LayerHint*>(runningScene()->getChildByTag(1640))->getCloseButton();
         },
         1640, true, {"HintStop hint=on"}, {}},
        {"steps close", [this] { return LayerHintSteps::mostrar(rows(3))->getCloseButton(); }, 19214, true,
         {"HintStop hint=off"}, {}},
        {"skip", [] { return LayerHintWithButton::mostrar("a hint")->getSkipButton(); }, 123713, false,
         {"HintNext"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Variables::CURRENT_SCENE = 7;
        // Back to exactly one hint for each row, so the ok row can pay whatever the rows before it
        // did.
        store()->addHintsUsuario(1 - store()->getHintsUsuario());
        log.clear();
        engine::Audio::instance().recorder()->clearRecords();
        Boton* button = c.open();
        ASSERT_NE(button, nullptr);
        rt->frames(30);  // the panels have arrived
        tap(button);     // the button may be gone from here on: not touched again
        // What the ok path's notice adds is not this popup's business.
        LayerHintOk::ocultar(nullptr);
        rt->frames(1);
        EXPECT_EQ(childrenWithTag(c.tag), c.gone ? 0u : 1u);
        EXPECT_EQ(log, c.logged);
        EXPECT_EQ(effects(), c.sounds);
        // When the rows behave as listed, only the skip row still has its popup here. It must go
        // before the loop ends, as it would stay over the scene.
        scene->removeChildByTag(c.tag);
        rt->frames(1);
    }
}

// The puzzle stays in the scene and is only taken off the registry. An empty log therefore shows
// that the buttons reach the puzzle through PuzzleHooks, and that their taps do not fall through
// to the layer below.
TEST_F(HintsTest, ButtonsWithNoPuzzleOnlyClose) {
    start();
    PuzzleHooks::setCurrent(nullptr);
    LayerGastarPista* q = LayerGastarPista::mostrar();
    rt->frames(1);
    tap(q->getOkButton());
    LayerHintOk::mostrar(true);
    rt->frames(1);
    tap(static_cast<LayerHintOk*>(scene->getChildByTag(8274))->getStopButton());
    LayerHint::mostrar("a hint");
    rt->frames(30);
    tap(static_cast<LayerHint*>(scene->getChildByTag(1640))->getCloseButton());
    // The counts are unsigned, so a sum of 0 means that each of them is 0.
    EXPECT_EQ(childrenWithTag(8252) + childrenWithTag(8274) + childrenWithTag(1640), 0u);
    EXPECT_TRUE(log.empty());
}

// Bullet height over the track: the top at the start of the text, the bottom at its end.
struct Indicator {
    // The view that scrolls, the track beside it and the bullet that moves along the track. None
    // of them is owned here: they belong to the popup and are valid only while it is open.
    engine::ScrollView* view;
    engine::Node* indicator;
    engine::Node* bullet;
};

class IndicatorTest : public HintsTest {
protected:
    // Gives 1 at the top of the track and 0 at the bottom, whatever the track's height, so text
    // and steps can share the same checks.
    float bulletShare(const Indicator& i) const {
        return i.bullet->getPositionY() / i.indicator->getContentSize().height;
    }
    // Drags to the end, jumps to the middle and drags back, checking the bullet at each stop. The
    // smallest offset is the start of the content and the largest is its end, so the bullet goes
    // down as the offset grows.
    void checkBothEnds(const Indicator& i) {
        ASSERT_NE(i.view, nullptr);
        ASSERT_NE(i.bullet, nullptr);
        ASSERT_LT(i.view->minContainerOffset().y, i.view->maxContainerOffset().y) << "long enough to scroll";
        EXPECT_FLOAT_EQ(i.view->getContentOffset().y, i.view->minContainerOffset().y) << "opens at the start";
        EXPECT_FLOAT_EQ(bulletShare(i), 1.f) << "start: the bullet at the top";
        EXPECT_FLOAT_EQ(i.bullet->getPositionX(), 0.5f * i.indicator->getContentSize().width);
        // A real drag upwards, far past the end, then the bounce brings it back to the end.
        const Vec2 mid = i.view->convertToWorldSpace(Vec2(0.5f * i.view->getViewSize().width, 20.f));
        // Each drag starts 20 above the lower edge and covers 0.6 of the window's height, then
        // waits for the movement to die out. Twelve tries are the limit, so a view that does not
        // move fails the check below instead of looping for ever.
        for (int k = 0; k < 12 && i.view->getContentOffset().y < i.view->maxContainerOffset().y; ++k) {
            rt->drag(mid, mid + Vec2(0.f, 0.6f * i.view->getViewSize().height), 0.3);
            rt->wait(3.0);
        }
        EXPECT_FLOAT_EQ(i.view->getContentOffset().y, i.view->maxContainerOffset().y) << "scrolled to the end";
        EXPECT_FLOAT_EQ(bulletShare(i), 0.f) << "end: the bullet at the bottom";
        // Half way: half way down.
        const engine::Vec2 o = i.view->getContentOffset();
        // Set by code and not by a finger: the bullet must follow the offset however it changes.
        // With offsets from -300 to 0 this would be -150, and the share 0.5.
        i.view->setContentOffset(
            Vec2(o.x, 0.5f * (i.view->minContainerOffset().y + i.view->maxContainerOffset().y)));
        EXPECT_NEAR(bulletShare(i), 0.5f, 1e-4f);
        // And back to the start with the finger.
        for (int k = 0; k < 12 && i.view->getContentOffset().y > i.view->minContainerOffset().y; ++k) {
            const Vec2 top = i.view->convertToWorldSpace(Vec2(0.5f * i.view->getViewSize().width,
                                                              i.view->getViewSize().height - 20.f));
            rt->drag(top, top - Vec2(0.f, 0.6f * i.view->getViewSize().height), 0.3);
            rt->wait(3.0);
        }
        EXPECT_FLOAT_EQ(bulletShare(i), 1.f) << "back at the start: the top again";
    }
};

TEST_F(IndicatorTest, LongTextRunsTheBulletFromTopToBottom) {
    start();
    LayerHint::mostrar(longText());
    auto* popup = static_cast<LayerHint*>(scene->getChildByTag(LayerHint::TAG_HINT));
    ASSERT_NE(popup, nullptr);
    rt->frames(30);  // the panel has bounced in
    EXPECT_FLOAT_EQ(popup->getPanel()->getPositionX(), 0.5f * win().width);
    checkBothEnds({popup->getScrollView(), popup->getIndicador(), popup->getBala()});
}

// Twelve rows overflow the window. The popup scrolls to its first row by itself when it opens, so
// the start can only be checked once that movement has ended.
TEST_F(IndicatorTest, LongStepListRunsTheBulletFromTopToBottom) {
    start();
    LayerHintSteps* popup = LayerHintSteps::mostrar(rows(12));
    ASSERT_NE(popup, nullptr);
    rt->frames(20);  // the animated scroll to the first row is over
    EXPECT_FLOAT_EQ(popup->getScrollView()->getContentOffset().x, 0.f);
    checkBothEnds({popup->getScrollView(), popup->getIndicador(), popup->getBala()});
}

// Both popups are open at once, which works because their tags differ. Content that needs no
// scrolling must leave the bullet at the full height of its track, the same place as the start of
// a long text.
TEST_F(HintsTest, ShortContentKeepsTheBulletAtTheTop) {
    start();
    LayerHint::mostrar("short");
    auto* text = static_cast<LayerHint*>(scene->getChildByTag(LayerHint::TAG_HINT));
    LayerHintSteps* steps = LayerHintSteps::mostrar(rows(1));
    rt->frames(20);
    for (auto [name, bullet, indicator] : {std::tuple<const char*, engine::Node*, engine::Node*>{
                                               "text", text->getBala(), text->getIndicador()},
                                           {"steps", steps->getBala(), steps->getIndicador()}}) {
        SCOPED_TRACE(name);
        EXPECT_FLOAT_EQ(bullet->getPositionY(), indicator->getContentSize().height);
    }
}

// Rows are stacked in equal bands with the first on top. Heights grow upwards, so with four rows
// the lower edges are at 3h, 2h, h and 0, in the order the rows were given.
TEST_F(HintsTest, StepRowsFillTheirBandsTopDown) {
    start();
    LayerHintSteps* popup = LayerHintSteps::mostrar(rows(4));
    ASSERT_NE(popup, nullptr);
    const float h = popup->getRowHeight();
    ASSERT_GT(h, 0.f);
    engine::Layer* c = popup->getContenedor();
    EXPECT_FLOAT_EQ(c->getContentSize().height, 4.f * h);
    EXPECT_FLOAT_EQ(c->getContentSize().width,
                    (1.f - 2.f * LayerHintSteps::kFrameMargin) * popup->getPanel()->getContentSize().width);
    // The scrolling window lies inside the panel's frame: no row is drawn over it or outside it.
    const engine::Rect panel = popup->getPanel()->getWorldBoundingBox();
    const engine::Rect view(popup->getScrollView()->convertToWorldSpace(Vec2(0.f, 0.f)),
                            popup->getScrollView()->getViewSize());
    EXPECT_GE(view.minX(), panel.minX());
    EXPECT_LE(view.maxX(), panel.maxX());
    EXPECT_GE(view.minY(), panel.minY());
    EXPECT_LE(view.maxY(), panel.maxY());
    ASSERT_EQ(c->getChildren().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        engine::Node* row = c->getChildren()[i];
        const engine::Rect box = row->getBoundingBox();
        EXPECT_FLOAT_EQ(box.minY(), (3.f - static_cast<float>(i)) * h);
        EXPECT_FLOAT_EQ(box.midX(), 0.5f * c->getContentSize().width);
    }
}

TEST_F(HintsTest, ClosingTheTextPanelFromItsOwnStopDoesNotLoop) {
    start();
    LayerHint::mostrar("a hint");
    rt->frames(1);
    LayerHint::ocultar(nullptr);  // HintPuzzle::HintStop hides the panel again from inside
    rt->frames(1);
    EXPECT_EQ(count("HintStop hint=on"), 1);
    EXPECT_EQ(childrenWithTag(LayerHint::TAG_HINT), 0u);
}

// Opens each popup at two window sizes and saves a picture of it. The pictures are not compared
// with anything: the test asks only that each one can be written and is larger than 1000 bytes.
// Setting the environment variable puts them in a folder of the caller's choice.
TEST_F(HintsTest, ScreenshotsAtTwoSizes) {
    const char* keep = std::getenv("QUANDRIX_HINT_SHOTS");
    const std::string dir = keep ? keep : game.root + "/shots";
    std::filesystem::create_directories(dir);
    for (auto [w, h] : {std::pair<int, int>{960, 640}, {1280, 720}}) {
        start(w, h);
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        const std::vector<std::pair<std::string, std::function<void()>>> shots = {
            {"gastar_pista", [] { LayerGastarPista::mostrar(); }},
            {"puedes_usar_pista", [] { LayerPuedesUsarPista::mostrar(nullptr); }},
            {"hint_ok", [] { LayerHintOk::mostrar(true); }},
            {"hint", [] { LayerHint::mostrar(longText()); }},
            {"hint_steps", [this] { LayerHintSteps::mostrar(rows(8)); }},
            {"hint_with_button", [] { LayerHintWithButton::mostrar(longText().substr(0, 160)); }},
        };
        for (const auto& [name, open] : shots) {
            SCOPED_TRACE(name + " " + size);
            open();
            rt->frames(40);
            const std::string path = dir + "/" + name + "_" + size + ".png";
            ASSERT_TRUE(rt->screenshot(path));
            EXPECT_GT(std::filesystem::file_size(path), 1000u);
            // Clears all six tags after every shot without looking up which popup was opened, so
            // no picture shows the one before it.
            for (int tag : {8252, 2242066, 8274, 1640, 19214, 123713}) scene->removeChildByTag(tag);
            rt->frames(1);
        }
        // The game has to be gone before start() launches it at the next size. Unlike the spending
        // test, this keeps the settings and data, as nothing here depends on the hint counter.
        rt.reset();
        PuzzleHooks::setCurrent(nullptr);
        platform::releaseGameApplication();
    }
}

}  // namespace
