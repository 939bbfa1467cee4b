// The level gates through real scenes and real taps: the missing-elixirs gate, the previous-level
// gate and the level-unlocked celebration, over a stand-in screen that records the touches that
// reach it, with the real built content and a real settings store.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/label.h"
#include "engine/scene.h"
#include "source/app/game_application.h"
#include "source/app/logic_sql_helper.h"
#include "source/app/placeholder_scene.h"
#include "source/framework/layer_base.h"
#include "source/framework/layer_info.h"
#include "source/framework/puzzle_hooks.h"
#include "source/menus/layer_desbloqueado_nivel.h"
#include "source/menus/layer_explicar_items.h"
#include "source/menus/layer_necesitas_items.h"
#include "source/menus/layer_necesitas_superar.h"
#include "tests/game/game_test_support.h"
#include "tests/game/running_game.h"

namespace {

using gametest::effects;
using gametest::runningScene;

using engine::Vec2;

// The selector underneath: a full-screen layer that counts the touches it gets.
class Underlay : public engine::Layer {
public:
    // The new layer goes to the autorelease pool before it is returned, so a caller adds it to a
    // scene at once, as start() does, and doesn't keep the bare pointer across frames.
    static Underlay* create() {
        auto* u = new Underlay();
        u->init();
        u->setTouchEnabled(true);
        u->autorelease();
        return u;
    }
    const char* typeName() const override { return "Underlay"; }
    // Returning true claims the touch. Counting happens when the touch begins, so one tap adds
    // one, however it ends.
    bool onTouchBegan(engine::Touch*) override {
        ++touches;
        return true;
    }
    int touches = 0;
};

class GatesTest : public gametest::RunningGameTest {
protected:
    // Replaces the scene the game launched with by a bare one holding only the counting layer. The
    // frame lets the replacement take effect before the check, and the recorder is cleared last,
    // so a test's first look at effects() holds nothing from the launch. It returns void because
    // ASSERT_EQ can only be used in a void function.
    void start(int width = 960, int height = 640) {
        launchGame(width, height);
        scene = engine::Scene::create();
        under = Underlay::create();
        scene->addChild(under);
        engine::Director::getInstance()->replaceScene(scene);
        rt->frames(1);
        ASSERT_EQ(runningScene(), scene);
        engine::Audio::instance().recorder()->clearRecords();
    }
    /// A point of the screen covered by no panel: the lower-left corner.
    void tapCorner() {
        // The gates' panels take 0.7 of the window and come to rest at its middle, while this
        // point is 3% in from two edges: (28.8, 19.2) in a 960 by 640 window.
        rt->tap(Vec2(0.03f * win().width, 0.03f * win().height));
        rt->frames(1);
    }
    static LogicSQLHelper* store() { return LogicSQLHelper::getInstance(); }

    // Both are plain pointers set by start(), and go stale once another scene replaces this one. A
    // test that leaves the scene must set them again before using tapCorner() with under->touches.
    engine::Scene* scene = nullptr;
    Underlay* under = nullptr;
};

TEST_F(GatesTest, MissingElixirsGateShowsWhatIsOwnedAgainstTheRequirement) {
    struct Case {
        int level;
        int earned;
        // Share of the requirement that is owned, capped at 100: 3 of 12 gives 25 and 30 of 75
        // gives 40, while 40 of 12 stays at 100 instead of 333.
        float percent;
        const char* count;
        // The padlock goes away as soon as the requirement is met exactly, which the 6/6 row pins
        // down.
        bool lock;
    };
    // Level 3 needs 12 elixirs, level 2 needs 6, level 14 needs 75.
    const Case cases[] = {
        {3, 0, 0.f, "0/12", true},
        {3, 3, 25.f, "3/12", true},
        {14, 30, 40.f, "30/75", true},
        {2, 6, 100.f, "6/6 Completed!", false},
        {3, 40, 100.f, "40/12 Completed!", false},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // The store only offers an addition, so the difference is added to reach the row's total.
        // Going from 30 to 6 adds -24, which means the order of the rows does not matter.
        store()->addElixiresUsuario(c.earned - store()->getElixiresGanados());
        // Cleared in each row because the check below wants exactly one sound, the one made by
        // opening this gate.
        engine::Audio::instance().recorder()->clearRecords();
        LayerNecesitasItems* gate = LayerNecesitasItems::mostrar(c.level);
        ASSERT_NE(gate, nullptr);
        EXPECT_EQ(runningScene()->getChildByTag(LayerNecesitasItems::TAG), gate);
        EXPECT_EQ(gate->getLocalZOrder(), 0);
        EXPECT_EQ(effects(), std::vector<std::string>{"sounds/ui/info.mp3"});
        ASSERT_NE(gate->getTitle(), nullptr);
        EXPECT_EQ(gate->getTitle()->getString(), "Level " + std::to_string(c.level));
        ASSERT_NE(gate->getBar(), nullptr);
        EXPECT_FLOAT_EQ(gate->getBar()->getPercentage(), c.percent);
        ASSERT_NE(gate->getCount(), nullptr);
        EXPECT_EQ(gate->getCount()->getString(), c.count);
        ASSERT_NE(gate->getIcon(), nullptr);
        EXPECT_EQ(gate->getLock() != nullptr, c.lock);
        // It only reads the store.
        EXPECT_EQ(store()->getElixiresGanados(), c.earned);
        // A second request gets the open gate, drawn for its own level.
        EXPECT_EQ(LayerNecesitasItems::mostrar(c.level + 1), gate);
        // The open gate was asked for again with the next level, yet it keeps the level it was
        // built for: asking for 4 while 3 is open still reports 3.
        EXPECT_EQ(gate->getNivel(), c.level);
        // Needed before the next row: while a gate is open mostrar hands back that same one, and
        // the next level would never be drawn.
        LayerNecesitasItems::ocultar(nullptr);
        EXPECT_EQ(runningScene()->getChildByTag(LayerNecesitasItems::TAG), nullptr);
    }
}

TEST_F(GatesTest, BothGatesSlideInFromTheLeft) {
    start();
    LayerNecesitasItems* items = LayerNecesitasItems::mostrar(3);
    LayerNecesitasSuperar* superar = LayerNecesitasSuperar::mostrar();
    ASSERT_NE(items, nullptr);
    ASSERT_NE(superar, nullptr);
    // The cast to the base node gives both entries of the list one type, so a single loop can
    // check the two panels.
    for (engine::Node* panel : {static_cast<engine::Node*>(items->getPanel()),
                                static_cast<engine::Node*>(superar->getPanel())}) {
        ASSERT_NE(panel, nullptr);
        // Read before any frame has run, so this is the start of the slide: half a window to the
        // left of the left edge, or -480 when the window is 960 wide.
        EXPECT_FLOAT_EQ(panel->getPositionX(), -0.5f * win().width);
        EXPECT_FLOAT_EQ(panel->getContentSize().width, 0.7f * win().width);
        EXPECT_FLOAT_EQ(panel->getContentSize().height, 0.7f * win().height);
    }
    EXPECT_EQ(items->getPanel()->getTag(), 10);
    EXPECT_EQ(superar->getPanel()->getTag(), 11);
    // Ten frames catch the panel on its way and thirty in all find it at rest. Only bounds are
    // checked in between, so the easing may change, but the slide must last longer than 10 frames
    // and no longer than 30.
    rt->frames(10);
    EXPECT_GT(items->getPanel()->getPositionX(), -0.5f * win().width);
    EXPECT_LT(items->getPanel()->getPositionX(), 0.5f * win().width);
    rt->frames(20);
    for (engine::Node* panel : {static_cast<engine::Node*>(items->getPanel()),
                                static_cast<engine::Node*>(superar->getPanel())}) {
        EXPECT_FLOAT_EQ(panel->getPositionX(), 0.5f * win().width);
        EXPECT_FLOAT_EQ(panel->getPositionY(), 0.5f * win().height);
    }
}

// Both gates get the same corner tap, away from their panels. The counter of the layer below tells
// whether the gate let it through.
TEST_F(GatesTest, OnlyTheMissingElixirsGateBlocksTheScreenBelow) {
    start();
    LayerNecesitasSuperar* superar = LayerNecesitasSuperar::mostrar();
    ASSERT_NE(superar, nullptr);
    EXPECT_EQ(effects(), std::vector<std::string>{"sounds/ui/info.mp3"});
    ASSERT_NE(superar->getLabel(), nullptr);
    EXPECT_EQ(superar->getLabel()->getString(), "Solve the previous level first!");
    // Gives the panel time to slide in, so that the later tap on its close button finds the button
    // in place.
    rt->frames(25);
    tapCorner();
    EXPECT_EQ(under->touches, 1);
    // Its close control works on the touch's end and plays the closing sound.
    engine::Audio::instance().recorder()->clearRecords();
    tap(superar->getCloseButton());
    EXPECT_EQ(runningScene()->getChildByTag(LayerNecesitasSuperar::TAG), nullptr);
    EXPECT_EQ(effects(), std::vector<std::string>{"sounds/ui/popup_close.mp3"});

    LayerNecesitasItems* items = LayerNecesitasItems::mostrar(3);
    ASSERT_NE(items, nullptr);
    rt->frames(25);
    tapCorner();
    // Still 1: the gate took this tap although it landed outside the panel.
    EXPECT_EQ(under->touches, 1);
    engine::Audio::instance().recorder()->clearRecords();
    tap(items->getCloseButton());
    EXPECT_EQ(runningScene()->getChildByTag(LayerNecesitasItems::TAG), nullptr);
    EXPECT_EQ(effects(), std::vector<std::string>{"sounds/ui/popup_close.mp3"});
    tapCorner();
    // The same tap counts again once the gate is gone, which shows that the gate, and not a deaf
    // layer below, held the count at 1.
    EXPECT_EQ(under->touches, 2);

    // Closing with nothing open plays nothing.
    engine::Audio::instance().recorder()->clearRecords();
    LayerNecesitasItems::ocultar(nullptr);
    LayerNecesitasSuperar::ocultar(nullptr);
    LayerDesbloqueadoNivel::ocultar(nullptr);
    EXPECT_TRUE(effects().empty());
}

TEST_F(GatesTest, PlayButtonsLeadToTheElixirMapAndTheLogicSelector) {
    struct Case {
        // Selects the layer to open: "items" is the missing-elixirs gate, any other text the
        // celebration.
        const char* name;
        bool installed;
        // Name of the scene the play button must lead to, as the director records it: the built-in
        // placeholder without a factory, the factory's scene with one.
        const char* expected;
        const char* sound;
    };
    const Case cases[] = {
        {"items", false, "ElixirMapPlaceholder", "sounds/serieslogic/insert_letter.mp3"},
        {"items", true, "InstalledMap", "sounds/serieslogic/insert_letter.mp3"},
        {"unlocked", false, "LogicSelectorPlaceholder", "sounds/elixircomun/select.mp3"},
        {"unlocked", true, "InstalledSelector", "sounds/elixircomun/select.mp3"},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.expected);
        // A null factory brings back the placeholder. Both hooks are set in every row, whichever
        // one the row uses, so that a factory from the row before can't decide the result.
        LevelSelectors::setLogicSelector(
            c.installed ? LevelSelectors::Factory([] { return PlaceholderScene::create("InstalledSelector", {0, 0, 0, 255}); })
                        : nullptr);
        LevelSelectors::setElixirMap(
            c.installed ? LevelSelectors::Factory([] { return PlaceholderScene::create("InstalledMap", {0, 0, 0, 255}); })
                        : nullptr);
        Boton* play = nullptr;
        if (std::string(c.name) == "items") {
            LayerNecesitasItems* gate = LayerNecesitasItems::mostrar(5);
            ASSERT_NE(gate, nullptr);
            play = gate->getPlayButton();
        } else {
            LayerDesbloqueadoNivel* unlocked = LayerDesbloqueadoNivel::mostrar();
            ASSERT_NE(unlocked, nullptr);
            play = unlocked->getPlayButton();
        }
        rt->frames(25);
        // Drops the sound of the layer opening, so that the first effect left is the one made by
        // the tap.
        engine::Audio::instance().recorder()->clearRecords();
        const std::size_t before = engine::Director::getInstance()->sceneChanges().size();
        tap(play);
        // At sixty frames a second this is about 0.58 s, a little more than the 0.5 s fade checked
        // below.
        rt->frames(35);
        // Only the first effect is compared, which leaves the scene being opened free to play
        // sounds of its own.
        EXPECT_EQ(effects().front(), c.sound);
        const auto& changes = engine::Director::getInstance()->sceneChanges();
        // Exactly one change: a button that fired twice would add two. It is an ASSERT because the
        // lines after it read the last entry.
        ASSERT_EQ(changes.size(), before + 1);
        EXPECT_EQ(changes.back().to, c.expected);
        EXPECT_FLOAT_EQ(changes.back().fadeSeconds, 0.5f);
        // The tap left the bare scene, so a fresh one is built for the next row and both fixture
        // pointers are renewed.
        scene = engine::Scene::create();
        under = Underlay::create();
        scene->addChild(under);
        engine::Director::getInstance()->replaceScene(scene);
        rt->frames(1);
    }
}

TEST_F(GatesTest, UnlockedCelebrationDrawsPlaysAndClosesOnlyItself) {
    start();
    LayerDesbloqueadoNivel* unlocked = LayerDesbloqueadoNivel::mostrar();
    ASSERT_NE(unlocked, nullptr);
    // Far above the missing-elixirs gate, which sits at order 0.
    EXPECT_EQ(unlocked->getLocalZOrder(), 400);
    EXPECT_EQ(runningScene()->getChildByTag(LayerDesbloqueadoNivel::TAG_DESBLOQUEADO), unlocked);
    // Only the drawing's sound: mostrar plays none of its own.
    EXPECT_EQ(effects(), std::vector<std::string>{"sounds/elixircomun/level_unlock.mp3"});
    auto* text = dynamic_cast<engine::Label*>(unlocked->getChildByTag(LayerDesbloqueadoNivel::TAG_TEXT));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "You have enough elixirs: a new Logic level is open!");
    ASSERT_NE(unlocked->getBulb(), nullptr);
    // The button hangs from the bulb, so its own position is relative to the bulb.
    // PanelsFitTheWindow converts it to world coordinates for that reason.
    EXPECT_EQ(unlocked->getPlayButton()->getParent(), unlocked->getBulb());
    EXPECT_EQ(LayerDesbloqueadoNivel::mostrar(), unlocked);
    rt->frames(2);
    tapCorner();
    // The celebration holds back touches outside its controls, as the missing-elixirs gate does.
    EXPECT_EQ(under->touches, 0);
    engine::Audio::instance().recorder()->clearRecords();
    tap(unlocked->getCloseButton());
    EXPECT_EQ(runningScene()->getChildByTag(LayerDesbloqueadoNivel::TAG_DESBLOQUEADO), nullptr);
    EXPECT_EQ(effects(), std::vector<std::string>{"sounds/ui/popup_close.mp3"});

    // The information box shares the tag: the celebration neither opens over it nor closes it.
    LayerInfo* info = LayerInfo::mostrar("info");
    ASSERT_NE(info, nullptr);
    // Null, not the node found under the tag: mostrar returns an open layer only if it is a
    // celebration.
    EXPECT_EQ(LayerDesbloqueadoNivel::mostrar(), nullptr);
    LayerDesbloqueadoNivel::ocultar(nullptr);
    EXPECT_EQ(runningScene()->getChildByTag(LayerInfo::TAG_INFO), info);
}

TEST_F(GatesTest, ItemExplanationIsOnlyClosedAndNeverTakesAnotherNode) {
    start();
    EXPECT_FALSE(LayerExplicarItems::estaAbierto());
    LayerExplicarItems::ocultar(nullptr);
    // A plain node wearing the explanation's tag. Looking up the tag alone would report it as open
    // and remove it, so the class of the node has to be checked too.
    engine::Node* other = engine::Node::create();
    other->setTag(LayerExplicarItems::TAG_EXPLICACION_ITEM);
    scene->addChild(other);
    EXPECT_FALSE(LayerExplicarItems::estaAbierto());
    LayerExplicarItems::ocultar(nullptr);
    EXPECT_EQ(scene->getChildByTag(LayerExplicarItems::TAG_EXPLICACION_ITEM), other);
}

TEST_F(GatesTest, NoRunningSceneOrAFailedCreateShowsNothing) {
    // Nothing has been launched yet, so the three calls below meet a director without a running
    // scene.
    engine::Director::reset();
    ASSERT_EQ(runningScene(), nullptr);
    EXPECT_EQ(LayerNecesitasItems::mostrar(3), nullptr);
    EXPECT_EQ(LayerNecesitasSuperar::mostrar(), nullptr);
    EXPECT_EQ(LayerDesbloqueadoNivel::mostrar(), nullptr);
    engine::Director::reset();

    start();
    // Set only after start(), so that the launch itself is not affected by the forced failure.
    LayerBase::setInitFailureForTesting(true);
    const std::size_t children = scene->getChildrenCount();
    EXPECT_EQ(LayerNecesitasItems::mostrar(3), nullptr);
    EXPECT_EQ(LayerNecesitasSuperar::mostrar(), nullptr);
    EXPECT_EQ(LayerDesbloqueadoNivel::mostrar(), nullptr);
    // A layer whose creation failed must not stay attached to the scene, and the empty list below
    // shows that the opening sound waits for a successful creation.
    EXPECT_EQ(scene->getChildrenCount(), children);
    EXPECT_TRUE(effects().empty());
}

// Headless pictures of the gates at two window shapes; QUANDRIX_GATE_SHOTS keeps them.
class GateShots : public GatesTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(GateShots, PanelsFitTheWindow) {
    const auto [width, height] = GetParam();
    start(width, height);
    const char* keep = std::getenv("QUANDRIX_GATE_SHOTS");
    const std::string dir = keep ? keep : game.root;
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const engine::Rect window(0.f, 0.f, win().width, win().height);
    const auto inside = gametest::insideWindow;
    // With 3 of the 12 elixirs level 3 needs, the picture shows a partly filled bar and the
    // padlock.
    store()->addElixiresUsuario(3);
    LayerNecesitasItems* items = LayerNecesitasItems::mostrar(3);
    ASSERT_NE(items, nullptr);
    rt->frames(25);
    EXPECT_TRUE(inside(items->getPanel()));
    EXPECT_TRUE(inside(items->getPlayButton()));
    ASSERT_TRUE(rt->screenshot(dir + "/gate-items-" + size + ".png"));
    // Each gate is closed before the next opens, so every picture shows one gate alone.
    LayerNecesitasItems::ocultar(nullptr);

    LayerNecesitasSuperar* superar = LayerNecesitasSuperar::mostrar();
    ASSERT_NE(superar, nullptr);
    rt->frames(25);
    EXPECT_TRUE(inside(superar->getPanel()));
    ASSERT_TRUE(rt->screenshot(dir + "/gate-superar-" + size + ".png"));
    LayerNecesitasSuperar::ocultar(nullptr);

    LayerDesbloqueadoNivel* unlocked = LayerDesbloqueadoNivel::mostrar();
    ASSERT_NE(unlocked, nullptr);
    rt->frames(2);
    // Only a single point of the play button has to lie in the window here, while the close button
    // must fit as a whole.
    EXPECT_TRUE(window.containsPoint(worldOf(unlocked->getPlayButton())));
    EXPECT_TRUE(inside(unlocked->getCloseButton()));
    ASSERT_TRUE(rt->screenshot(dir + "/gate-unlocked-" + size + ".png"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, GateShots, ::testing::Values(std::make_pair(960, 640), std::make_pair(1280, 720)));

}  // namespace
