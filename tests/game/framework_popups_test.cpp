// The popups through real scenes and real taps: the information box, the help board, the input
// blocker and the in-level tutorial box, on a small stand-in puzzle that records what reaches it.
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "source/app/game_application.h"
#include "source/app/placeholder_scene.h"
#include "source/framework/boton.h"
#include "source/framework/layer_base.h"
#include "source/framework/layer_block.h"
#include "source/framework/layer_help.h"
#include "source/framework/layer_info.h"
#include "source/framework/layer_tutorial.h"
#include "source/framework/puzzle_hooks.h"
#include "tests/game/game_test_support.h"
#include "tests/game/logging_puzzle.h"
#include "tests/game/running_game.h"

namespace {

using gametest::effects;
using gametest::runningScene;

using engine::Vec2;

// A puzzle as the popups see it: a full-screen layer that claims touches, and the hooks.
class TestPuzzle : public gametest::LoggingPuzzle<TestPuzzle> {
public:
    const char* typeName() const override { return "TestPuzzle"; }
    // The entry holds the state at the moment of the call: whether a board is still a child of the
    // running scene and how many effects have sounded. "board=on effects=1" thus means that only
    // the opening sound has played and the board has not been removed yet.
    void HelpClose(engine::Node*) override {
        engine::Scene* s = runningScene();
        note("HelpClose board=" + std::string(s && s->getChildByTag(LayerHelp::TAG_HELP) ? "on" : "off") +
             " effects=" + std::to_string(effects().size()));
    }
    // Closing the box is this hook's job, not the stop button's.
    // TutorialButtonsWithoutAPuzzleDoNothing relies on that: with no current hooks, a tap on stop
    // leaves the box up.
    void TutorialStop(engine::Node*) override {
        note("TutorialStop");
        LayerTutorial::ocultar(nullptr);
    }
    // A callback for buttons that are only measured or looked at, since createBoton takes a target
    // and one of its methods.
    void noop(engine::Node*) {}
};

class PopupsTest : public gametest::RunningGameTest {
protected:
    // Called by each test rather than from SetUp, so a test can choose its window size or do
    // something before the game is launched. It returns void because ASSERT_EQ can only be used in
    // such a function.
    void start(int width = 960, int height = 640) {
        launchGame(width, height);
        scene = engine::Scene::create();
        // The puzzle writes into the fixture's log through this pointer, so the tests read its
        // calls straight from log.
        puzzle = TestPuzzle::create(&log);
        scene->addChild(puzzle);
        engine::Director::getInstance()->replaceScene(scene);
        // The replacement takes effect in this frame. Without it the popups would still look for
        // their parent in the scene before this one.
        rt->frames(1);
        ASSERT_EQ(runningScene(), scene);
        // Drops whatever sounded during the launch, so that effects() lists only what the test
        // itself caused.
        engine::Audio::instance().recorder()->clearRecords();
    }
    // Counts whole entries, not prefixes: "HelpClose" alone would not match "HelpClose board=on
    // effects=1".
    int count(const std::string& entry) const {
        int n = 0;
        for (const auto& e : log) n += e == entry;
        return n;
    }
    // Counts direct children instead of asking getChildByTag, which gives back a single node and
    // would hide a second popup under the same tag.
    std::size_t childrenWithTag(int tag) const {
        std::size_t n = 0;
        for (engine::Node* c : scene->getChildren()) n += c->getTag() == tag;
        return n;
    }

    // Plain pointers to the scene and puzzle in use. A test that replaces the scene or removes the
    // puzzle has to set them again before it uses them or calls childrenWithTag.
    engine::Scene* scene = nullptr;
    TestPuzzle* puzzle = nullptr;
    std::vector<std::string> log;
};

// The three popups shown through mostrar, as a table.
struct Kind {
    // Compared with typeName(), so it must be spelled exactly like the class.
    const char* name;
    // The table gives tags and z orders as literal numbers, not through the classes' constants, so
    // a changed constant makes the test fail instead of passing along with it.
    int tag;
    int z;
    // The fill of the full-window layer as red, green, blue and alpha. An alpha of 0 leaves the
    // scene behind fully visible, 180 of 255 veils it.
    engine::Color4B backdrop;
    std::vector<std::string> openSounds;
    std::function<engine::Node*(const std::string&)> open;
    // Casts without a check, so it may only be given a node that the same row's open returned.
    std::function<engine::Label*(engine::Node*)> label;
    std::function<void()> close;
};

// The help row fetches its board by tag after mostrar, while the other two return the node that
// mostrar hands back.
std::vector<Kind> kinds() {
    return {
        {"LayerInfo", 12113, 10, {100, 100, 100, 180}, {"sounds/ui/info.mp3"},
         [](const std::string& t) -> engine::Node* { return LayerInfo::mostrar(t); },
         [](engine::Node* n) { return static_cast<LayerInfo*>(n)->getLabel(); }, [] { LayerInfo::ocultar(nullptr); }},
        {"LayerHelp", 1, 400, {0, 0, 0, 0}, {"sounds/ui/help.mp3"},
         [](const std::string& t) -> engine::Node* {
             LayerHelp::mostrar(t, nullptr);
             return runningScene()->getChildByTag(LayerHelp::TAG_HELP);
         },
         [](engine::Node* n) { return static_cast<LayerHelp*>(n)->getLabel(); }, [] { LayerHelp::ocultar(nullptr); }},
        {"LayerTutorial", 12613, 10, {100, 100, 100, 0}, {},
         [](const std::string& t) -> engine::Node* { return LayerTutorial::mostrar(t); },
         [](engine::Node* n) { return static_cast<LayerTutorial*>(n)->getLabel(); },
         [] { LayerTutorial::ocultar(nullptr); }},
    };
}

TEST_F(PopupsTest, OpeningTwiceKeepsTheFirstPopupAndItsText) {
    start();
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        // Each round starts with no recorded sounds, otherwise the effects of the previous row
        // would be compared with this row's openSounds.
        engine::Audio::instance().recorder()->clearRecords();
        engine::Node* first = k.open("first text");
        ASSERT_NE(first, nullptr);
        // For the help row this finds the first child with the tag, so it could hold even if a
        // second board had been added. The count on the next line is what rules that out.
        EXPECT_EQ(k.open("second text"), first);
        EXPECT_EQ(childrenWithTag(k.tag), 1u);
        EXPECT_STREQ(first->typeName(), k.name);
        EXPECT_EQ(first->getParent(), scene);
        EXPECT_EQ(first->getLocalZOrder(), k.z);
        const engine::Color4B fill = static_cast<engine::ColorLayer*>(first)->getFillColor();
        // Compared as vectors of int so that a failure prints all four channels as numbers.
        EXPECT_EQ(std::vector<int>({fill.r, fill.g, fill.b, fill.a}),
                  std::vector<int>({k.backdrop.r, k.backdrop.g, k.backdrop.b, k.backdrop.a}));
        EXPECT_EQ(first->getContentSize().width, win().width);
        EXPECT_EQ(first->getContentSize().height, win().height);
        ASSERT_NE(k.label(first), nullptr);
        EXPECT_EQ(k.label(first)->getString(), "first text");
        EXPECT_EQ(effects(), k.openSounds) << "the second mostrar plays nothing";
        k.close();
        // The help board needs 12 frames of 1/60 s to shrink away; one more leaves a margin, and
        // the same wait serves all three rows.
        rt->frames(13);
        EXPECT_EQ(childrenWithTag(k.tag), 0u);
    }
}

TEST_F(PopupsTest, PopupsBlockThePuzzleExceptTheTutorialBox) {
    start();
    struct Case {
        const char* name;
        std::function<void()> open;
        std::function<void()> close;
        // Whether a tap beside the popup's buttons is kept from the puzzle while the popup is up.
        bool blocks;
    };
    // LayerBlock is put into the scene by hand here, with a tag of the row's own choosing so that
    // close can find it again. Its lambdas capture this to reach scene.
    const Case cases[] = {
        {"info", [] { LayerInfo::mostrar("text"); }, [] { LayerInfo::ocultar(nullptr); }, true},
        {"help", [] { LayerHelp::mostrar("text", nullptr); }, [] { LayerHelp::ocultar(nullptr); }, true},
        {"tutorial", [] { LayerTutorial::mostrar("text"); }, [] { LayerTutorial::ocultar(nullptr); }, false},
        {"block",
         [this] { scene->addChild(LayerBlock::create(), 5, 1928); },
         [this] { scene->removeChildByTag(1928); }, true},
    };
    // Away from every popup's buttons, on the grey veil or the board.
    const Vec2 onPuzzle(120.f, 120.f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared once per row, not between the two taps, so the second count includes the first.
        log.clear();
        c.open();
        rt->frames(13);
        tap(onPuzzle);
        // Traced for two rows: "info" counts 0 here and 1 after closing, while "tutorial" counts 1
        // here because the tap passes through, and 2 after closing.
        EXPECT_EQ(count("touch"), c.blocks ? 0 : 1);
        c.close();
        rt->frames(13);
        tap(onPuzzle);
        EXPECT_EQ(count("touch"), c.blocks ? 1 : 2) << "once closed, the puzzle hears taps again";
    }
}

TEST_F(PopupsTest, ButtonsThatCloseTheirOwnPopup) {
    start();
    struct Case {
        const char* name;
        std::function<Boton*()> open;  // shows the popup, returns the button to tap
        int tag;
        // False only for the next button, which tells the puzzle and leaves the box where it is.
        bool gone;
        // The complete log expected after the tap. As the whole vector is compared, a stray
        // "touch" would fail the row too, which shows that the button keeps its tap from the
        // puzzle.
        std::vector<std::string> logged;
        std::vector<std::string> sounds;
    };
    // In the help row, mostrar plays the first effect, the tap calls HelpClose with that one
    // counted, and the closing sound comes second. Hence effects=1 in the log but two sounds in
    // the list.
    const Case cases[] = {
        {"info close", [] { return LayerInfo::mostrar("text")->getCloseButton(); }, 12113, true, {},
         {"sounds/ui/info.mp3", "sounds/ui/popup_close.mp3"}},
        {"help close",
         [] {
             LayerHelp::mostrar("text", nullptr);
             return static_cast<LayerHelp*>(runningScene()->getChildByTag(1))->getCloseButton();
         },
         1, true, {"HelpClose board=on effects=1"}, {"sounds/ui/help.mp3", "sounds/ui/popup_close.mp3"}},
        {"tutorial stop", [] { return LayerTutorial::mostrar("text")->getStopButton(); }, 12613, true,
         {"TutorialStop"}, {}},
        {"tutorial next", [] { return LayerTutorial::mostrar("text")->getNextButton(); }, 12613, false,
         {"TutorialNext"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        engine::Audio::instance().recorder()->clearRecords();
        Boton* button = c.open();
        ASSERT_NE(button, nullptr);
        rt->frames(13);  // the board has grown
        tap(button);     // the button may be gone from here on: not touched again
        rt->frames(13);  // the board has shrunk
        EXPECT_EQ(childrenWithTag(c.tag), c.gone ? 0u : 1u);
        EXPECT_EQ(log, c.logged);
        EXPECT_EQ(effects(), c.sounds);
        // Takes away the box that the "tutorial next" row leaves open. After the other rows
        // nothing is shown and the call does nothing.
        LayerTutorial::ocultar(nullptr);
        rt->frames(1);
    }
}

TEST_F(PopupsTest, TutorialButtonsWithoutAPuzzleDoNothing) {
    start();
    LayerTutorial* box = LayerTutorial::mostrar("text");
    ASSERT_NE(box, nullptr);
    // Only the hooks are disconnected; the puzzle layer stays in the scene and still hears
    // touches. The empty log below therefore also shows that neither tap fell through the buttons.
    PuzzleHooks::setCurrent(nullptr);
    tap(box->getNextButton());
    tap(box->getStopButton());
    EXPECT_TRUE(log.empty());
    // The box outlives the tap on stop because nobody is there to answer it with ocultar.
    EXPECT_EQ(childrenWithTag(LayerTutorial::TAG_TUTORIAL), 1u);
}

TEST_F(PopupsTest, HelpBoardGrowsClosesTellsThePuzzleFirstAndPulsesTheButton) {
    start();
    const engine::Size w = win();
    Boton* helpButton = Boton::createBoton(puzzle, &TestPuzzle::noop, "ui/help.png");
    ASSERT_NE(helpButton, nullptr);
    // Placed well off the centre, so that the board's starting point at the button and its final
    // point in the middle of the window cannot be confused.
    helpButton->setPosition(0.2f * w.width, 0.9f * w.height);
    puzzle->addChild(helpButton, 31);

    LayerHelp::mostrar("Help text", helpButton);
    auto* board = static_cast<LayerHelp*>(scene->getChildByTag(LayerHelp::TAG_HELP));
    ASSERT_NE(board, nullptr);
    engine::NineSliceSprite* pizarra = board->getPizarra();
    ASSERT_NE(pizarra, nullptr);
    // No frame has run since mostrar, so this is the starting state: scale 0 at the position of
    // the button that was passed in.
    EXPECT_EQ(pizarra->getScale(), 0.f);
    EXPECT_FLOAT_EQ(pizarra->getPositionX(), 0.2f * w.width);
    EXPECT_FLOAT_EQ(pizarra->getPositionY(), 0.9f * w.height);
    EXPECT_FLOAT_EQ(pizarra->getContentSize().width, 0.95f * w.width);
    EXPECT_FLOAT_EQ(pizarra->getContentSize().height, 0.95f * w.height);
    // Growth takes 0.2 s, which is 12 frames at 1/60 s. After 11 it must be nearly done but below
    // 1, and the single frame that follows completes both scale and move.
    rt->frames(11);
    EXPECT_GT(pizarra->getScale(), 0.5f);
    EXPECT_LT(pizarra->getScale(), 1.f);
    rt->frames(1);
    EXPECT_EQ(pizarra->getScale(), 1.f);
    EXPECT_FLOAT_EQ(pizarra->getPositionX(), 0.5f * w.width);
    EXPECT_FLOAT_EQ(pizarra->getPositionY(), 0.5f * w.height);
    EXPECT_EQ(effects(), std::vector<std::string>({"sounds/ui/help.mp3"}));

    tap(board->getCloseButton());
    // The puzzle heard it while the board was still there, before the closing sound.
    EXPECT_EQ(log, std::vector<std::string>({"HelpClose board=on effects=1"}));
    EXPECT_EQ(effects(), std::vector<std::string>({"sounds/ui/help.mp3", "sounds/ui/popup_close.mp3"}));
    EXPECT_TRUE(board->isClosing());
    // A second close while it shrinks changes nothing.
    LayerHelp::ocultar(nullptr);
    // The log and the effects still have the sizes they had after the first close, so neither
    // HelpClose nor the closing sound was repeated.
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(effects().size(), 2u);

    // The shrink advanced in the frame of the tap already: 12 frames of 1/60 s in all.
    rt->frames(10);
    ASSERT_EQ(scene->getChildByTag(LayerHelp::TAG_HELP), board) << "still shrinking";
    // Opening scales the pizarra inside the layer, whereas closing scales the layer itself, so the
    // shrink is read from board and not from pizarra.
    EXPECT_GT(board->getScale(), 0.f);
    // The pulse waits for the board to be gone; until then the button keeps its normal size.
    EXPECT_FLOAT_EQ(helpButton->getScale(), 1.f);
    rt->frames(1);
    EXPECT_EQ(scene->getChildByTag(LayerHelp::TAG_HELP), nullptr) << "gone after 0.2 s";
    // The pulse is 6 frames up to 1.3 and 6 frames back to 1, or 0.1 s each way.
    rt->frames(6);
    EXPECT_NEAR(helpButton->getScale(), 1.3f, 1e-4);
    rt->frames(6);
    EXPECT_NEAR(helpButton->getScale(), 1.f, 1e-4);
    // With the board removed, a tap away from the button reaches the puzzle again.
    tap(Vec2(120.f, 120.f));
    EXPECT_EQ(count("touch"), 1);
}

TEST_F(PopupsTest, HelpShrinkingWhileTheSceneChangesLeavesTheNewSceneAlone) {
    start();
    LayerHelp::mostrar("text", nullptr);
    rt->frames(13);
    LayerHelp::ocultar(nullptr);
    engine::Scene* next = engine::Scene::create();
    engine::Node* taggedOne = engine::Node::create();
    // A bystander under the board's own tag. If the end of the shrink looked up that tag in
    // whichever scene is running, it would remove this node instead of the old board.
    next->addChild(taggedOne, 0, LayerHelp::TAG_HELP);
    engine::Director::getInstance()->replaceSceneWithFade(next, 0.5f);
    // 40 frames are about 0.67 s, longer than both the 0.5 s fade and the 0.2 s shrink, so both
    // are over when the new scene is checked.
    rt->frames(40);
    ASSERT_EQ(runningScene(), next);
    EXPECT_EQ(next->getChildByTag(LayerHelp::TAG_HELP), taggedOne);
}

TEST_F(PopupsTest, LongHelpTextStartsAtItsFirstLineAndScrolls) {
    start();
    std::string text;
    for (const char* key : {"HELP_GOAT", "HELP_CANIBAL", "HELP_BRIDGE", "HELP_DISKS", "HELP_ELEVATORS"})
        text += LanguageManager::getInstance()->getStringForKey(key) + "\n\n";
    // A key left in the text in place of its translation would still contain "HELP_", and the
    // length checks below would then be about the wrong text.
    ASSERT_EQ(text.find("HELP_"), std::string::npos) << "the English texts are there";
    LayerHelp::mostrar(text, nullptr);
    rt->frames(13);
    auto* board = static_cast<LayerHelp*>(scene->getChildByTag(LayerHelp::TAG_HELP));
    ASSERT_NE(board, nullptr);
    engine::ScrollView* view = board->getScrollView();
    engine::Label* label = board->getLabel();
    ASSERT_TRUE(view && label);
    const engine::Size w = win();
    EXPECT_FLOAT_EQ(view->getViewSize().width, 0.85f * w.width);
    EXPECT_FLOAT_EQ(view->getViewSize().height, 0.85f * w.height);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 0.8f * w.width);
    // A precondition for the rest: a label that fits into the view would have nothing to scroll.
    ASSERT_GT(label->getContentSize().height, view->getViewSize().height) << "long enough to scroll";
    // With y pointing up, the first line is at the label's full height. Both tops are converted to
    // world coordinates because label and view have different parents.
    const float labelTop = label->convertToWorldSpace(Vec2(0.f, label->getContentSize().height)).y;
    const float viewTop = view->convertToWorldSpace(Vec2(0.f, view->getViewSize().height)).y;
    EXPECT_NEAR(labelTop, viewTop, 0.01f);
    // A drag upwards brings later lines in.
    rt->drag(Vec2(0.5f * w.width, 200.f), Vec2(0.5f * w.width, 400.f), 0.3);
    // One second for the scrolling to come to rest before the position is read.
    rt->frames(60);
    // The finger moves 200 units up, and the label's top must end more than 100 above the view's.
    // The margin leaves room for how the view follows the drag.
    EXPECT_GT(label->convertToWorldSpace(Vec2(0.f, label->getContentSize().height)).y, viewTop + 100.f);
    EXPECT_EQ(count("touch"), 0);
}

TEST_F(PopupsTest, MenuGoesToTheSelectorOfTheLevelKind) {
    struct Case {
        TipoNivel kind;
        bool installed;
        const char* expected;
    };
    // The order matters: nothing in the loop takes installed selectors out again, so the rows that
    // expect the built-in scenes must come before those that install their own.
    const Case cases[] = {
        {LOGICA, false, "Levels"},
        {ELIXIR, false, "Levelsv2"},
        {ELIXIR, true, "InstalledMap"},
        {LOGICA, true, "InstalledSelector"},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Both selectors are installed whichever kind the row tests, so a mix-up of the two kinds
        // shows as the wrong scene name.
        if (c.installed) {
            LevelSelectors::setLogicSelector([] { return PlaceholderScene::create("InstalledSelector", {0, 0, 0, 255}); });
            LevelSelectors::setElixirMap([] { return PlaceholderScene::create("InstalledMap", {0, 0, 0, 255}); });
        }
        LayerInfo* info = LayerInfo::mostrar("where to?");
        ASSERT_NE(info, nullptr);
        info->setTipoNivel(c.kind);
        Boton* menu = Boton::createBoton(info, &LayerBase::Menu, "ui/levels/menu.png");
        info->setBoton(menu);
        rt->frames(1);
        // The list of scene changes grows over the whole test, replacements at the end of each
        // round included, so only the growth since this point is compared.
        const std::size_t before = engine::Director::getInstance()->sceneChanges().size();
        tap(menu);
        // 35 frames outlast the 0.5 s fade, which takes 30.
        rt->frames(35);
        const auto& changes = engine::Director::getInstance()->sceneChanges();
        ASSERT_EQ(changes.size(), before + 1);
        EXPECT_EQ(changes.back().to, c.expected);
        EXPECT_FLOAT_EQ(changes.back().fadeSeconds, 0.5f);
        // Back to a puzzle for the next case.
        scene = engine::Scene::create();
        // The old scene has been replaced, so both fixture pointers are renewed before the next
        // row opens its popup.
        puzzle = TestPuzzle::create(&log);
        scene->addChild(puzzle);
        engine::Director::getInstance()->replaceScene(scene);
        rt->frames(1);
    }
}

TEST_F(PopupsTest, ReloadReachesThePuzzleBuiltLast) {
    start();
    LayerInfo* info = LayerInfo::mostrar("again?");
    ASSERT_NE(info, nullptr);
    Boton* reload = Boton::createBoton(info, &LayerBase::Reload, "ui/levels/reload.png");
    info->setBoton(reload);
    rt->frames(1);

    // A rebuilt puzzle is made before the old one goes: the old one must not clear it.
    std::vector<std::string> newLog;
    // The RefPtr is what keeps this puzzle alive, as it is not added to a scene. Its own log tells
    // which of the two puzzles received Retry.
    engine::RefPtr<TestPuzzle> rebuilt = TestPuzzle::create(&newLog);
    puzzle->removeFromParent();
    puzzle = nullptr;
    rt->frames(1);  // the old puzzle is freed here
    EXPECT_EQ(PuzzleHooks::current(), rebuilt.get());
    tap(reload);
    EXPECT_EQ(newLog, std::vector<std::string>({"Retry"}));
    EXPECT_TRUE(log.empty());

    rebuilt.reset();  // gone: nothing is current, and Reload does nothing
    EXPECT_EQ(PuzzleHooks::current(), nullptr);
    // The information box is still up, so the same button is tapped again, now with nobody to pass
    // the call to.
    tap(reload);
    EXPECT_EQ(newLog.size(), 1u);
}

TEST_F(PopupsTest, OcultarWithNothingShownDoesNothing) {
    start();
    // A node of another class under the information box's tag is not taken for it.
    engine::Node* other = engine::Node::create();
    scene->addChild(other, 0, LayerInfo::TAG_INFO);
    const std::size_t children = scene->getChildrenCount();
    // ocultar has to look at the class as well as the tag, otherwise it would close this plain
    // node as if it were the information box.
    LayerInfo::ocultar(nullptr);
    LayerHelp::ocultar(nullptr);
    LayerTutorial::ocultar(nullptr);
    rt->frames(13);
    EXPECT_EQ(scene->getChildrenCount(), children);
    EXPECT_EQ(scene->getChildByTag(LayerInfo::TAG_INFO), other);
    EXPECT_EQ(LayerInfo::mostrar("text"), nullptr) << "the tag is taken";
    EXPECT_TRUE(effects().empty());
    EXPECT_TRUE(log.empty()) << "no HelpClose without a board";
}

TEST_F(PopupsTest, NoRunningSceneOrAFailedCreateShowsNothing) {
    // No runtime: the director has no scene at all.
    engine::Director::reset();
    ASSERT_EQ(runningScene(), nullptr);
    EXPECT_EQ(LayerInfo::mostrar("text"), nullptr);
    LayerHelp::mostrar("text", nullptr);
    EXPECT_EQ(LayerTutorial::mostrar("text"), nullptr);
    LayerInfo::ocultar(nullptr);
    LayerHelp::ocultar(nullptr);
    LayerTutorial::ocultar(nullptr);
    // Starts the director afresh before start() launches a game for the second half of the test.
    engine::Director::reset();

    start();
    // The switch is static on LayerBase, so it makes the creation of all three popups fail. Each
    // entry point must then give back null and add nothing to the scene.
    LayerBase::setInitFailureForTesting(true);
    const std::size_t children = scene->getChildrenCount();
    EXPECT_EQ(LayerInfo::create(), nullptr);
    EXPECT_EQ(LayerInfo::initLayer("text"), nullptr);
    EXPECT_EQ(LayerInfo::mostrar("text"), nullptr);
    EXPECT_EQ(LayerHelp::initLayer("text", nullptr), nullptr);
    LayerHelp::mostrar("text", nullptr);
    EXPECT_EQ(LayerTutorial::initLayer("text"), nullptr);
    EXPECT_EQ(LayerTutorial::mostrar("text"), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), children);
    EXPECT_TRUE(effects().empty());
    // The checks since the switch was set are EXPECTs, which carry on after a failure, so this
    // line is still reached and the setting does not spill over into later tests.
    LayerBase::setInitFailureForTesting(false);
    EXPECT_NE(LayerInfo::mostrar("text"), nullptr);
}

TEST_F(PopupsTest, PicturesAndButtonsOnThePanels) {
    start();
    LayerInfo* info = LayerInfo::mostrar("text");
    ASSERT_NE(info, nullptr);
    engine::Sprite* canvas = info->getCanvas();
    const engine::Size cs = canvas->getContentSize();
    EXPECT_FLOAT_EQ(canvas->getPositionX(), 0.5f * win().width);
    EXPECT_FLOAT_EQ(canvas->getPositionY(), 0.5f * win().height);
    // The parts of the box are children of the canvas, so their positions are fractions of its
    // size and not of the window's.
    EXPECT_FLOAT_EQ(info->getCloseButton()->getPositionX(), 0.05f * cs.width);
    EXPECT_FLOAT_EQ(info->getCloseButton()->getPositionY(), cs.height);
    EXPECT_FLOAT_EQ(info->getCloseButton()->getScale(), 0.5f);
    EXPECT_FLOAT_EQ(info->getLabel()->getPositionY(), 0.6f * cs.height);
    EXPECT_EQ(info->getLabel()->getOverflow(), engine::LabelOverflow::Shrink);
    EXPECT_EQ(info->getLabel()->getOutlineWidth(), 2);

    engine::Sprite* picture = engine::Sprite::create("ui/levels/panel.png");
    const engine::Size ps = picture->getContentSize();
    info->setSprite(picture);
    EXPECT_EQ(picture->getParent(), canvas);
    // The smaller of the two factors keeps the picture within 35 % of the canvas width and 45 % of
    // its height. With a 400x300 canvas and a 200x100 picture they are 0.7 and 1.35, so 0.7 is
    // used.
    EXPECT_FLOAT_EQ(picture->getScale(), std::min(0.35f * cs.width / ps.width, 0.45f * cs.height / ps.height));
    EXPECT_FLOAT_EQ(picture->getPositionY(), 0.35f * cs.height);

    Boton* a = Boton::createBoton(puzzle, &TestPuzzle::noop, "ui/ok.png");
    Boton* b = Boton::createBoton(puzzle, &TestPuzzle::noop, "ui/close.png");
    info->set2Boton(a, b);
    EXPECT_FLOAT_EQ(a->getPositionX(), 0.25f * cs.width);
    EXPECT_FLOAT_EQ(b->getPositionX(), 0.75f * cs.width);
    EXPECT_FLOAT_EQ(b->getPositionY(), 0.4f * cs.height);

    LayerTutorial* box = LayerTutorial::mostrar("step");
    ASSERT_NE(box, nullptr);
    engine::Sprite* panel = box->getCanvas();
    const engine::Size ts = panel->getContentSize();
    // At the bottom, the two buttons either side of it at its height.
    const engine::Rect pr = panel->getBoundingBox();
    EXPECT_FLOAT_EQ(pr.minY(), LayerTutorial::BOTTOM_GAP);
    // The panel may be lower than its band but not higher; the 0.01 only absorbs rounding.
    EXPECT_LE(pr.size.height, LayerTutorial::BAND_HEIGHT * win().height + 0.01f);
    EXPECT_FLOAT_EQ(box->getNextButton()->getPositionY(), panel->getPositionY());
    // The next button is to the right of the panel and stop to the left, with the gap measured
    // between edges, so it holds whatever size the buttons are.
    EXPECT_FLOAT_EQ(box->getNextButton()->getBoundingBox().minX(), pr.maxX() + LayerTutorial::BUTTON_GAP);
    EXPECT_FLOAT_EQ(box->getStopButton()->getBoundingBox().maxX(), pr.minX() - LayerTutorial::BUTTON_GAP);
    EXPECT_EQ(box->getLabel()->getOutlineWidth(), 0);
    box->setTexto("later");
    EXPECT_EQ(box->getLabel()->getString(), "step") << "a built label keeps its text";
    // The same image file as the information box's picture, so ps gives the size of this one as
    // well.
    engine::Sprite* drawing = engine::Sprite::create("ui/levels/panel.png");
    box->setSprite(drawing);
    EXPECT_FLOAT_EQ(drawing->getScale(), std::min(ps.width / ts.width * 0.35f, ps.height / ts.height * 0.35f));
    EXPECT_FLOAT_EQ(drawing->getPositionY(), 0.3f * ts.height);
}

// Headless pictures of the three popups at two window shapes; QUANDRIX_POPUP_SHOTS keeps them.
class PopupShots : public PopupsTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(PopupShots, PanelsFitTheWindow) {
    const auto [width, height] = GetParam();
    start(width, height);
    const char* keep = std::getenv("QUANDRIX_POPUP_SHOTS");
    // Without the variable the pictures go into the game's own root folder. The window size is
    // part of the name, as in "info-960x640.png", so the two shapes do not overwrite each other.
    const std::string dir = keep ? keep : game.root;
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const engine::Rect window(0.f, 0.f, win().width, win().height);
    const auto inside = gametest::insideWindow;

    LayerInfo* info = LayerInfo::mostrar(LanguageManager::getInstance()->getStringForKey("HELP_GOAT"));
    ASSERT_NE(info, nullptr);
    info->setSprite(engine::Sprite::create("ui/levels/items/3.png"));
    info->setBoton(Boton::createBoton(info, &LayerBase::Menu, "ui/ok.png"));
    rt->frames(2);
    EXPECT_TRUE(inside(info->getCanvas()));
    ASSERT_TRUE(rt->screenshot(dir + "/info-" + size + ".png"));
    LayerInfo::ocultar(nullptr);

    std::string text;
    for (const char* key : {"HELP_GOAT", "HELP_CANIBAL", "HELP_BRIDGE", "HELP_DISKS"})
        text += LanguageManager::getInstance()->getStringForKey(key) + "\n\n";
    LayerHelp::mostrar(text, nullptr);
    // The board must be fully grown first, because at a smaller scale it would fit inside the
    // window without proving anything.
    rt->frames(13);
    auto* board = static_cast<LayerHelp*>(scene->getChildByTag(LayerHelp::TAG_HELP));
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(inside(board->getPizarra()));
    // The close button sits in the board's corner, all of it on the board and on the screen.
    EXPECT_TRUE(inside(board->getCloseButton()));
    // Tests a point half a unit inside the button's top-right corner, since a point exactly on the
    // edge could fall either way through rounding.
    EXPECT_TRUE(board->getPizarra()->getWorldBoundingBox().containsPoint(
        engine::Vec2(board->getCloseButton()->getWorldBoundingBox().maxX() - 0.5f,
                     board->getCloseButton()->getWorldBoundingBox().maxY() - 0.5f)));
    ASSERT_TRUE(rt->screenshot(dir + "/help-" + size + ".png"));
    LayerHelp::ocultar(nullptr);
    rt->frames(13);

    LayerTutorial* box = LayerTutorial::mostrar(LanguageManager::getInstance()->getStringForKey("HELP_SANDCLOCK"));
    ASSERT_NE(box, nullptr);
    rt->frames(2);
    EXPECT_TRUE(inside(box->getCanvas()));
    EXPECT_TRUE(inside(box->getNextButton()));
    EXPECT_TRUE(inside(box->getStopButton()));
    ASSERT_TRUE(rt->screenshot(dir + "/tutorial-" + size + ".png"));
}

// The aspect ratios are 3:2 and 16:9.
INSTANTIATE_TEST_SUITE_P(Sizes, PopupShots, ::testing::Values(std::make_pair(960, 640), std::make_pair(1280, 720)));

// The parameter is the window's width and height, passed on to start().
class HelpBoardShapes : public PopupsTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

// Clipped at the top edge once, the more the wider the window: the close button stays whole.
TEST_P(HelpBoardShapes, TheCloseButtonIsWholeOnTheBoardAndTheScreen) {
    const auto [width, height] = GetParam();
    start(width, height);
    LayerHelp::mostrar(LanguageManager::getInstance()->getStringForKey("HELP_DISKS"), nullptr);
    rt->frames(13);
    auto* board = static_cast<LayerHelp*>(scene->getChildByTag(LayerHelp::TAG_HELP));
    ASSERT_NE(board, nullptr);
    const engine::Rect close = board->getCloseButton()->getWorldBoundingBox();
    EXPECT_TRUE(gametest::insideWindow(board->getCloseButton()));
    const engine::Rect pizarra = board->getPizarra()->getWorldBoundingBox();
    // Half a unit of tolerance, for rounding in the conversion to world coordinates.
    EXPECT_LE(close.maxX(), pizarra.maxX() + 0.5f);
    EXPECT_LE(close.maxY(), pizarra.maxY() + 0.5f);
    EXPECT_GT(close.midX(), pizarra.midX()) << "in the top-right corner";
    EXPECT_GT(close.midY(), pizarra.midY());
    // Being visible is not enough: the tap shows that the button can also be hit at each of these
    // window shapes.
    tap(board->getCloseButton());
    EXPECT_TRUE(board->isClosing());
}

// The shapes run from 4:3 at 1024x768 to about 2.17:1 at 2340x1080.
INSTANTIATE_TEST_SUITE_P(Shapes, HelpBoardShapes,
                         ::testing::Values(std::make_pair(960, 640), std::make_pair(1136, 640), std::make_pair(1280, 720),
                                           std::make_pair(2340, 1080), std::make_pair(1024, 768)));

}  // namespace
