// The Logic selector through real scenes and taps: which screen a cell tap opens, the stars and
// requirements of the cells, the pulsing newest cell with the first scroll, the back key order
// and the star badge.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/label.h"
#include "source/app/logic_sql_helper.h"
#include "source/app/tags.h"
#include "source/framework/layer_help.h"
#include "source/framework/layer_info.h"
#include "source/framework/puzzle_hooks.h"
#include "source/menus/layer_daily_bonus.h"
#include "source/menus/levels.h"
#include "source/framework/base_scene.h"
#include "source/menus/nivel_item.h"
#include "source/framework/star_locked.h"
#include "tests/game/game_test_support.h"
#include "tests/game/running_game.h"

namespace {

engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
LogicSQLHelper* store() { return LogicSQLHelper::getInstance(); }

// Looks only at direct children of the scene. Null stands both for no scene and for another
// screen, so the tests also use it to ask whether the selector is showing.
Levels* levelsOf(engine::Scene* s) {
    if (!s) return nullptr;
    for (engine::Node* c : s->getChildren())
        if (auto* l = dynamic_cast<Levels*>(c)) return l;
    return nullptr;
}

// Compares class names as text, so a popup can be looked for without including its header.
bool hasChildNamed(engine::Scene* s, const std::string& name) {
    if (!s) return false;
    for (engine::Node* c : s->getChildren())
        if (name == c->typeName()) return true;
    return false;
}

class LogicSelectorTest : public gametest::RunningGameTest {
protected:
    void launch() { launchGame(); }
    /// The selector shown directly, its entry over.
    Levels* open() {
        // Goes straight to the selector instead of through the menus. The result is looked up in
        // the running scene, not in s, so it is null if the change did not take place.
        engine::Scene* s = Levels::createScene();
        EXPECT_NE(s, nullptr);
        if (!s) return nullptr;
        engine::Director::getInstance()->replaceScene(s);
        rt->frames(2);
        return levelsOf(running());
    }
    /// Scrolls the map so that cell n is on screen.
    void show(Levels* l, int n) {
        SlidingLayer* capa = l->getCapaDeslizante();
        // A cell appears at the layer's y plus its own, so 320 minus the cell's y puts it at the
        // middle of a 640 high window: a cell at 500 asks for -180. The clamp then keeps the layer
        // within its scroll range, so cells near either end are visible but off the middle.
        const float y = 320.f - l->getNivelItem(n)->getPosition().y;
        capa->setPosition(capa->getPosition().x,
                          std::clamp(y, capa->lowerLimit(), capa->upperLimit()));
        rt->frames(1);
    }
};

TEST_F(LogicSelectorTest, CellTapOpensTheRightScreen) {
    struct Row {
        const char* name;
        // The total the store must hold, not an amount to add.
        int elixirs;
        int solvedUpTo;  // levels 1..solvedUpTo solved
        int cell;
        const char* expect;  // a popup class on the scene, or the puzzle's class
    };
    const Row rows[] = {
        {"level 1 on a fresh game", 0, 0, 1, "TwoFrogs"},
        {"5 elixirs for level 2", 5, 1, 2, "LayerNecesitasItems"},
        {"6 elixirs for level 2", 6, 1, 2, "GoatLettuceWolf"},
        {"level 3 opens its puzzle", 20, 2, 3, "VolcanScene"},
        {"level 4 opens its puzzle", 20, 3, 4, "CanibalsScene"},
        {"level 5 opens its puzzle", 30, 4, 5, "ElevatorsScene"},
        {"elixirs pass, level 4 unsolved", 100, 3, 6, "LayerNecesitasSuperar"},
        {"elixirs tested first", 0, 0, 3, "LayerNecesitasItems"},
    };
    launch();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // All rows share one store, so the difference is added: from 5 to 6 adds 1, and the last
        // row, coming from 100, adds -100.
        store()->addElixiresUsuario(r.elixirs - store()->getElixiresGanados());
        for (int n = 1; n <= 14; ++n)
            if (n <= r.solvedUpTo) store()->setNivelSuperadoLogica(n, 1);
        // The selector is opened anew in each row, after the store has been changed, so that its
        // cells are built from the row's state.
        Levels* l = open();
        ASSERT_NE(l, nullptr);
        // The tap is a real touch at the cell's place on screen, so the cell has to be scrolled
        // into view first.
        show(l, r.cell);
        tap(l->getNivelItem(r.cell));
        EXPECT_EQ(Variables::LEVELS_NIVEL_CLICKADO, r.cell);
        EXPECT_EQ(l->getUltimoNivelPulsado(), r.cell);  // the callback ran on the selector itself
        rt->wait(0.6);
        const std::string expect = r.expect;
        // The expected name itself chooses the checks. For cell 2, "GoatLettuceWolf" is the name
        // of its own scene, so the puzzle must be running; "LayerNecesitasItems" is not, so the
        // selector must still be there with that popup on it.
        if (expect == Levels::nombreEscena(r.cell)) {
            engine::Scene* s = running();
            ASSERT_FALSE(s->getChildren().empty());
            EXPECT_STREQ(s->getChildren().front()->typeName(), r.expect);
            // Entering a puzzle also records its level as the current scene.
            EXPECT_EQ(Variables::CURRENT_SCENE, r.cell);
        } else {
            EXPECT_NE(levelsOf(running()), nullptr);
            EXPECT_TRUE(hasChildNamed(running(), r.expect)) << r.expect;
        }
    }
}

TEST_F(LogicSelectorTest, FreshGameCellOnePulsesAndCellTwoAsksForSix) {
    launch();
    Levels* l = open();
    ASSERT_NE(l, nullptr);
    for (int n = 1; n <= 14; ++n) {
        SCOPED_TRACE(n);
        NivelItem* c = l->getNivelItem(n);
        ASSERT_NE(c, nullptr);
        // With nothing solved and no elixirs only the first cell can be played, and it is also the
        // only one with a running action, the pulse.
        EXPECT_EQ(c->isJugable(), n == 1);
        EXPECT_EQ(c->getNumberOfRunningActions() > 0, n == 1);
        // Each cell reports its tap to the selector that holds it.
        EXPECT_EQ(c->getTarget(), l);
    }
    NivelItem* dos = l->getNivelItem(2);
    engine::Node* icon = dos->getChildByTag(NivelItem::TAG_ELIXIR_ICON);
    ASSERT_NE(icon, nullptr);
    // The requirement is a child of the icon, not of the cell, so it takes two lookups. It is a
    // label while elixirs are lacking and a check mark sprite once there are enough.
    auto* x = dynamic_cast<engine::Label*>(icon->getChildByTag(NivelItem::TAG_REQUISITO));
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->getString(), "x6");
    // The map's own lower-left corner, carried to world coordinates, must fall on the window's
    // left edge.
    EXPECT_FLOAT_EQ(l->getMapa()->convertToWorldSpace(engine::Vec2(0.f, 0.f)).x, 0.f);  // edge to edge
    // Cell 1 is as high as the map's bottom edge allows.
    EXPECT_FLOAT_EQ(l->getCapaDeslizante()->getPosition().y, l->getCapaDeslizante()->upperLimit());
}

TEST_F(LogicSelectorTest, ScrolledToTheTopTheMapMeetsTheScreensTopAndLeftEdges) {
    // A wide window and the design's: the map leaves no band of the black behind it.
    for (const engine::Size shape : {engine::Size(960, 640), engine::Size(2340, 1080)}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(shape.width)));
        launchGame(static_cast<int>(shape.width), static_cast<int>(shape.height));
        store()->setUnixTimeUltimoCollect();  // today's bonus taken: nothing covers the map
        Levels* l = open();
        ASSERT_NE(l, nullptr);
        const engine::Size vs = engine::Director::getInstance()->getVisibleSize();
        // The finger pulls the map down, twice its height, and lets it settle.
        for (int i = 0; i < 8; ++i) rt->drag(engine::Vec2(0.5f * vs.width, 0.9f * vs.height),
                                             engine::Vec2(0.5f * vs.width, 0.1f * vs.height), 0.2);
        rt->wait(3.0);
        // Measured in world coordinates, after every parent's offset and scale, which makes it
        // comparable with the window's edges.
        const engine::Rect map = l->getMapa()->getWorldBoundingBox();
        // If the map stopped short of the window's top, maxY would be less than the height and the
        // black would show above it.
        EXPECT_NEAR(map.maxY(), vs.height, 0.5f);
        EXPECT_NEAR(map.minX(), 0.f, 0.5f);
        // Ends this run of the game so that the next shape is launched from scratch.
        rt.reset();
    }
}

TEST_F(LogicSelectorTest, NewestPlayableCellPulsesAtMidHeight) {
    launch();
    // More than the fourteen levels ask for, so only the solved levels decide how far the player
    // may go: 1 to 6 solved makes 7 the newest playable cell.
    store()->addElixiresUsuario(1000);
    for (int n = 1; n <= 6; ++n) store()->setNivelSuperadoLogica(n, 2);
    Levels* l = open();
    ASSERT_NE(l, nullptr);
    for (int n = 1; n <= 14; ++n) EXPECT_EQ(l->getNivelItem(n)->getNumberOfRunningActions() > 0, n == 7) << n;
    // The AR conversion counts from the anchor point, so the zero vector gives the cell's own
    // position in the world. 320 is half of the 640 high window.
    const engine::Vec2 w = l->getNivelItem(7)->convertToWorldSpaceAR(engine::Vec2(0.f, 0.f));
    EXPECT_NEAR(w.y, 320.f, 0.5f);
    // Solved levels show stars and no elixir icon; level 7's requirement is met: a check mark.
    EXPECT_EQ(l->getNivelItem(3)->getChildByTag(NivelItem::TAG_ELIXIR_ICON), nullptr);
    engine::Node* icon = l->getNivelItem(7)->getChildByTag(NivelItem::TAG_ELIXIR_ICON);
    ASSERT_NE(icon, nullptr);
    // The tag is the same as for the "x6" label; the cast to a sprite is what tells the check mark
    // from it.
    auto* check = dynamic_cast<engine::Sprite*>(icon->getChildByTag(NivelItem::TAG_REQUISITO));
    ASSERT_NE(check, nullptr);
    EXPECT_NE(check->describeTexture().find("ui/check.png"), std::string::npos);
}

TEST_F(LogicSelectorTest, StarsFollowTheStarTable) {
    struct Row {
        int level, stars;
        // scale is the star's scale, cy and sideY are heights as fractions of the cell's height,
        // and sideE is the side stars' distance from the cell's middle, counted in scaled star
        // widths.
        float scale, cy, sideE, sideY;
    };
    const Row rows[] = {{1, 3, 1.0f, 0.3f, 0.8f, 0.35f}, {5, 2, 0.9f, 1.1f, 0.81f, 1.0f}, {8, 1, 0.8f, 0.9f, 0.64f, 0.82f},
                        {13, 3, 0.7f, 0.2f, 0.49f, 0.25f}, {11, 0, 0.6f, 0.25f, 0.54f, 0.25f}};
    launch();
    // Stored before the selector opens, because the cells draw their stars from what the store
    // holds then.
    for (const Row& r : rows) store()->setNivelSuperadoLogica(r.level, r.stars);
    Levels* l = open();
    ASSERT_NE(l, nullptr);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.level);
        NivelItem* c = l->getNivelItem(r.level);
        const engine::Size s = c->getContentSize();
        engine::Node* left = c->getChildByTag(NivelItem::TAG_STAR_LEFT);
        engine::Node* centre = c->getChildByTag(NivelItem::TAG_STAR_CENTRE);
        engine::Node* right = c->getChildByTag(NivelItem::TAG_STAR_RIGHT);
        // Stars fill in the order left, centre, right: one star shows the left alone, two add the
        // centre and three add the right.
        EXPECT_EQ(left != nullptr, r.stars >= 1);
        EXPECT_EQ(centre != nullptr, r.stars >= 2);
        EXPECT_EQ(right != nullptr, r.stars >= 3);
        // A level with no stars has nothing to measure.
        if (!left) continue;
        // The content size ignores scale, so the width on the cell is worked out here. For level
        // 5, a star 40 wide at 0.9 gives 36, and 0.81 of that puts the left star 29.16 to the left
        // of the middle.
        const float e = left->getContentSize().width * r.scale;
        EXPECT_FLOAT_EQ(left->getScale(), r.scale);
        EXPECT_NEAR(left->getPosition().x, 0.5f * s.width - r.sideE * e, 0.01f);
        EXPECT_NEAR(left->getPosition().y, r.sideY * s.height, 0.01f);
        if (centre) {
            EXPECT_NEAR(centre->getPosition().y, r.cy * s.height, 0.01f);
            // The centre star is given an explicit drawing order, since it can overlap its
            // neighbours.
            EXPECT_EQ(centre->getLocalZOrder(), 2);
        }
        if (right) {
            // The right star mirrors the left one around the cell's middle.
            EXPECT_NEAR(right->getPosition().x, 0.5f * s.width + r.sideE * e, 0.01f);
        }
    }
}

TEST_F(LogicSelectorTest, UnplayableCellWobblesAndStaysDark) {
    launch();
    Levels* l = open();
    ASSERT_NE(l, nullptr);
    show(l, 2);
    store()->addElixiresUsuario(100);  // the gate is the previous level, not the elixirs
    NivelItem* c = l->getNivelItem(3);
    tap(c);
    // The dark tint of a closed cell has to survive the tap.
    EXPECT_EQ(c->getColor(), engine::Color3B(100, 100, 100));
    float lo = 0.f, hi = 0.f;
    // The extremes of the wobble exist only on the way, so the angle is read after each frame. The
    // narrow tolerance means that some frame has to land on each turning point, and after the loop
    // the cell must stand upright again.
    for (int i = 0; i < 40; ++i) {
        rt->frames(1);
        lo = std::min(lo, c->getRotation());
        hi = std::max(hi, c->getRotation());
    }
    EXPECT_NEAR(lo, -10.f, 0.01f);
    EXPECT_NEAR(hi, 10.f, 0.01f);
    EXPECT_NEAR(c->getRotation(), 0.f, 0.01f);
}

TEST_F(LogicSelectorTest, BackKeyClosesPopupsInOrderThenLeaves) {
    launch();
    Levels* l = open();
    ASSERT_NE(l, nullptr);
    // The daily bonus opens 0.7 s after the entry, so this wait puts its opening before the two
    // popups below instead of among the key presses.
    rt->wait(1.0);
    // Whatever the daily bonus opened is closed first, so the order below is the selector's own.
    LayerHelp::mostrar("help", nullptr);
    // Opened after the help, yet the back key closes the help first: the order is fixed by kind of
    // popup, not by which came last.
    LayerInfo::mostrar("info");
    rt->frames(1);
    rt->back();
    rt->wait(1.0);
    EXPECT_EQ(running()->getChildByTag(tags::TAG_HELP), nullptr);
    // Other layers can carry this tag, so the cast makes sure that the information box itself is
    // what remains.
    EXPECT_NE(dynamic_cast<LayerInfo*>(running()->getChildByTag(tags::TAG_INFO)), nullptr);
    rt->back();
    rt->wait(1.0);
    EXPECT_EQ(running()->getChildByTag(tags::TAG_INFO), nullptr);
    // The same selector object is still running, so closing the popups did not reload the screen.
    EXPECT_EQ(levelsOf(running()), l);
    rt->back();
    rt->wait(0.6);
    EXPECT_EQ(levelsOf(running()), nullptr);
    EXPECT_STREQ(running()->getChildren().empty() ? "" : running()->getChildren().front()->typeName(), "Inicio");
}

TEST_F(LogicSelectorTest, DailyBonusOpensAfterSevenTenthsAndCreditsTheCounter) {
    launch();
    Levels* l = open();  // its entry is over after these two frames
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(engine::Audio::instance().currentMusicPath(), "sounds/hawaii.mp3");
    // At sixty frames a second 36 frames are 0.6 s and the 8 more below make 0.73 s, so the two
    // checks close in on the 0.7 s delay from both sides.
    rt->frames(36);
    EXPECT_FALSE(hasChildNamed(running(), "LayerDailyBonus"));
    rt->frames(8);
    EXPECT_TRUE(hasChildNamed(running(), "LayerDailyBonus"));
    const int before = store()->getElixiresGanados();
    // Called directly, without the bonus layer, to check the selector's side alone: the store and
    // the label on screen must both change within the call, with no frame in between.
    l->onSumarElixir(8);
    EXPECT_EQ(store()->getElixiresGanados(), before + 8);
    EXPECT_EQ(l->getLabelElixires()->getString(), std::to_string(before + 8));
}

TEST_F(LogicSelectorTest, LeavingBeforeTheDailyBonusShowsNoBonus) {
    launch();
    Levels* l = open();
    ASSERT_NE(l, nullptr);
    // About 0.2 s, well before the bonus is due.
    rt->frames(12);
    tap(l->getBotonBackBase());
    // With the 12 frames before it this runs to about 0.87 s, past the moment the bonus was due.
    // Looking at the running scene after every frame also catches a bonus that opens on the way
    // out or on the next screen.
    for (int i = 0; i < 40; ++i) {
        rt->frames(1);
        EXPECT_FALSE(hasChildNamed(running(), "LayerDailyBonus")) << i;
    }
    EXPECT_EQ(levelsOf(running()), nullptr);
    EXPECT_STREQ(running()->getChildren().front()->typeName(), "Inicio");
}

TEST_F(LogicSelectorTest, EveryLevelOpensItsOwnPuzzleAndBackLeadsToTheSelector) {
    launch();
    for (int n = 1; n <= NivelItem::NUM_NIVELES; ++n) {
        SCOPED_TRACE(n);
        // This call skips the checks a cell tap goes through, so every puzzle opens although
        // nothing is solved and no elixirs are owned.
        Levels::GoToScene(n);
        rt->wait(0.6);
        ASSERT_FALSE(running()->getChildren().empty());
        EXPECT_STREQ(running()->getChildren().front()->typeName(), Levels::nombreEscena(n));
        // Puzzles share the BaseScene class, which gives the test their level number and Back
        // whatever the puzzle is.
        auto* puzzle = dynamic_cast<BaseScene*>(running()->getChildren().front());
        ASSERT_NE(puzzle, nullptr);
        EXPECT_EQ(puzzle->getLevelNumber(), n) << "the scene is given its level";
        puzzle->Back(nullptr);  // (a first visit's help board may lie over the button)
        rt->wait(0.6);
        EXPECT_NE(levelsOf(running()), nullptr);
    }
    // The numbers just outside both ends of the range give null instead of a scene.
    EXPECT_EQ(Levels::escenaNivel(0), nullptr);
    EXPECT_EQ(Levels::escenaNivel(NivelItem::NUM_NIVELES + 1), nullptr);
}

TEST_F(LogicSelectorTest, StarBadgeUnlocks) {
    launch();
    engine::RecordingAudioBackend* rec = engine::Audio::instance().recorder();
    ASSERT_NE(rec, nullptr);
    // The argument says whether the badge starts locked. With false it is unlocked from the
    // beginning and the revelation sound stays silent. The local name open hides the fixture's
    // open() in this test.
    StarLocked* open = StarLocked::create(false);
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->isUnlocked());
    EXPECT_EQ(rec->effectCount("sounds/revelation.mp3"), 0);
    StarLocked* badge = StarLocked::create(true);
    ASSERT_NE(badge, nullptr);
    // The badge has to be in the running scene, or the frames below would not advance its
    // animation.
    running()->addChild(badge);
    EXPECT_FALSE(badge->isUnlocked());
    badge->unlock();
    EXPECT_TRUE(badge->isUnlocked());
    // Unlocking leaves the inner part at a negative order, which draws it behind the badge itself.
    EXPECT_EQ(badge->getChildByTag(StarLocked::TAG_INSIDE)->getLocalZOrder(), -1);
    EXPECT_EQ(rec->effectCount("sounds/revelation.mp3"), 1);
    // The unlock animation is sampled at its peak of 1.5 after 30 frames and back at normal size
    // after 60.
    rt->frames(30);
    EXPECT_NEAR(badge->getScale(), 1.5f, 0.01f);
    rt->frames(30);
    EXPECT_NEAR(badge->getScale(), 1.f, 0.01f);
}

// ---- the corners at every window shape ----------------------------------------------------------------

struct Shape {
    int width, height;
};
// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter; without
// it a failure would show the struct's raw bytes.
void PrintTo(const Shape& s, std::ostream* os) { *os << s.width << "x" << s.height; }

// The base fixture takes no parameter, so the interface is added here. That lets these tests share
// open() with the plain ones and still read GetParam().
class LogicSelectorShapesTest : public LogicSelectorTest, public ::testing::WithParamInterface<Shape> {
protected:
    /// A cell's number, elixir icon and requirement (those it has).
    static std::vector<engine::Node*> shownSigns(NivelItem* cell) {
        std::vector<engine::Node*> out;
        if (engine::Node* n = cell->getChildByTag(NivelItem::TAG_NUMERO)) out.push_back(n);
        // The requirement hangs from the icon, so it is looked for only when there is one. A
        // solved cell has no icon and gives at most its number.
        if (engine::Node* icon = cell->getChildByTag(NivelItem::TAG_ELIXIR_ICON)) {
            out.push_back(icon);
            if (engine::Node* r = icon->getChildByTag(NivelItem::TAG_REQUISITO)) out.push_back(r);
        }
        return out;
    }
    /// Where a node's ink is in the window: a label's laid-out text, else its bounding box.
    static engine::Rect inkOf(engine::Node* n) {
        // A label's box can differ from its text, which would make the overlap checks too strict
        // or too lax. The text's two corners are converted separately, so the scale of the parents
        // is included: text 40 wide under a scale of 0.5 comes out 20 wide.
        auto* label = dynamic_cast<engine::Label*>(n);
        if (!label) return n->getWorldBoundingBox();
        const engine::Rect t = label->getTextRect();
        const engine::Vec2 lo = label->convertToWorldSpace(engine::Vec2(t.minX(), t.minY()));
        const engine::Vec2 hi = label->convertToWorldSpace(engine::Vec2(t.maxX(), t.maxY()));
        return engine::Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
    }
    /// $QUANDRIX_SELECTOR_SHOTS when set, else the test's own folder.
    std::string shot(const std::string& name) {
        const char* keep = std::getenv("QUANDRIX_SELECTOR_SHOTS");
        // An empty variable counts as unset.
        const std::string dir = keep && *keep ? keep : game.root;
        // A folder named by the variable may not exist yet, so it is created before a picture is
        // written there.
        engine::Files::createDirectories(dir);
        return dir + "/selector-" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) + "-" +
               name + ".png";
    }
};

TEST_P(LogicSelectorShapesTest, Screenshots) {
    launchGame(GetParam().width, GetParam().height);
    Levels* l = open();
    ASSERT_NE(l, nullptr);
    // The counter covers no cell's number or requirement where the map first stands.
    const engine::Rect counter = l->getContadorElixires()->getWorldBoundingBox();
    for (int n = 1; n <= NivelItem::NUM_NIVELES; ++n) {
        NivelItem* cell = l->getNivelItem(n);
        ASSERT_NE(cell, nullptr);
        // Done before the bonus opens and without scrolling, so it judges the view the player gets
        // first.
        for (engine::Node* sign : shownSigns(cell)) {
            const engine::Rect r = inkOf(sign);
            EXPECT_FALSE(r.intersectsRect(counter)) << "cell " << n << " sign at y " << r.minY() << ".." << r.maxY()
                                                    << " x " << r.minX() << ".." << r.maxX() << ", counter y "
                                                    << counter.minY() << ".." << counter.maxY() << " x "
                                                    << counter.minX() << ".." << counter.maxX();
        }
    }
    EXPECT_TRUE(gametest::insideWindow(l->getContadorElixires()));
    EXPECT_TRUE(rt->screenshot(shot("1-map")));
    // Longer than the 0.7 s delay, so the bonus is on screen for the second picture.
    rt->wait(1.0);
    EXPECT_TRUE(hasChildNamed(running(), "LayerDailyBonus"));
    EXPECT_TRUE(rt->screenshot(shot("2-daily-bonus")));
    // Found by tag and then cast, because the tag alone does not prove which layer it is.
    auto* bonus = dynamic_cast<LayerDailyBonus*>(running()->getChildByTag(LayerDailyBonus::TAG_DESBLOQUEADO));
    ASSERT_NE(bonus, nullptr);
    tap(bonus->getCollectButton());
    rt->wait(0.5);
    // The close button, shown now, stands on the board and covers no sign of the map behind.
    Boton* close = bonus->getCloseButton();
    ASSERT_NE(close, nullptr);
    // Full opacity half a second after collecting shows that the button has finished appearing, so
    // the overlap checks below concern something the player really sees.
    EXPECT_EQ(close->getOpacity(), 255);
    const engine::Rect shut = close->getWorldBoundingBox();
    EXPECT_TRUE(gametest::insideWindow(close));
    EXPECT_FALSE(shut.intersectsRect(l->getContadorElixires()->getWorldBoundingBox())) << "over the counter";
    for (int n = 1; n <= NivelItem::NUM_NIVELES; ++n)
        for (engine::Node* sign : shownSigns(l->getNivelItem(n))) {
            const engine::Rect r = inkOf(sign);
            EXPECT_FALSE(r.intersectsRect(shut)) << "the close button covers cell " << n << "'s sign at y " << r.minY()
                                                 << ".." << r.maxY() << " x " << r.minX() << ".." << r.maxX()
                                                 << "; button y " << shut.minY() << ".." << shut.maxY() << " x "
                                                 << shut.minX() << ".." << shut.maxX();
        }
    EXPECT_TRUE(bonus->getBackground()->getWorldBoundingBox().containsPoint(close->getPosition()))
        << "the close button sits on the board";
    EXPECT_TRUE(rt->screenshot(shot("3-collected")));
}

const Shape kShapes[] = {{960, 640}, {1024, 768}, {1280, 720}, {2340, 1080}};
INSTANTIATE_TEST_SUITE_P(Shapes, LogicSelectorShapesTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& p) {
                             // Names each case by its size, as in w960x640, instead of an index.
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // the names must be unique, so two equal shapes can't be listed.
                             return "w" + std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
                         });

}  // namespace
