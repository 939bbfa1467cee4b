// Logic level 13, the cakes and the balance, played through the headless runner from the real
// Logic selector: the layout on three screen shapes, cakes dragged onto the pans, weighings
// with the game's move of the odd weight, the pick and the direction, won and lost, a full pan,
// and the text hint.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "source/framework/layer_hint.h"
#include "source/puzzles/scales/balanzas_scene.h"
#include "source/puzzles/scales/scales_layout.h"
#include "tests/game/measuring_test_support.h"

namespace {

using engine::Vec2;
using namespace measuring_test;
using scales::Pan;

constexpr int kLevel = 13;
// Seconds a whole weighing is given, from the tap on the button until the pans are level again.
// One test looks at the pans 0.6 s in and then waits the other 2.1 s, so a longer swing in the
// game needs a larger value here.
constexpr double kWeighing = 2.7;

// Plays the level by touch alone, apart from the choice of the odd cake, which is set in the
// model. A test launches the game, calls open, fills the pans with setPans or put, weighs three
// times, then calls pick and, if the direction is asked, answer. The helpers all work on the scene
// last opened and do not check it for null, so each test asserts it first.
class ScalesTest : public MeasuringTest {
protected:
    // Enters the level and fixes which cake is odd, so the result of a weighing does not depend on
    // chance. Gives null if the scene did not open. Each call replaces the scene the other helpers
    // act on.
    BalanzasScene* open(int odd) {
        puzzle = enter<BalanzasScene>(kLevel);
        if (puzzle) puzzle->modelForTesting().setOdd(odd);
        return puzzle;
    }
    // The cake's starting place in world coordinates: its point in the layout table, raised by
    // half the cake's height.
    Vec2 home(int cake) const {
        Cake* c = puzzle->getCake(cake);
        return layout::at(scales_layout::kCakeLine[static_cast<std::size_t>(cake)]) +
               Vec2(0.f, c->getContentSize().height * 0.5f);
    }
    /// Drags a cake onto a pan (or back to its place off the pans).
    void put(int cake, Pan pan) {
        // The target is 50 above the pan's own point, so the cake is let go over the pan.
        const Vec2 to = pan == Pan::None ? home(cake) : worldOf(puzzle->getPan(pan)) + Vec2(0.f, 50.f);
        dragFrom(worldOf(puzzle->getCake(cake)), to, 8);
    }
    void setPans(const std::vector<int>& left, const std::vector<int>& right) {
        // The pans are emptied first, and the model is asked where each cake is. Without this a
        // cake left from an earlier weighing would stay on the scale or take up one of a pan's
        // five places.
        for (int c = 0; c < scales::NUM_CAKES; ++c)
            if (puzzle->getModel().pan(c) != Pan::None) put(c, Pan::None);
        for (int c : left) put(c, Pan::Left);
        for (int c : right) put(c, Pan::Right);
    }
    void weigh() {
        tap(puzzle->getWeighButton());
        rt->wait(kWeighing);
    }
    /// After the third weighing: a cake picked by lifting and letting go of it.
    void pick(int cake) {
        const Vec2 at = worldOf(puzzle->getCake(cake));
        dragFrom(at, at + Vec2(0.f, 5.f), 2);
    }
    LayerInfo* directionBox() const { return infoBox(); }
    // Answers the question by its picture: looks through the box's visible buttons, leaving out
    // the close button, for the one whose texture name has the wanted word. A failed ASSERT ends
    // only this helper, not the test that called it.
    void answer(bool heavier) {
        LayerInfo* box = directionBox();
        ASSERT_NE(box, nullptr);
        Boton* chosen = nullptr;
        for (engine::Node* c : box->getCanvas()->getChildren())
            if (auto* b = dynamic_cast<Boton*>(c))
                if (b->isVisible() && b != box->getCloseButton() &&
                    b->describeTexture().find(heavier ? "weighter" : "lighter") != std::string::npos)
                    chosen = b;
        ASSERT_NE(chosen, nullptr);
        tap(chosen);
        rt->wait(0.6);
    }

    BalanzasScene* puzzle = nullptr;
};

class ScalesScreenTest : public ScalesTest, public ::testing::WithParamInterface<Screen> {};
INSTANTIATE_TEST_SUITE_P(Screens, ScalesScreenTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& p) {
                             // The size becomes the test's suffix, so 960 by 640 gives w960x640.
                             // The names must differ, so no two screens in the list may share a
                             // size.
                             return "w" + std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
                         });

TEST_P(ScalesScreenTest, OpensFromTheSelectorWithCakesPansAndTheStand) {
    launchGame(GetParam().width, GetParam().height);
    // Goes through the selector and not open(): nothing is weighed here, so the odd cake does not
    // matter.
    puzzle = openFromSelector<BalanzasScene>(kLevel);
    ASSERT_NE(puzzle, nullptr);
    EXPECT_EQ(puzzle->getNombreEscena(), "BalanzasScene");
    EXPECT_EQ(puzzle->getTextoHelp(), text("HELP_BALANZAS"));
    EXPECT_EQ(engine::Audio::instance().currentMusicPath(), BalanzasScene::MUSIC);
    EXPECT_EQ(puzzle->getAttemptsLabel()->getString(), "3");
    const engine::Size vs = engine::Director::getInstance()->getVisibleSize();
    const engine::Rect stand = puzzle->getStand()->getWorldBoundingBox();
    EXPECT_NEAR(stand.minY(), 0.f, 0.5f) << "the stand rests on the bottom edge";
    EXPECT_LE(stand.size.height, vs.height * scales_layout::kStandHeight + 0.5f);
    EXPECT_GE(stand.size.height, vs.height * 0.75f) << "still most of the screen's height";
    EXPECT_NEAR(stand.midX(), vs.width * 0.5f, 0.5f);
    const engine::Rect button = puzzle->getWeighButton()->getWorldBoundingBox();
    EXPECT_NEAR(button.midY(), stand.maxY(), 1.f) << "the button on the stand's top";
    // Swinging up to 10 degrees either way, it stays whole on the screen.
    const engine::Size bs = puzzle->getWeighButton()->getContentSize() * puzzle->getStand()->getScale();
    // Half the height of the box around a rectangle turned by 10 degrees (0.1745 rad). A button of
    // 100 by 40 needs 0.5 * (17.4 + 39.4) = 28.4 above its centre, against 20 when it hangs
    // straight.
    const float halfSwung = 0.5f * (bs.width * std::sin(0.1745f) + bs.height * std::cos(0.1745f));
    EXPECT_LE(button.midY() + halfSwung, vs.height + 0.5f);
    for (const Boton* top : {puzzle->getBotonBack(), puzzle->getBotonHelp(), puzzle->getBotonHint()})
        EXPECT_FALSE(button.intersectsRect(top->getWorldBoundingBox()));
    // The cakes stand apart, the pans clear of each other and of the stand.
    for (int a = 0; a < scales::NUM_CAKES; ++a) {
        const engine::Rect ra = puzzle->getCake(a)->getWorldBoundingBox();
        EXPECT_GE(ra.minX(), 0.f);
        EXPECT_LE(ra.maxX(), vs.width);
        for (int b = a + 1; b < scales::NUM_CAKES; ++b)
            EXPECT_FALSE(ra.intersectsRect(puzzle->getCake(b)->getWorldBoundingBox())) << a << " and " << b;
    }
    const engine::Rect left = puzzle->getPan(Pan::Left)->getWorldBoundingBox();
    const engine::Rect right = puzzle->getPan(Pan::Right)->getWorldBoundingBox();
    EXPECT_LT(left.maxX(), right.minX());
    EXPECT_GE(left.minX(), 0.f);
    EXPECT_LE(right.maxX(), vs.width);
    // Five cakes side by side on a pan do not overlap.
    const float cakeWidth = puzzle->getCake(0)->getContentSize().width;
    // Slot positions are fractions of the pan's width. With slots 0.2 apart on a pan 300 wide, a
    // cake could be at most 60 wide.
    EXPECT_LE(cakeWidth, (scales_layout::kSlotX[1] - scales_layout::kSlotX[0]) * left.size.width);
    shot(std::string("scales_start_") + GetParam().name);
}

TEST_F(ScalesTest, ThreeWeighingsThePickAndEitherAnswerWin) {
    launchGame();
    ASSERT_NE(open(6), nullptr);
    setPans({0, 1, 2}, {3, 4, 6});  // three against three is never changed
    // Read while the scale is at rest. Both pans are compared with this one height later, which
    // relies on their resting level.
    const float panY = puzzle->getPan(Pan::Right)->getPositionY();
    EXPECT_EQ(effects(BalanzasScene::SOUND_DROP), 6);
    for (int c : {3, 4, 6})
        EXPECT_NEAR(puzzle->getCake(c)->getPositionY(),
                    puzzle->getPan(Pan::Right)->getSitio(puzzle->getModel().slot(c)).y, 0.5f);
    shot("scales_midway");
    tap(puzzle->getWeighButton());
    rt->wait(0.6);
    EXPECT_LT(puzzle->getPan(Pan::Left)->getPositionY(), panY - 70.f) << "the full side goes down";
    EXPECT_NE(puzzle->getStand()->getChildByTag(scales_layout::TAG_NEEDLE), nullptr);
    shot("scales_weighing");
    // While the scale moves the cakes stay put and the button does nothing.
    const Vec2 before = worldOf(puzzle->getCake(7));
    dragFrom(before, before + Vec2(60.f, 0.f), 4);
    EXPECT_NEAR(worldOf(puzzle->getCake(7)).x, before.x, 0.5f);
    rt->wait(kWeighing - 0.6);
    EXPECT_NEAR(puzzle->getPan(Pan::Left)->getPositionY(), panY, 0.5f) << "back where it was";
    EXPECT_NEAR(puzzle->getPan(Pan::Right)->getPositionY(), panY, 0.5f);
    EXPECT_EQ(puzzle->getAttemptsLabel()->getString(), "2");
    // The same cakes are weighed again: a repeated weighing still uses up an attempt.
    weigh();
    weigh();
    EXPECT_EQ(puzzle->getAttemptsLabel()->getString(), "0");
    EXPECT_TRUE(puzzle->getModel().weighingsOver());
    EXPECT_NE(puzzle->getChildByTag(scales_layout::TAG_BAND), nullptr);
    tap(puzzle->getWeighButton());
    EXPECT_FALSE(puzzle->getModel().scaleMoving()) << "no fourth weighing";
    shot("scales_pick");
    pick(6);
    ASSERT_NE(directionBox(), nullptr);
    EXPECT_EQ(directionBox()->getTexto(), text("BALANZAS_HEAVIER_LIGHTER"));
    EXPECT_FALSE(directionBox()->getCloseButton()->isVisible()) << "the question must be answered";
    shot("scales_direction");
    answer(false);  // the odd cake is the lighter one
    ASSERT_NE(successPanel(), nullptr);
    EXPECT_TRUE(store()->getNivelSuperadoLogica(kLevel));
    EXPECT_EQ(store()->getNivelStarsLogica(kLevel), 3);
    shot("scales_won");
}

// Each row changes one thing from the winning game: the cake picked, the direction answered, or
// whether cake 6 was ever on a pan. In the last two rows cake 6 stays off the scale, and both
// directions lose for the same reason.
TEST_F(ScalesTest, AWrongCakeAWrongDirectionOrACakeNeverWeighedLoses) {
    struct Row {
        const char* name;
        std::vector<int> right;  // against 0, 1, 2; the odd cake is 6
        int picked;
        bool heavier;
        const char* key;
    };
    const Row rows[] = {
        {"the wrong cake", {3, 4, 6}, 5, false, "BALANZAS_WRONG"},
        {"weighed, answered heavier", {3, 4, 6}, 6, true, "BALANZAS_LIGHTER"},
        {"never weighed, heavier", {3, 4, 5}, 6, true, "BALANZAS_NEVER_WEIGHED"},
        {"never weighed, lighter", {3, 4, 5}, 6, false, "BALANZAS_NEVER_WEIGHED"},
    };
    launchGame();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The level is entered anew for each row, giving back the three weighings. The saved
        // progress is shared by the rows, so one wrongly recorded win would fail the later rows
        // too.
        ASSERT_NE(open(6), nullptr);
        setPans({0, 1, 2}, r.right);
        weigh();
        weigh();
        weigh();
        pick(r.picked);
        // Only picking the odd cake brings up the direction question. Cake 5 loses at once, so
        // there is no box to answer.
        if (r.picked == 6) answer(r.heavier);
        LayerGameOver* over = gameOverPanel(puzzle);
        ASSERT_NE(over, nullptr);
        EXPECT_EQ(over->getReasonLabel()->getString(), text(r.key));
        EXPECT_FALSE(store()->getNivelSuperadoLogica(kLevel));
        if (r.picked == 5) shot("scales_lost");
    }
}

// With one cake against one, the odd cake 0 would give itself away at once, so the game moves the
// odd weight to a cake off the pans. The test checks only that it is neither 0 nor 1, and that the
// level scale has cleared both.
TEST_F(ScalesTest, ALuckyFirstWeighingIsBalancedByTheGame) {
    launchGame();
    ASSERT_NE(open(0), nullptr);
    setPans({0}, {1});
    weigh();
    EXPECT_NE(puzzle->getModel().oddCake(), 0) << "the odd weight went off the pans";
    EXPECT_NE(puzzle->getModel().oddCake(), 1);
    EXPECT_TRUE(puzzle->getModel().provenGood(0));
    EXPECT_TRUE(puzzle->getModel().provenGood(1));
}

TEST_F(ScalesTest, ASixthCakeFallsOffAFullPan) {
    launchGame();
    ASSERT_NE(open(8), nullptr);
    for (int c = 0; c < 5; ++c) put(c, Pan::Left);
    EXPECT_EQ(puzzle->getModel().freeSlots(Pan::Left), 0);
    const Vec2 drop = worldOf(puzzle->getPan(Pan::Left)) + Vec2(0.f, 50.f);
    dragFrom(worldOf(puzzle->getCake(5)), drop, 8);
    rt->wait(0.3);
    EXPECT_EQ(puzzle->getModel().pan(5), Pan::None);
    // The cake ends 200 below where it was let go. As that was 50 above the pan's point, it comes
    // to rest 150 below it.
    EXPECT_NEAR(worldOf(puzzle->getCake(5)).y, drop.y - 200.f, 0.5f);
    // Lifted and put back on its own pan, a cake takes the lowest free place.
    put(2, Pan::None);
    put(2, Pan::Left);
    // Cakes 0 to 4 took places 0 to 4 in turn, so lifting cake 2 leaves only place 2 free.
    EXPECT_EQ(puzzle->getModel().slot(2), 2);
}

TEST_F(ScalesTest, TheHintIsATextThatChangesNothing) {
    launchGame();
    ASSERT_NE(open(3), nullptr);
    // A cake is put on a pan before asking, so a hint that reset the puzzle would show up in the
    // checks below.
    put(0, Pan::Left);
    askHint(puzzle);
    // The hint hangs on the running scene, not on the puzzle, so it is looked up there by its tag.
    auto* hint = dynamic_cast<LayerHint*>(running()->getChildByTag(LayerHint::TAG_HINT));
    ASSERT_NE(hint, nullptr);
    EXPECT_NE(text("HINT_BALANZAS").find("three cakes on each pan"), std::string::npos);
    EXPECT_EQ(puzzle->getModel().pan(0), Pan::Left) << "nothing is put back";
    EXPECT_EQ(puzzle->getModel().oddCake(), 3);
    shot("scales_hint");
}

}  // namespace
