// The outcome popups through real scenes and real taps: the success panel, the game-over panel,
// the picture panel of the farmer's crossing and the end-of-game screen, on a small stand-in
// puzzle that records what reaches it.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio.h"
#include "engine/label.h"
#include "engine/nine_slice.h"
#include "engine/review_prompt.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "source/app/game_application.h"
#include "source/app/placeholder_scene.h"
#include "source/framework/boton.h"
#include "source/framework/layer_base.h"
#include "source/framework/layer_fin_juego.h"
#include "source/framework/layer_game_over.h"
#include "source/framework/layer_situacion_no_ok.h"
#include "source/framework/layer_success.h"
#include "source/framework/puzzle_hooks.h"
#include "tests/game/game_test_support.h"
#include "tests/game/logging_puzzle.h"
#include "tests/game/running_game.h"

namespace {

using gametest::effects;
using gametest::runningScene;

using engine::Vec2;

// Turns a colour into a plain vector, so one EXPECT_EQ covers all four channels and a failure
// prints them together, in the order red, green, blue, alpha.
std::vector<int> rgba(const engine::Color4B& c) { return {c.r, c.g, c.b, c.a}; }

// A puzzle as the popups see it: a full-screen layer that claims touches, and the hooks.
class OutcomePuzzle : public gametest::LoggingPuzzle<OutcomePuzzle> {
public:
    const char* typeName() const override { return "OutcomePuzzle"; }
    // Leaves one log entry, for example "Hint sender=null panel=off".
    // GameOverButtonsAndTheBlockedPuzzle compares the entry as a whole string, so the wording here
    // and there must change together.
    void Hint(engine::Node* sender) override {
        // What the hint flow finds when it starts: is the game-over panel still on the puzzle?
        bool panel = false;
        // Looks at direct children only, which is enough because addGameOver puts the panel
        // straight on the puzzle.
        for (engine::Node* c : getChildren()) panel = panel || dynamic_cast<LayerGameOver*>(c) != nullptr;
        note(std::string("Hint sender=") + (sender ? "node" : "null") + " panel=" + (panel ? "on" : "off"));
    }
};

// The fixture keeps one scene, one puzzle and one log at a time. A test calls start() first. One
// that needs a fresh puzzle afterwards calls newPuzzle(), which swaps the scene and empties what
// was recorded, so expectations can be written as complete lists.
class OutcomeTest : public gametest::RunningGameTest {
protected:
    void start(int width = 960, int height = 640) {
        launchGame(width, height);
        newPuzzle();
    }
    // The order matters: the scene is complete before it replaces the old one, a frame then runs
    // so that it is the running scene, and the sounds and the log are cleared last. Anything
    // recorded during the switch therefore never counts against the test that follows.
    void newPuzzle() {
        scene = engine::Scene::create();
        puzzle = OutcomePuzzle::create(&log);
        scene->addChild(puzzle);
        engine::Director::getInstance()->replaceScene(scene);
        rt->frames(1);
        ASSERT_EQ(runningScene(), scene);
        engine::Audio::instance().recorder()->clearRecords();
        log.clear();
    }
    // Counts entries equal to the whole string. A note that merely contains the text is not
    // counted.
    int count(const std::string& entry) const {
        int n = 0;
        for (const auto& e : log) n += e == entry;
        return n;
    }
    // Counts direct children, which shows that a popup was added once. getChildByTag hands back a
    // single node and could not reveal a duplicate.
    std::size_t childrenWithTag(engine::Node* parent, int tag) const {
        std::size_t n = 0;
        for (engine::Node* c : parent->getChildren()) n += c->getTag() == tag;
        return n;
    }
    // The scene changes after `before`, as "to@fade".
    std::vector<std::string> changesSince(std::size_t before) const {
        std::vector<std::string> out;
        const auto& all = engine::Director::getInstance()->sceneChanges();
        for (std::size_t i = before; i < all.size(); ++i)
            out.push_back(all[i].to + "@" + std::to_string(all[i].fadeSeconds).substr(0, 3));
        return out;
    }
    // Taken just before a tap and handed to changesSince() afterwards, so changes made by
    // launching the game or by newPuzzle() stay out of the comparison.
    std::size_t changeCount() const { return engine::Director::getInstance()->sceneChanges().size(); }
    // A Boton's fixed priority as registered with the dispatcher.
    static int priorityOf(Boton* b) { return b && b->getListener() ? b->getListener()->getFixedPriority() : 0; }

    // Both pointers follow the latest newPuzzle() call and are null before the first. Read them
    // again after that call instead of keeping copies.
    engine::Scene* scene = nullptr;
    OutcomePuzzle* puzzle = nullptr;
    // Each puzzle is given the address of this one log, so it has to stay in place while a puzzle
    // can still write to it.
    std::vector<std::string> log;
};

// ---- success panel ------------------------------------------------------------------------------

struct SuccessCase {
    const char* name;
    TipoNivel kind;
    // The number handed to mostrar(). On a Logic level it is how many stars are lit from the left;
    // on an Elixir level 1 and 2 decide how many flasks stay opaque.
    int count;
    std::vector<std::string> stars;       // textures left to right, empty for an Elixir level
    std::vector<int> flaskOpacity;        // left to right, empty for a Logic level
};

// The lengths of the two lists are expectations as well: three stars and no flask for Logic, no
// star and three flasks for Elixir. Count 2 gives on, on, off in the first kind and 255, 255, 100
// in the second.
std::vector<SuccessCase> successCases() {
    const std::string on = "ui/levels/star_on.png", off = "ui/levels/star_off.png";
    return {
        {"logic 0", LOGICA, 0, {off, off, off}, {}},
        {"logic 2", LOGICA, 2, {on, on, off}, {}},
        {"logic 3", LOGICA, 3, {on, on, on}, {}},
        {"elixir 1", ELIXIR, 1, {}, {255, 100, 100}},
        {"elixir 2", ELIXIR, 2, {}, {255, 255, 100}},
        {"elixir 3", ELIXIR, 3, {}, {255, 255, 255}},
        {"elixir 0", ELIXIR, 0, {}, {255, 255, 255}},  // only counts 1 and 2 fade a flask
    };
}

// All cases run on the same puzzle and scene, so each pass has to remove its popup. One left open
// would be returned by the next mostrar() call in place of a popup for the new case.
TEST_F(OutcomeTest, SuccessPanelShowsWhatWasWonAndTheButtonsOfTheLevelKind) {
    start();
    const engine::Size w = win();
    for (const SuccessCase& c : successCases()) {
        SCOPED_TRACE(c.name);
        // Cleared in each pass, so the sound check further down expects exactly one entry. It also
        // shows that the second mostrar() call plays nothing.
        engine::Audio::instance().recorder()->clearRecords();
        LayerSuccess* popup = LayerSuccess::mostrar(puzzle, c.count, c.kind);
        ASSERT_NE(popup, nullptr);
        // The second call deliberately passes a fixed count and kind. The later checks still
        // expect the values of the case, so they would fail if these arguments took effect.
        EXPECT_EQ(LayerSuccess::mostrar(puzzle, 1, LOGICA), popup) << "the open one is returned unchanged";
        EXPECT_EQ(childrenWithTag(scene, LayerSuccess::TAG_SUCCESS), 1u);
        EXPECT_EQ(popup->getLocalZOrder(), 7);
        // The popup hangs on the scene, beside the puzzle and not under it, and reaches the puzzle
        // through this reference.
        EXPECT_EQ(popup->getEscena(), puzzle);
        EXPECT_EQ(rgba(popup->getFillColor()), std::vector<int>({0, 0, 0, 200}));
        EXPECT_EQ(popup->getListener(), nullptr) << "the veil registers no listener";
        EXPECT_EQ(effects(), std::vector<std::string>({"sounds/ui/success1.mp3"}));

        engine::NineSliceSprite* panel = popup->getPanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(popup->getChildByTag(LayerSuccess::TAG_PANEL), panel);
        // The panel is sized from the window: at 960x640 it is 672 wide and 320 high. The button
        // positions below are fractions of this size, not of the window.
        EXPECT_FLOAT_EQ(panel->getContentSize().width, 0.7f * w.width);
        EXPECT_FLOAT_EQ(panel->getContentSize().height, 0.5f * w.height);
        const engine::Size ps = panel->getContentSize();

        // Retry always on the left; menu (Logic) or forward (Elixir) on the right.
        Boton* retry = popup->getRetryButton();
        // Choosing the getters by kind lets the same checks serve both kinds, and the getter of
        // the other kind has to answer null.
        Boton* right = c.kind == LOGICA ? popup->getMenuButton() : popup->getForwardButton();
        Boton* absent = c.kind == LOGICA ? popup->getForwardButton() : popup->getMenuButton();
        ASSERT_TRUE(retry && right);
        EXPECT_EQ(absent, nullptr);
        int buttons = 0;
        // Counts the real buttons on the panel, since the getters alone would not reveal an extra
        // one.
        for (engine::Node* child : panel->getChildren()) buttons += dynamic_cast<Boton*>(child) != nullptr;
        EXPECT_EQ(buttons, 2);
        EXPECT_EQ(retry->describeTexture(), "ui/levels/reload.png");
        EXPECT_EQ(right->describeTexture(), c.kind == LOGICA ? "ui/levels/menu.png" : "ui/levels/forward.png");
        // On the 672 by 320 panel this puts retry at x 221.76 and the right-hand button at 443.52,
        // both at y 32.
        EXPECT_FLOAT_EQ(retry->getPositionX(), 0.33f * ps.width);
        EXPECT_FLOAT_EQ(right->getPositionX(), 0.66f * ps.width);
        EXPECT_FLOAT_EQ(retry->getPositionY(), 0.1f * ps.height);
        EXPECT_EQ(priorityOf(retry), -102);
        EXPECT_EQ(priorityOf(right), -102);
        EXPECT_EQ(retry->getSound(), "sounds/ui/click1.mp3");

        // Stars: tags 20..22 on the popup, the middle one larger.
        for (int i = 0; i < 3; ++i) {
            engine::Node* star = popup->getChildByTag(20 + i);
            // An empty list means an Elixir level, where none of the three star tags may exist on
            // the popup.
            if (c.stars.empty()) {
                EXPECT_EQ(star, nullptr);
                continue;
            }
            ASSERT_NE(star, nullptr);
            EXPECT_EQ(star->describeTexture(), c.stars[static_cast<std::size_t>(i)]);
            // Stars are placed by window size because they sit on the popup and not on the panel:
            // at 960x640 they are at x 384, 480 and 576, all at y 352.
            EXPECT_FLOAT_EQ(star->getPositionX(), (0.4f + 0.1f * static_cast<float>(i)) * w.width);
            EXPECT_FLOAT_EQ(star->getPositionY(), 0.55f * w.height);
            EXPECT_FLOAT_EQ(star->getScale(), i == 1 ? 1.2f : 1.f);
        }
        // Elixir flasks: left to right on the popup, tilted outwards.
        std::vector<engine::Node*> flasks;
        // Flasks are recognised by their picture. The checks below take child order as left to
        // right, so adding the flasks in another order would fail them even if the popup looked
        // the same.
        for (engine::Node* child : popup->getChildren())
            if (child->describeTexture() == "elixircomun/elixir_m_relieve.png") flasks.push_back(child);
        // This must be an ASSERT: the loop indexes flaskOpacity by flask, and one flask too many
        // would read past its end.
        ASSERT_EQ(flasks.size(), c.flaskOpacity.size());
        for (std::size_t i = 0; i < flasks.size(); ++i) {
            EXPECT_EQ(flasks[i]->getOpacity(), c.flaskOpacity[i]) << i;
            EXPECT_FLOAT_EQ(flasks[i]->getPositionX(), (0.4f + 0.1f * static_cast<float>(i)) * w.width);
            EXPECT_FLOAT_EQ(flasks[i]->getPositionY(), 0.48f * w.height);
            EXPECT_FLOAT_EQ(flasks[i]->getScale(), 0.6f);
            // The angles come out as 10, 0 and -10 from left to right.
            EXPECT_FLOAT_EQ(flasks[i]->getRotation(), 10.f - 10.f * static_cast<float>(i));
        }
        popup->removeFromParentAndCleanup(true);
        rt->frames(1);
    }
}

TEST_F(OutcomeTest, SuccessButtonsRetryAndLeaveForTheSelectorOrTheMap) {
    struct Case {
        const char* name;
        TipoNivel kind;
        // A function rather than a pointer, because the button does not exist until the popup of
        // that case has been opened.
        std::function<Boton*(LayerSuccess*)> button;
        // The complete log expected after the tap, so a button that leaves the level must not call
        // the puzzle at all.
        std::vector<std::string> logged;
        // The complete list of scene changes expected. It is empty for retry, which is left to the
        // puzzle and changes no scene here.
        std::vector<std::string> changes;
    };
    const Case cases[] = {
        {"logic retry", LOGICA, [](LayerSuccess* p) { return p->getRetryButton(); }, {"Retry"}, {}},
        {"elixir retry", ELIXIR, [](LayerSuccess* p) { return p->getRetryButton(); }, {"Retry"}, {}},
        {"logic menu", LOGICA, [](LayerSuccess* p) { return p->getMenuButton(); }, {},
         {"Levels@0.5"}},
        {"elixir forward", ELIXIR, [](LayerSuccess* p) { return p->getForwardButton(); }, {},
         {"Levelsv2@0.5"}},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayerSuccess* popup = LayerSuccess::mostrar(puzzle, 2, c.kind);
        ASSERT_NE(popup, nullptr);
        rt->frames(1);
        // Drops the sound played on opening, so the click is the only effect left to expect.
        engine::Audio::instance().recorder()->clearRecords();
        const std::size_t before = changeCount();
        tap(c.button(popup));
        // Frames keep running after the tap, so whatever the button sets off over several frames
        // is recorded before the comparisons.
        rt->frames(35);
        EXPECT_EQ(log, c.logged);
        EXPECT_EQ(changesSince(before), c.changes);
        EXPECT_EQ(effects(), std::vector<std::string>({"sounds/ui/click1.mp3"}));
        // The menu and forward cases have left the puzzle's scene and the retry cases have left an
        // entry in the log. The next case needs a new scene and empty records.
        newPuzzle();
    }
}

// The puzzle notes "touch" for a tap that reaches it. Both taps must arrive, unlike under the
// game-over panel, whose veil stops them.
TEST_F(OutcomeTest, SuccessPanelLetsTouchesThroughToThePuzzle) {
    start();
    ASSERT_NE(LayerSuccess::mostrar(puzzle, 3, LOGICA), nullptr);
    rt->frames(1);
    tap(Vec2(30.f, 30.f));  // on the veil, away from the panel
    tap(Vec2(0.5f * win().width, 0.5f * win().height));  // on the panel itself
    EXPECT_EQ(count("touch"), 2);
}

TEST_F(OutcomeTest, SuccessTextReplacesTheStarsButNotTheFlasks) {
    start();
    for (TipoNivel kind : {LOGICA, ELIXIR}) {
        SCOPED_TRACE(kind);
        LayerSuccess* popup = LayerSuccess::mostrar(puzzle, 2, kind);
        ASSERT_NE(popup, nullptr);
        // Two texts in a row, so that a label left over from the first would show up in the count
        // below.
        popup->setTexto("Two more to go");
        popup->setTexto("One more to go");
        engine::Label* label = popup->getTextoLabel();
        ASSERT_NE(label, nullptr);
        engine::NineSliceSprite* panel = popup->getPanel();
        int labels = 0;
        for (engine::Node* child : panel->getChildren()) labels += dynamic_cast<engine::Label*>(child) != nullptr;
        EXPECT_EQ(labels, 1) << "a second text replaces the first";
        EXPECT_EQ(label->getString(), "One more to go");
        EXPECT_EQ(label->getParent(), panel);
        EXPECT_EQ(label->getLocalZOrder(), 4);
        EXPECT_FLOAT_EQ(label->getPositionX(), 0.5f * panel->getContentSize().width);
        EXPECT_FLOAT_EQ(label->getPositionY(), 0.5f * panel->getContentSize().height);
        EXPECT_FLOAT_EQ(label->getDimensions().width, 0.7f * panel->getContentSize().width);
        EXPECT_EQ(label->getFontSize(), 25.f);
        int flasks = 0;
        for (engine::Node* child : popup->getChildren()) {
            // The three stars stay on the popup and are only made fully transparent. On an Elixir
            // level no child carries these tags and the check does not run.
            if (child->getTag() >= 20 && child->getTag() <= 22) {
                EXPECT_EQ(child->getOpacity(), 0);
            }
            if (child->describeTexture() == "elixircomun/elixir_m_relieve.png") {
                ++flasks;
                EXPECT_GT(child->getOpacity(), 0);
            }
        }
        // All three flasks must be found, and each was checked above to be still visible, although
        // the count passed was 2.
        EXPECT_EQ(flasks, kind == ELIXIR ? 3 : 0);
        popup->removeFromParentAndCleanup(true);
        rt->frames(1);
    }
}

TEST_F(OutcomeTest, TheSmallStarsUnderASuccessTextTouchNeitherTheTextNorTheButtons) {
    start();
    const std::string oneLine = "Everyone made it across safely!";
    // Four copies joined by spaces. The trace tells the two texts apart by length: 31 characters
    // for the single sentence, 127 for this one.
    const std::string threeLines = oneLine + " " + oneLine + " " + oneLine + " " + oneLine;
    for (const std::string& text : {oneLine, threeLines}) {
        SCOPED_TRACE(text.size());
        LayerSuccess* popup = LayerSuccess::mostrar(puzzle, 3, LOGICA);
        ASSERT_NE(popup, nullptr);
        // An earlier text is set on purpose: if each call added its own row of small stars, the
        // count at the end would be 6 instead of 3.
        popup->setTexto("A first text");
        popup->setTexto(text);
        rt->frames(1);
        // World boxes are used from here on, so the comparisons hold whatever the parent or scale
        // of a node. Y grows upwards: a star lies under the text when its top is below the text's
        // bottom.
        const engine::Rect words = popup->getTextoLabel()->getWorldBoundingBox();
        int stars = 0;
        for (engine::Node* child : popup->getPanel()->getChildren()) {
            // The common part of the names matches lit and unlit stars alike and skips the panel's
            // other children.
            if (child->describeTexture().find("star_") == std::string::npos) continue;
            ++stars;
            const engine::Rect star = child->getWorldBoundingBox();
            EXPECT_LT(star.maxY(), words.minY()) << "under the text";
            // The forward button is null on a Logic level, so each pointer is tested before its
            // box is read.
            for (Boton* b : {popup->getMenuButton(), popup->getRetryButton(), popup->getForwardButton()})
                if (b) {
                    EXPECT_GT(star.minY(), b->getWorldBoundingBox().maxY()) << "above the buttons";
                }
        }
        EXPECT_EQ(stars, 3) << "one row, however many texts";
        popup->removeFromParentAndCleanup(true);
        rt->frames(1);
    }
}

// The pictures grow with the window's width and the panel follows its height: on every window
// the buttons sit on the panel's lower edge (no more than their rim past it) and under the stars.
TEST_F(OutcomeTest, TheSuccessButtonsStayOnThePanelOnEveryWindow) {
    // The window shapes run from 1.33 to 1 (1024x768) up to about 2.17 to 1 (2340x1080). Width and
    // height therefore pull the layout in different directions.
    for (auto [width, height] : {std::pair{960, 640}, std::pair{1136, 640}, std::pair{2340, 1080}, std::pair{1024, 768}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        start(width, height);
        for (TipoNivel kind : {LOGICA, ELIXIR}) {
            LayerSuccess* popup = LayerSuccess::mostrar(puzzle, 2, kind);
            ASSERT_NE(popup, nullptr);
            rt->frames(1);
            const engine::Rect panel = popup->getPanel()->getWorldBoundingBox();
            // Starts at the panel's top edge and only moves down as stars are found. An Elixir
            // popup has none, which is why the comparison with it is limited to Logic levels.
            float lowestStar = panel.maxY();
            for (int tag : {LayerSuccess::TAG_STAR_LEFT, LayerSuccess::TAG_STAR_MIDDLE, LayerSuccess::TAG_STAR_RIGHT})
                if (engine::Node* star = popup->getChildByTag(tag))
                    lowestStar = std::min(lowestStar, star->getWorldBoundingBox().minY());
            int buttons = 0;
            for (Boton* b : {popup->getMenuButton(), popup->getRetryButton(), popup->getForwardButton()}) {
                if (!b) continue;
                ++buttons;
                const engine::Rect box = b->getWorldBoundingBox();
                // The tolerance scales with the button: one 100 high may reach 15 below the
                // panel's lower edge.
                EXPECT_GE(box.minY(), panel.minY() - 0.15f * box.size.height) << "only the rim past the panel's edge";
                EXPECT_GE(box.minX(), panel.minX());
                EXPECT_LE(box.maxX(), panel.maxX());
                if (kind == LOGICA) {
                    EXPECT_LT(box.maxY(), lowestStar) << "under the stars";
                }
            }
            EXPECT_EQ(buttons, 2);
            popup->removeFromParentAndCleanup(true);
            rt->frames(1);
        }
        // The running game is dropped before the state is reset, so the next start() launches a
        // new one at the next window size.
        rt.reset();
        gametest::resetGameState();
    }
}

TEST_F(OutcomeTest, PopupsWithoutInitialisationShowNothing) {
    start();
    // The switch is static and outlives this test's popups. It has to be turned off again, or
    // popups opened later would fail to initialise as well.
    LayerBase::setInitFailureForTesting(true);
    EXPECT_EQ(LayerSuccess::mostrar(puzzle, 3, LOGICA), nullptr);
    // initLayer() attaches nothing by itself, so the null result is all there is to check here.
    // The two mostrar() calls are also checked against the scene below.
    EXPECT_EQ(LayerGameOver::initLayer("lost", false, LOGICA), nullptr);
    EXPECT_EQ(LayerFinJuego::mostrar(), nullptr);
    LayerBase::setInitFailureForTesting(false);
    EXPECT_EQ(scene->getChildByTag(LayerSuccess::TAG_SUCCESS), nullptr);
    EXPECT_EQ(scene->getChildByTag(LayerFinJuego::TAG_DESBLOQUEADO), nullptr);
    // newPuzzle() emptied the recorder, so this shows that a popup that fails to initialise plays
    // no opening sound either.
    EXPECT_TRUE(effects().empty());
}

// ---- game-over panel ----------------------------------------------------------------------------

LayerGameOver* addGameOver(OutcomePuzzle* puzzle, const std::string& text, bool faded, TipoNivel kind) {
    // initLayer() only builds the panel; attaching it is the caller's job, whereas
    // LayerSuccess::mostrar() places its popup on the scene itself.
    LayerGameOver* popup = LayerGameOver::initLayer(text, faded, kind);
    // The result is null when initialisation fails, and callers assert on it. The panel must be a
    // child of the puzzle, because that is where Hint() looks for it.
    if (popup) puzzle->addChild(popup, 40);
    return popup;
}

TEST_F(OutcomeTest, GameOverPanelButtonsByLevelKind) {
    struct Case {
        TipoNivel kind;
        // Fractions of the panel's width, not of the window's.
        float menuX, retryX;
        bool hint;
    };
    // With the hint button at 0.5 the three Logic buttons stand at quarters of the panel. The two
    // Elixir buttons stand at about thirds.
    const Case cases[] = {{LOGICA, 0.25f, 0.75f, true}, {ELIXIR, 0.33f, 0.66f, false}};
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        engine::Audio::instance().recorder()->clearRecords();
        LayerGameOver* popup = addGameOver(puzzle, "The wolf ate the goat", false, c.kind);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(effects(), std::vector<std::string>({"sounds/ui/gameover1.mp3"}));
        EXPECT_EQ(rgba(popup->getFillColor()), std::vector<int>({100, 100, 100, 180}));
        engine::NineSliceSprite* panel = popup->getPanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(popup->getChildByTag(LayerGameOver::TAG_PANEL), panel);
        EXPECT_EQ(panel->getColor().g, 220);
        const engine::Size ps = panel->getContentSize();
        struct Want {
            Boton* button;
            const char* image;
            float x;
        };
        // The size of this list is also the expected number of buttons: 2 for Elixir and, once the
        // hint is added, 3 for Logic.
        std::vector<Want> wants = {{popup->getMenuButton(), "ui/levels/menu.png", c.menuX},
                                   {popup->getRetryButton(), "ui/reload.png", c.retryX}};
        if (c.hint) {
            wants.push_back({popup->getHintButton(), "ui/hint.png", 0.5f});
        } else {
            EXPECT_EQ(popup->getHintButton(), nullptr);
        }
        int buttons = 0;
        for (engine::Node* child : panel->getChildren()) buttons += dynamic_cast<Boton*>(child) != nullptr;
        EXPECT_EQ(buttons, static_cast<int>(wants.size()));
        for (const Want& want : wants) {
            SCOPED_TRACE(want.image);
            ASSERT_NE(want.button, nullptr);
            EXPECT_EQ(want.button->describeTexture(), want.image);
            EXPECT_FLOAT_EQ(want.button->getPositionX(), want.x * ps.width);
            EXPECT_FLOAT_EQ(want.button->getPositionY(), 0.22f * ps.height);
            EXPECT_EQ(priorityOf(want.button), -102);
            EXPECT_EQ(want.button->getSound(), "sounds/ui/click1.mp3");
        }
        auto* reason = dynamic_cast<engine::Label*>(panel->getChildByTag(LayerGameOver::TAG_REASON));
        ASSERT_NE(reason, nullptr);
        EXPECT_EQ(reason->getString(), "The wolf ate the goat");
        // The label pointer fetched before the call is read again after it, so the new text has to
        // go into the same label.
        popup->setGameOverText("The goat ate the lettuce");
        EXPECT_EQ(reason->getString(), "The goat ate the lettuce");
        popup->removeFromParentAndCleanup(true);
        rt->frames(1);
    }
}

TEST_F(OutcomeTest, GameOverTitleAndReasonWithoutAText) {
    start();
    LayerGameOver* popup = addGameOver(puzzle, "", false, LOGICA);
    ASSERT_NE(popup, nullptr);
    auto* ribbon = popup->getPanel()->getChildByTag(LayerGameOver::TAG_RIBBON);
    ASSERT_NE(ribbon, nullptr);
    EXPECT_EQ(ribbon->describeTexture(), "ui/levels/ribbon_red.png");
    engine::Label* title = nullptr;
    // Keeps the first label found on the ribbon: once title is set, later children no longer
    // replace it.
    for (engine::Node* child : ribbon->getChildren()) title = title ? title : dynamic_cast<engine::Label*>(child);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Game over");
    // An empty text does not leave the reason blank; it falls back to the same words as the title.
    EXPECT_EQ(popup->getReasonLabel()->getString(), "Game over");
}

TEST_F(OutcomeTest, TheGameOverReasonIsLargeAndFitsBetweenTheRibbonAndTheButtons) {
    start();
    // 400 letters without a space give the label no word boundary to break at, the hardest case
    // for keeping the text inside its area.
    const std::string longReason(400, 'w');
    for (TipoNivel kind : {LOGICA, ELIXIR})
        for (const std::string& reason : {std::string("The wolf ate the goat while you were away!"), longReason}) {
            SCOPED_TRACE(std::to_string(kind) + " " + std::to_string(reason.size()));
            LayerGameOver* popup = addGameOver(puzzle, reason, false, kind);
            ASSERT_NE(popup, nullptr);
            engine::Label* label = popup->getReasonLabel();
            // The size must be the same for the short and the very long reason, so the text may
            // not be made to fit by choosing a smaller font.
            EXPECT_EQ(label->getFontSize(), LayerGameOver::REASON_SIZE);
            EXPECT_GE(LayerGameOver::REASON_SIZE, 30.f);
            const engine::Rect box = label->getWorldBoundingBox();
            // Together with the button check below, this bounds the text on both sides: its top
            // may touch the ribbon's lower edge, and its bottom the top of each button present.
            EXPECT_LE(box.maxY(), popup->getRibbon()->getWorldBoundingBox().minY());
            for (Boton* b : {popup->getMenuButton(), popup->getHintButton(), popup->getRetryButton()})
                if (b) {
                    EXPECT_GE(box.minY(), b->getWorldBoundingBox().maxY());
                }
            popup->removeFromParentAndCleanup(true);
            rt->frames(1);
        }
}

TEST_F(OutcomeTest, GameOverFadedLook) {
    start();
    for (bool faded : {false, true}) {
        SCOPED_TRACE(faded);
        LayerGameOver* popup = addGameOver(puzzle, "text", faded, LOGICA);
        ASSERT_NE(popup, nullptr);
        // Fading reaches the panel, the ribbon and the veil, but by different amounts: 255 drops
        // to 50 for the first two, and the veil's alpha drops from 180 to 100.
        EXPECT_EQ(popup->getPanel()->getOpacity(), faded ? 50 : 255);
        EXPECT_EQ(popup->getRibbon()->getOpacity(), faded ? 50 : 255);
        EXPECT_EQ(popup->getFillColor().a, faded ? 100 : 180);
        popup->removeFromParentAndCleanup(true);
        rt->frames(1);
    }
}

TEST_F(OutcomeTest, GameOverButtonsAndTheBlockedPuzzle) {
    struct Case {
        const char* name;
        TipoNivel kind;
        std::function<Boton*(LayerGameOver*)> button;
        // True when the tap itself must remove the panel. The retry and menu cases make no claim
        // about the panel afterwards.
        bool panelGone;
        std::vector<std::string> logged;
        std::vector<std::string> changes;
    };
    const Case cases[] = {
        // The hint button removes its own panel before the hint flow starts.
        {"logic hint", LOGICA, [](LayerGameOver* p) { return p->getHintButton(); }, true,
         {"Hint sender=null panel=off"}, {}},
        {"logic retry", LOGICA, [](LayerGameOver* p) { return p->getRetryButton(); }, false, {"Retry"}, {}},
        {"elixir retry", ELIXIR, [](LayerGameOver* p) { return p->getRetryButton(); }, false, {"Retry"}, {}},
        {"logic menu", LOGICA, [](LayerGameOver* p) { return p->getMenuButton(); }, false, {},
         {"Levels@0.5"}},
        {"elixir menu", ELIXIR, [](LayerGameOver* p) { return p->getMenuButton(); }, false, {},
         {"Levelsv2@0.5"}},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayerGameOver* popup = addGameOver(puzzle, "lost", false, c.kind);
        ASSERT_NE(popup, nullptr);
        rt->frames(1);
        // This tap comes before the button is pressed and must leave no entry, otherwise the
        // comparison of the whole log at the end would fail too.
        tap(Vec2(30.f, 30.f));  // the veil blocks the puzzle
        EXPECT_EQ(count("touch"), 0);
        engine::Audio::instance().recorder()->clearRecords();
        const std::size_t before = changeCount();
        Boton* button = c.button(popup);
        ASSERT_NE(button, nullptr);
        tap(button);  // the button may be gone from here on
        if (c.panelGone) {
            // The panel was the puzzle's only child, so an empty list means it is gone, and this
            // is checked before the further frames run.
            EXPECT_TRUE(puzzle->getChildren().empty());
            tap(Vec2(30.f, 30.f));
            EXPECT_EQ(count("touch"), 1) << "the puzzle hears taps again";
            // Takes back the "touch" entry that the probing tap has just added, so the log can be
            // compared with the entries of the case alone.
            log.pop_back();
        }
        rt->frames(35);
        EXPECT_EQ(log, c.logged);
        EXPECT_EQ(changesSince(before), c.changes);
        EXPECT_EQ(effects(), std::vector<std::string>({"sounds/ui/click1.mp3"}));
        newPuzzle();
    }
}

TEST_F(OutcomeTest, GameOverHintWithoutAPuzzleOnlyCloses) {
    start();
    LayerGameOver* popup = addGameOver(puzzle, "lost", false, LOGICA);
    ASSERT_NE(popup, nullptr);
    rt->frames(1);
    // With no current puzzle the button has nobody to ask for a hint. The puzzle node stays in the
    // scene, so its children can still be inspected after the tap.
    PuzzleHooks::setCurrent(nullptr);
    tap(popup->getHintButton());
    EXPECT_TRUE(puzzle->getChildren().empty());
    EXPECT_TRUE(log.empty());
}

// ---- picture panel ------------------------------------------------------------------------------

TEST_F(OutcomeTest, PicturePanelShowsTheRowOfEachCode) {
    // The outer index is the numeric value of the situation code and each row lists the pictures
    // from left to right. Renumbering the enum means reordering these rows.
    const std::vector<std::vector<std::string>> rows = {
        {"hardbridge/perro.png", "hardbridge/error/ladrando.png", "hardbridge/nino.png"},
        {"hardbridge/perro.png", "hardbridge/error/ladrando.png", "hardbridge/nina.png"},
        {"hardbridge/perro.png", "hardbridge/error/ladrando.png", "hardbridge/error/castor_asustado.png"},
        {"hardbridge/perro.png", "hardbridge/error/ladrando.png", "hardbridge/error/pato_asustado.png"},
        {"hardbridge/nino.png", "hardbridge/error/tirachinas.png", "hardbridge/error/castor_asustado.png"},
        {"hardbridge/nina.png", "hardbridge/error/tirachinas.png", "hardbridge/error/pato_asustado.png"},
        {"hardbridge/perro.png", "hardbridge/error/ladrando.png", "hardbridge/error/ladrando.png"},
    };
    start();
    for (int code = 0; code < 7; ++code) {
        SCOPED_TRACE(code);
        // Clears the request left by the previous code, so each code has to ask for its own
        // interstitial.
        AdHelper::getInstance()->resetForTesting();
        LayerSituacionNoOk* panel = LayerSituacionNoOk::mostrar(static_cast<TipoSituacionProblema>(code));
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(AdHelper::getInstance()->getIntersitialAdWhenLoaded()) << "an interstitial was asked for";
        EXPECT_EQ(scene->getChildByTag(LayerSituacionNoOk::TAG_SITUACION), panel);
        EXPECT_EQ(panel->getLocalZOrder(), 0);
        EXPECT_EQ(rgba(panel->getFillColor()), std::vector<int>({100, 100, 100, 180}));
        EXPECT_EQ(panel->getContentSize().width, win().width);
        ASSERT_EQ(panel->getChildren().size(), 1u);
        // The nesting is panel, holder, board, pictures. Each level is asserted to hold the
        // expected number of children before it is indexed.
        auto* holder = dynamic_cast<engine::ColorLayer*>(panel->getChildren()[0]);
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->getLocalZOrder(), 50);
        EXPECT_EQ(rgba(holder->getFillColor()), std::vector<int>({0, 0, 0, 10}));
        ASSERT_EQ(holder->getChildren().size(), 1u);
        engine::Node* board = holder->getChildren()[0];
        EXPECT_EQ(board->describeTexture(), "ui/panel_brown.png");
        EXPECT_EQ(worldOf(board).x, 0.5f * win().width);
        ASSERT_EQ(board->getChildren().size(), 3u);
        const float xs[3] = {0.22f, 0.5f, 0.77f};
        for (std::size_t i = 0; i < 3; ++i) {
            engine::Node* picture = board->getChildren()[i];
            EXPECT_EQ(picture->describeTexture(), rows[static_cast<std::size_t>(code)][i]);
            // Positions are fractions of the board's width and are matched by child order, so the
            // pictures have to be added from left to right.
            EXPECT_FLOAT_EQ(picture->getPositionX(), xs[i] * board->getContentSize().width);
            EXPECT_FLOAT_EQ(picture->getScale(), 1.4f);
        }
        // The panel must go before the next pass, because mostrar() returns null while one is
        // open.
        LayerSituacionNoOk::ocultar(nullptr);
        rt->frames(1);
        EXPECT_EQ(scene->getChildByTag(LayerSituacionNoOk::TAG_SITUACION), nullptr);
    }
}

TEST_F(OutcomeTest, PicturePanelOpensOnceAndAnyTapClosesIt) {
    start();
    const engine::Size w = win();
    // One corner, the centre where the pictures are, and the opposite corner, so that both the
    // veil and the board are tapped.
    const Vec2 points[] = {{10.f, 10.f}, {0.5f * w.width, 0.5f * w.height}, {w.width - 5.f, w.height - 5.f}};
    for (const Vec2& p : points) {
        SCOPED_TRACE(p.x);
        ASSERT_NE(LayerSituacionNoOk::mostrar(PERRO_NINO), nullptr);
        // The first mostrar() has already asked for an interstitial. Resetting after it makes the
        // check below speak about the second call alone.
        AdHelper::getInstance()->resetForTesting();
        EXPECT_EQ(LayerSituacionNoOk::mostrar(NINA_PATO), nullptr) << "not twice";
        EXPECT_FALSE(AdHelper::getInstance()->getIntersitialAdWhenLoaded()) << "no second interstitial";
        EXPECT_EQ(childrenWithTag(scene, LayerSituacionNoOk::TAG_SITUACION), 1u);
        rt->frames(1);
        // Fetched by tag, since a second mostrar() returns null here and not the open panel, as
        // LayerSuccess would.
        auto* panel = static_cast<LayerSituacionNoOk*>(scene->getChildByTag(LayerSituacionNoOk::TAG_SITUACION));
        ASSERT_NE(panel->getListener(), nullptr);
        EXPECT_EQ(panel->getListener()->getFixedPriority(), -60);
        tap(p);  // the panel removes itself in its own touch-ended
        EXPECT_EQ(scene->getChildByTag(LayerSituacionNoOk::TAG_SITUACION), nullptr);
        EXPECT_EQ(count("touch"), 0) << "the tap that closes it does not reach the puzzle";
        rt->frames(2);
        // The same point is tapped again: with the panel gone the tap now arrives, which shows
        // that it was the panel that held back the first one.
        tap(p);
        EXPECT_EQ(count("touch"), 1);
        log.clear();
    }
}

TEST_F(OutcomeTest, PicturePanelLeavesOtherUsesOfItsTagAlone) {
    start();
    // A plain node that merely carries the panel's tag. It keeps mostrar() from opening, and
    // ocultar() must not remove it because it is not a picture panel.
    engine::Node* other = engine::Node::create();
    scene->addChild(other, 0, LayerSituacionNoOk::TAG_SITUACION);
    EXPECT_EQ(LayerSituacionNoOk::mostrar(PERRO_PATO), nullptr);
    LayerSituacionNoOk::ocultar(nullptr);
    EXPECT_EQ(scene->getChildByTag(LayerSituacionNoOk::TAG_SITUACION), other);
    // Needed before the next checks: while the tag is taken mostrar() returns null anyway, and the
    // invalid codes would prove nothing.
    scene->removeChild(other);
    // A code with no row of pictures shows nothing either.
    EXPECT_EQ(LayerSituacionNoOk::mostrar(static_cast<TipoSituacionProblema>(7)), nullptr);
    // The rows cover codes 0 to 6, so 7 and -1 are the nearest values outside at either end.
    EXPECT_EQ(LayerSituacionNoOk::mostrar(static_cast<TipoSituacionProblema>(-1)), nullptr);
    EXPECT_EQ(scene->getChildByTag(LayerSituacionNoOk::TAG_SITUACION), nullptr);
    EXPECT_FALSE(AdHelper::getInstance()->getIntersitialAdWhenLoaded()) << "no interstitial when nothing is shown";
    EXPECT_EQ(bridge().count("cacheIntersitial"), 0);
}

// ---- end-of-game screen -------------------------------------------------------------------------

TEST_F(OutcomeTest, EndScreenMainButtonForcesTheReviewPromptAndGoesToTheSelector) {
    start();
    // The player has already declined the prompt: the end screen shows it anyway.
    engine::ReviewPrompt::init();
    // The prompt has to be on display before a choice can be simulated, hence init, show, choice.
    // The records are cleared last, leaving only what the end screen causes.
    ASSERT_TRUE(engine::ReviewPrompt::show(false));
    ASSERT_TRUE(engine::ReviewPrompt::simulateChoiceForTesting(engine::ReviewChoice::Decline));
    engine::ReviewPrompt::clearRecords();

    LayerFinJuego* screen = LayerFinJuego::mostrar();
    ASSERT_NE(screen, nullptr);
    // As with the success panel, a second call returns the open screen. The single unlock sound
    // below shows that it is not announced twice.
    EXPECT_EQ(LayerFinJuego::mostrar(), screen);
    EXPECT_EQ(childrenWithTag(scene, LayerFinJuego::TAG_DESBLOQUEADO), 1u);
    EXPECT_EQ(screen->getLocalZOrder(), 400);
    EXPECT_EQ(rgba(screen->getFillColor()), std::vector<int>({0, 0, 0, 100}));
    EXPECT_EQ(effects(), std::vector<std::string>({"sounds/elixircomun/level_unlock.mp3"}));
    rt->frames(1);
    tap(Vec2(30.f, 30.f));
    EXPECT_EQ(count("touch"), 0) << "the screen blocks the puzzle";

    const std::size_t before = changeCount();
    tap(screen->getMainButton());
    // The complete record: the button initialises the prompt again, sets its texts and then shows
    // it with the forced flag. That flag is why displayed is 1 in spite of the earlier refusal.
    EXPECT_EQ(engine::ReviewPrompt::records(),
              std::vector<std::string>({"init",
                                        "texts Velmora Games \u2122 | Did you enjoy Quandrix? Please give it a "
                                        "rating! | Rate now |  | Cancel",
                                        "show forced=1 displayed=1"}));
    rt->frames(35);
    EXPECT_EQ(changesSince(before), std::vector<std::string>({"Levels@0.5"}));
}

TEST_F(OutcomeTest, EndScreenInvisibleCornerCloses) {
    start();
    LayerFinJuego* screen = LayerFinJuego::mostrar();
    ASSERT_NE(screen, nullptr);
    Boton* corner = screen->getCloseButton();
    ASSERT_NE(corner, nullptr);
    // Fully transparent but still active: the tap further down has to hit it.
    EXPECT_EQ(corner->getOpacity(), 0);
    EXPECT_FLOAT_EQ(corner->getPositionX(), 0.9f * win().width);
    EXPECT_FLOAT_EQ(corner->getPositionY(), 0.9f * win().height);
    rt->frames(1);
    // Drops the unlock sound played on opening, so the closing sound is the only one expected.
    engine::Audio::instance().recorder()->clearRecords();
    const std::size_t before = changeCount();
    // The tap goes to a point, (864, 576) in a 960x640 window, and not to the button object, so it
    // also shows that the corner can be hit where it is said to be.
    tap(Vec2(0.9f * win().width, 0.9f * win().height));  // the close button removes its own screen
    EXPECT_EQ(scene->getChildByTag(LayerFinJuego::TAG_DESBLOQUEADO), nullptr);
    EXPECT_EQ(effects(), std::vector<std::string>({"sounds/ui/popup_close.mp3"}));
    // The empty case is tested first because back() may not be called on an empty vector. rfind
    // with position 0 only matches at the start, so the condition is that the last record does not
    // begin with "show".
    EXPECT_TRUE(engine::ReviewPrompt::records().empty() ||
                engine::ReviewPrompt::records().back().rfind("show", 0) != 0)
        << "closing asks for no review";
    EXPECT_EQ(changeCount(), before);
    LayerFinJuego::ocultar(nullptr);  // nothing open: nothing happens
    tap(Vec2(30.f, 30.f));
    // Exactly one: the last tap reaches the puzzle, and the one that closed the screen did not.
    EXPECT_EQ(count("touch"), 1);
}

// ---- screenshots --------------------------------------------------------------------------------

// Each popup over a plain background at two window shapes. The pictures go to
// $QUANDRIX_OUTCOME_SHOTS when it is set (for a look by eye), else to the test's temp folder.
TEST_F(OutcomeTest, ScreenshotsAtTwoSizes) {
    const char* env = std::getenv("QUANDRIX_OUTCOME_SHOTS");
    // An environment variable that is set but empty counts as not set.
    const std::string dir = env && *env ? env : game.root + "/shots";
    std::filesystem::create_directories(dir);
    struct Shot {
        const char* name;
        // Opens one popup. The picture panel and the end screen take no puzzle, so their entries
        // ignore the argument.
        std::function<void(OutcomePuzzle*)> open;
    };
    const Shot shots[] = {
        {"success_logic", [](OutcomePuzzle* p) { LayerSuccess::mostrar(p, 2, LOGICA); }},
        {"success_elixir", [](OutcomePuzzle* p) { LayerSuccess::mostrar(p, 1, ELIXIR); }},
        {"success_text",
         [](OutcomePuzzle* p) {
             if (LayerSuccess* s = LayerSuccess::mostrar(p, 3, LOGICA)) s->setTexto("Two more stages to win the badge");
         }},
        {"gameover_logic", [](OutcomePuzzle* p) { addGameOver(p, "The wolf ate the goat while you were away!", false, LOGICA); }},
        {"gameover_elixir_faded", [](OutcomePuzzle* p) { addGameOver(p, "Wrong answer", true, ELIXIR); }},
        {"situacion", [](OutcomePuzzle*) { LayerSituacionNoOk::mostrar(NINO_CASTOR); }},
        {"finjuego", [](OutcomePuzzle*) { LayerFinJuego::mostrar(); }},
    };
    for (auto [width, height] : {std::pair<int, int>{960, 640}, std::pair<int, int>{1280, 720}}) {
        // Ends the game of the previous size before the next launch; in the first pass nothing has
        // been started yet.
        rt.reset();
        start(width, height);
        for (const Shot& s : shots) {
            SCOPED_TRACE(s.name);
            // A new scene for each picture, so a popup from the previous one cannot appear in it.
            newPuzzle();
            // The negative order keeps the plain background behind whatever the popup adds to the
            // puzzle.
            puzzle->addChild(engine::ColorLayer::create(engine::Color4B{60, 110, 170, 255}), -1);
            s.open(puzzle);
            rt->frames(2);
            const std::string path =
                dir + "/" + s.name + "_" + std::to_string(width) + "x" + std::to_string(height) + ".png";
            ASSERT_TRUE(rt->screenshot(path));
            // Only guards against a missing or nearly empty file. The picture itself is not
            // compared with anything, so the look still has to be judged by eye.
            EXPECT_GT(std::filesystem::file_size(path), 1000u);
        }
    }
}

}  // namespace
