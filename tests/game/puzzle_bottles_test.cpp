// Logic level 6, the milk bottles, played through the headless runner from the real Logic
// selector: the layout on three screen shapes, pours made by dragging one bottle onto another,
// bottles dragged into the boxes, the weighing with its win and its loss, the check before every
// bottle is boxed, the six hint panels, and the selector's music after leaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/label.h"
#include "source/framework/layer_hint_steps.h"
#include "source/puzzles/bottles/botellas_scene.h"
#include "source/puzzles/bottles/bottles_layout.h"
#include "tests/game/measuring_test_support.h"

namespace {

using engine::Vec2;
using namespace measuring_test;
using bottles::B3;
using bottles::B5;
using bottles::B8;
using bottles::Box;
using Litres = std::array<int, bottles::NUM_BOTTLES>;

// Steers the bottle scene with simulated presses, moves and releases, and compares what is drawn
// with what the model holds. launchGame comes first, then open() or openFromSelector fills the
// puzzle pointer, which the helpers for dragging, pouring and boxing all read. Amounts are listed
// in the order 3, 5 and 8 litres, so a new game is {0, 0, 8}. The level is won when both boxes
// weigh 4 litres, and the check button starts a weighing only when all three bottles are boxed.
constexpr int kLevel = 6;

class BottlesTest : public MeasuringTest {
protected:
    BotellasScene* open() {
        puzzle = enter<BotellasScene>(kLevel);
        return puzzle;
    }
    Vec2 at(int bottle) const { return worldOf(puzzle->getBottle(bottle)); }
    /// Drags a bottle onto another, lets go beside its middle (so the two can still be told
    /// apart by a finger), then carries it back to where it stood.
    void pour(int from, int to) {
        // Read before the drag, because the bottle's own position changes with it and home is
        // needed for the way back.
        const Vec2 home = at(from);
        const Vec2 target = at(to);
        // The bottle is dropped on the side it comes from, half the target's width plus 10 from
        // the middle. A target 80 wide at x 500, approached from the left, gives a reach of 50 and
        // a drop at x 450.
        const float side = home.x < target.x ? -1.f : 1.f;
        const float reach = puzzle->getBottle(to)->getBoundingBox().size.width * 0.5f + 10.f;
        const Vec2 drop(target.x + side * reach, target.y);
        dragFrom(home, drop);
        rt->wait(0.3);
        // The finger goes down where the bottle is now, not at the drop point. Carrying it home
        // clears the target, so that the next pour starts from separate bottles.
        dragFrom(at(from), home);
        rt->wait(0.3);
    }
    /// Drags a bottle down into a box, `dx` design points off the box's middle.
    void intoBox(int bottle, bool pink, float dx) {
        const Vec2 box = worldOf(puzzle->getBox(pink, false));
        // The height is a fixed 40, close to the bottom of the screen, while the sideways offset
        // is scaled from design points to the current screen.
        dragFrom(at(bottle), Vec2(box.x + layout::width(dx), 40.f), 16);
        rt->wait(0.3);
    }
    Litres litres() const { return puzzle->getModel().allContents(); }

    // Null until a scene has been opened, and to be assigned again after each new launch. The
    // helpers use it unchecked, so a test asserts it first.
    BotellasScene* puzzle = nullptr;
};

class BottlesScreenTest : public BottlesTest, public ::testing::WithParamInterface<Screen> {};
// GoogleTest allows only letters, digits and underscores in parameter names, hence a form such as
// w800x600.
INSTANTIATE_TEST_SUITE_P(Screens, BottlesScreenTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& p) { return "w" + std::to_string(p.param.width) + "x" + std::to_string(p.param.height); });

TEST_P(BottlesScreenTest, OpensFromTheSelectorWithTheBottlesAboveTheBoxes) {
    launchGame(GetParam().width, GetParam().height);
    puzzle = openFromSelector<BotellasScene>(kLevel);
    ASSERT_NE(puzzle, nullptr);
    EXPECT_EQ(BotellasScene::getInstance(), puzzle);
    EXPECT_EQ(Variables::CURRENT_SCENE, kLevel);
    EXPECT_EQ(puzzle->getNombreEscena(), "BotellasScene");
    EXPECT_EQ(puzzle->getTextoHelp(), text("HELP_BOTELLAS"));
    EXPECT_EQ(engine::Audio::instance().currentMusicPath(), BotellasScene::MUSIC);
    const engine::Size vs = engine::Director::getInstance()->getVisibleSize();
    const engine::Rect bg = puzzle->getBackground()->getWorldBoundingBox();
    // Half a point of slack absorbs rounding, so that a background which just meets the edge still
    // counts as covering it.
    EXPECT_LE(bg.minX(), 0.5f);
    EXPECT_GE(bg.maxX(), vs.width - 0.5f);
    EXPECT_GE(bg.maxY(), vs.height - 0.5f);

    const engine::Rect check = puzzle->getCheckButton()->getWorldBoundingBox();
    for (int b : {B3, B5, B8}) {
        SCOPED_TRACE(b);
        Bottle* bottle = puzzle->getBottle(b);
        ASSERT_NE(bottle, nullptr);
        EXPECT_EQ(bottle->getCapacity(), bottles::CAPACITIES[static_cast<std::size_t>(b)]);
        EXPECT_FLOAT_EQ(bottle->getPositionX(), layout::at(bottles_layout::kBottleStart[static_cast<std::size_t>(b)]).x);
        const engine::Rect r = bottle->getWorldBoundingBox();
        // A bottle that already overlapped a box at the start would look boxed before the player
        // had moved it.
        EXPECT_GT(r.minY(), puzzle->getBox(false, true)->getWorldBoundingBox().maxY()) << "starts above the boxes";
        EXPECT_LT(r.maxY(), puzzle->getBotonBack()->getWorldBoundingBox().minY()) << "below the top buttons";
        EXPECT_FALSE(r.intersectsRect(check));
        EXPECT_FLOAT_EQ(bottle->getMilkPercentage(), b == B8 ? 100.f : 0.f);
    }
    // Two bottles fit side by side in a box.
    const float w3 = puzzle->getBottle(B3)->getBoundingBox().size.width;
    const float w8 = puzzle->getBottle(B8)->getBoundingBox().size.width;
    // The 3 and the 8 are the pair that matters, since the winning split puts both of them in the
    // pink box.
    EXPECT_LT(w3 + w8, puzzle->getBox(true, false)->getBoundingBox().size.width);
    shot(std::string("bottles_start_") + GetParam().name);
}

TEST_F(BottlesTest, SixPoursAndTheBoxingWinWithThreeStars) {
    launchGame();
    ASSERT_NE(open(), nullptr);
    // A pour ends when the source is empty or the target is full. From {0, 0, 8}, the 8 fills the
    // 5 and keeps 3; the 5 fills the 3 and keeps 2; the 3 empties into the 8, making 6. The 2
    // litres then move into the 3, the 8 fills the 5 and keeps 1, and the 5 tops up the 3 with 1
    // litre, which leaves 4.
    const Litres after[] = {{0, 5, 3}, {3, 2, 3}, {0, 2, 6}, {2, 0, 6}, {2, 5, 1}, {3, 4, 1}};
    int i = 0;
    // The pours come from the model's own hint script, so this also proves that following the hint
    // solves the level.
    for (const puzzle::HintStep& s : bottles::BottlesModel::hintScript()) {
        SCOPED_TRACE(i);
        pour(s.piece, s.target);
        EXPECT_EQ(litres(), after[i]);
        // The drawn level follows the share of each bottle's own capacity: 2 litres are 40 percent
        // in the 5-litre bottle but 25 percent in the 8-litre one.
        for (int b : {B3, B5, B8})
            EXPECT_FLOAT_EQ(puzzle->getBottle(b)->getMilkPercentage(),
                            100.f * static_cast<float>(litres()[static_cast<std::size_t>(b)]) /
                                static_cast<float>(bottles::CAPACITIES[static_cast<std::size_t>(b)]));
        for (int b : {B3, B5, B8})
            EXPECT_EQ(puzzle->getBottle(b)->getAmountText(), std::to_string(litres()[static_cast<std::size_t>(b)]) + " L");
        EXPECT_FALSE(puzzle->getBottle(s.piece)->getIsTurned()) << "straight again after the pour";
        ++i;
    }
    EXPECT_EQ(effects(BotellasScene::SOUND_POUR), 6);
    shot("bottles_midway");
    intoBox(B5, false, 0.f);
    // The two pink bottles go to opposite sides of the middle, so that neither is let go over the
    // other, which would count as a pour.
    intoBox(B8, true, -60.f);
    intoBox(B3, true, 70.f);
    EXPECT_EQ(litres(), (Litres{3, 4, 1})) << "boxing pours nothing";
    EXPECT_EQ(puzzle->getModel().box(B5), Box::Blue);
    EXPECT_EQ(puzzle->getModel().box(B8), Box::Pink);
    EXPECT_EQ(puzzle->getModel().box(B3), Box::Pink);
    tap(puzzle->getCheckButton());
    EXPECT_TRUE(puzzle->getModel().weighing());
    ASSERT_NE(puzzle->getChildByTag(bottles_layout::TAG_BLOCKER), nullptr);
    int fours = 0;
    // The weighing totals are looked for two levels below the scene. Labels inside a bottle are
    // skipped, because the 5-litre bottle also reads "4 L" at this point.
    for (engine::Node* c : puzzle->getChildren())
        for (engine::Node* g : c->getChildren())
            if (auto* l = dynamic_cast<engine::Label*>(g); l && !dynamic_cast<Bottle*>(c))
                fours += l->getString() == "4 L" ? 1 : 0;  // the totals, not the 5-litre's own amount
    // Blue holds the 4 litres of the 5-litre bottle and pink holds 1 + 3, so both totals read the
    // same.
    EXPECT_EQ(fours, 2);
    tap(puzzle->getCheckButton());
    EXPECT_EQ(effects(BotellasScene::SOUND_WEIGH), 1) << "the blocker takes the second press";
    // This wait stops short of the 2 s mark and the further 0.4 s passes it, which pins the
    // verdict from both sides.
    rt->wait(1.8);
    EXPECT_EQ(successPanel(), nullptr) << "judged after 2 s";
    rt->wait(0.4);
    ASSERT_NE(successPanel(), nullptr);
    // The blocker has to go once the verdict is in, or it would keep swallowing presses.
    EXPECT_EQ(puzzle->getChildByTag(bottles_layout::TAG_BLOCKER), nullptr);
    EXPECT_TRUE(store()->getNivelSuperadoLogica(kLevel));
    EXPECT_EQ(store()->getNivelStarsLogica(kLevel), 3);
    shot("bottles_won");
}

TEST_F(BottlesTest, AnyOtherSplitLosesAndACheckBeforeBoxingOnlyAsks) {
    launchGame();
    ASSERT_NE(open(), nullptr);
    tap(puzzle->getCheckButton());
    LayerInfo* info = infoBox();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getTexto(), text("DISTRIBUTE_BOTELLAS"));
    // The tip must not start a weighing, or a verdict would follow although no bottle has been
    // placed.
    EXPECT_FALSE(puzzle->getModel().weighing());
    shot("bottles_boxes_tip");
    tap(info->getCloseButton());
    rt->wait(0.5);

    pour(B8, B5);  // 0 5 3
    intoBox(B5, false, 0.f);
    intoBox(B8, true, -60.f);
    // Two of the three bottles are boxed. The missing one is empty and would not change the
    // weight, yet the check still insists on it.
    tap(puzzle->getCheckButton());
    EXPECT_NE(infoBox(), nullptr) << "the 3 is in no box yet";
    tap(infoBox()->getCloseButton());
    rt->wait(0.5);
    // With the last bottle in place blue weighs 5 and pink 3 + 0, so the same button now leads to
    // a loss.
    intoBox(B3, true, 70.f);
    tap(puzzle->getCheckButton());
    rt->wait(2.1);
    LayerGameOver* over = gameOverPanel(puzzle);
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->getReasonLabel()->getString(), text("GAME_OVER_BOTELLAS"));
    // A loss must not mark the level as solved, even though the weighing ran to its end.
    EXPECT_FALSE(store()->getNivelSuperadoLogica(kLevel));
    shot("bottles_lost");
}

TEST_F(BottlesTest, PouringSoundsOnlyWhenTheDraggedBottleHeldMilk) {
    launchGame();
    ASSERT_NE(open(), nullptr);
    pour(B3, B8);  // empty onto full: nothing moves, silence
    EXPECT_EQ(effects(BotellasScene::SOUND_POUR), 0);
    EXPECT_EQ(litres(), (Litres{0, 0, 8}));
    // The 3-litre bottle is empty and takes only what it can hold, so 5 of the 8 litres stay
    // behind.
    pour(B8, B3);  // 3 litres
    EXPECT_EQ(litres(), (Litres{3, 0, 5}));
    pour(B8, B3);  // onto a full bottle: nothing moves, the sound still plays
    EXPECT_EQ(litres(), (Litres{3, 0, 5}));
    EXPECT_EQ(effects(BotellasScene::SOUND_POUR), 2);
    // Let go over nothing: the bottle stays where it was let go, upright.
    const Vec2 free(layout::at(480.f, 450.f));
    dragFrom(at(B5), free);
    rt->wait(0.3);
    EXPECT_NEAR(puzzle->getBottle(B5)->getPositionX(), free.x, 0.5f);
    EXPECT_FALSE(puzzle->getBottle(B5)->getIsTurned());
    // The sign belongs to a pour target, so a bottle let go over free space must not keep one.
    EXPECT_EQ(puzzle->getBottle(B5)->getAlerta(), nullptr);
}

TEST_F(BottlesTest, ABottleOverAnotherTiltsAndShowsThePourSign) {
    launchGame();
    ASSERT_NE(open(), nullptr);
    Bottle* eight = puzzle->getBottle(B8);
    // The finger stays down until the release further on, because the tilt and the sign exist only
    // while the bottle is held over another.
    rt->press(at(B8));
    rt->frames(1);
    const Vec2 over = at(B3);
    for (int i = 1; i <= 10; ++i) {
        // The bottle's position is read again at every step, so each move covers i tenths of the
        // distance still left. After three steps 0.9, 0.72 and then 0.504 of the way remain, and
        // the tenth step closes the gap completely.
        rt->move(Vec2(at(B8).x + (over.x - at(B8).x) * 0.1f * static_cast<float>(i), over.y));
        rt->frames(1);
    }
    rt->wait(0.3);
    EXPECT_TRUE(eight->getIsTurned());
    EXPECT_NEAR(eight->getRotation(), -120.f, 0.01f) << "the 8 comes from the right: it pours left";
    ASSERT_NE(eight->getAlerta(), nullptr);
    // The sign and the pour target are checked before the release, which clears the sign.
    EXPECT_EQ(eight->getPourTarget(), B3);
    shot("bottles_pour_sign");
    rt->release(over);
    rt->wait(0.3);
    EXPECT_FALSE(eight->getIsTurned());
    EXPECT_EQ(eight->getAlerta(), nullptr);
    EXPECT_EQ(litres(), (Litres{3, 0, 5}));
}

// A bottle let go over another is drawn in front of it, and the next press takes it: whichever
// bottle was made first, and whether or not the drop poured.
TEST_F(BottlesTest, ABottleLetGoOverAnotherStaysInFrontAndIsTheOneTakenNext) {
    struct Case {
        const char* name;
        int dragged, under;
    };
    // The first two rows drag an empty bottle and only the last one moves milk, so the order is
    // tested with and without a pour.
    const Case cases[] = {{"the 5 over the 8 (empty: no pour)", B5, B8},
                          {"the 3 over the 5", B3, B5},
                          {"the 8 over the 3 (pours)", B8, B3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs a fresh board, because a bottle moved or filled by the row before would
        // change what overlaps and what pours.
        rt.reset();
        launchGame();
        ASSERT_NE(open(), nullptr);
        const Vec2 onto = at(c.under);
        // Only 8 points off the middle, so the two bottles cover each other almost entirely and
        // the next press could land on either.
        dragFrom(at(c.dragged), Vec2(onto.x + 8.f, onto.y), 16);
        rt->wait(0.5);
        Bottle* dragged = puzzle->getBottle(c.dragged);
        Bottle* under = puzzle->getBottle(c.under);
        ASSERT_TRUE(dragged->getWorldBoundingBox().intersectsRect(under->getWorldBoundingBox()));
        const auto& kids = puzzle->getChildren();
        // Gives the position in the child list; of two children with the same z-order, the later
        // one is drawn in front.
        const auto where = [&](engine::Node* n) { return std::find(kids.begin(), kids.end(), n) - kids.begin(); };
        EXPECT_GT(where(dragged), where(under)) << "drawn after the bottle it lies on";
        // Coming to the front must not lift a bottle past the box fronts, or a boxed bottle would
        // appear to stand before its box.
        EXPECT_LT(dragged->getLocalZOrder(), puzzle->getBox(true, true)->getLocalZOrder()) << "still behind the box fronts";
        // The next press where both overlap moves the bottle on top.
        const Vec2 from = worldOf(dragged);
        // The press lands in the middle of the dragged bottle, a spot that the other one covers as
        // well. Moving one and leaving the other still shows that exactly one bottle took the
        // touch.
        dragFrom(from, Vec2(from.x, from.y + 60.f), 8);
        rt->wait(0.3);
        EXPECT_NEAR(worldOf(dragged).y, from.y + 60.f, 1.f);
        EXPECT_NEAR(worldOf(under).y, onto.y, 0.01f);
    }
}

// Dropped as low as a finger goes into either box, each bottle keeps its capacity mark and its
// amount above the box's front.
TEST_F(BottlesTest, EveryBoxedBottleShowsItsMarkAboveTheBoxsFront) {
    launchGame();
    ASSERT_NE(open(), nullptr);
    const struct {
        int bottle;
        bool pink;
        float dx;
    } drops[] = {{B3, true, 70.f}, {B8, true, -60.f}, {B5, false, 0.f}};
    for (const auto& d : drops) {
        SCOPED_TRACE(d.bottle);
        // Bottles from earlier rows stay where they were dropped, so the 8 goes in beside the 3 as
        // it would in play.
        intoBox(d.bottle, d.pink, d.dx);
        EXPECT_EQ(puzzle->getModel().box(d.bottle), d.pink ? Box::Pink : Box::Blue);
        const engine::Rect front = puzzle->getBox(d.pink, true)->getWorldBoundingBox();
        const engine::Rect bottle = puzzle->getBottle(d.bottle)->getWorldBoundingBox();
        // At least 55 percent of the bottle's height has to rise above the front panel. The next
        // check sets the opposite limit, so a bottle floating over the box fails too.
        EXPECT_GE(bottle.maxY() - front.maxY(), 0.55f * bottle.size.height) << "the mark is in sight";
        EXPECT_LT(bottle.minY(), front.maxY()) << "and the bottle stands in the box";
    }
}

TEST_F(BottlesTest, TheHintShowsSixPanelsOfPours) {
    launchGame();
    ASSERT_NE(open(), nullptr);
    askHint(puzzle);
    ASSERT_TRUE(puzzle->estaEnHint());
    auto* steps = dynamic_cast<LayerHintSteps*>(running()->getChildByTag(LayerHintSteps::TAG_HINT_STEPS));
    ASSERT_NE(steps, nullptr);
    const auto& panels = puzzle->getHintPanels();
    ASSERT_EQ(panels.size(), 6u);
    for (std::size_t i = 0; i < panels.size(); ++i) {
        SCOPED_TRACE(i);
        engine::Label* label = child<engine::Label>(panels[i].get());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), text("POURS_TO")) << "one wording for every row";
        const engine::Rect row = panels[i]->getWorldBoundingBox();
        const engine::Rect words = label->getWorldBoundingBox();
        int bottlesShown = 0;
        for (engine::Node* c : panels[i]->getChildren())
            if (auto* b = dynamic_cast<Bottle*>(c)) {
                ++bottlesShown;
                // The bottles in a panel are pictures only; an enabled one could be dragged about
                // inside the hint.
                EXPECT_FALSE(b->isEnabled());
                EXPECT_FLOAT_EQ(b->getMilkPercentage(), 0.f) << "no panel shows milk";
                // A bottle drawn as in the level, inside its row, clear of the words, and its
                // capacity written large enough to read.
                const engine::Rect box = b->getWorldBoundingBox();
                EXPECT_GE(box.minY(), row.minY());
                EXPECT_LE(box.maxY(), row.maxY());
                EXPECT_FALSE(box.intersectsRect(words));
                EXPECT_GE(box.size.height, 0.3f * row.size.height);
                engine::Label* capacity = child<engine::Label>(b);
                ASSERT_NE(capacity, nullptr);
                EXPECT_EQ(capacity->getString(), std::to_string(b->getCapacity()));
                EXPECT_GE(capacity->getWorldBoundingBox().size.height, 24.f);
            }
        // One bottle to pour from and one to pour into, so each panel stands for a single step.
        EXPECT_EQ(bottlesShown, 2);
    }
    // The model still holds the starting amounts, so a player can ask for the hint without losing
    // the state of the board.
    EXPECT_EQ(litres(), (Litres{0, 0, 8})) << "the hint replays nothing";
    shot("bottles_hint");
    tap(steps->getCloseButton());
    rt->frames(2);
    EXPECT_FALSE(puzzle->estaEnHint());
}

TEST_F(BottlesTest, LeavingKeepsTheSelectorsMusic) {
    launchGame();
    puzzle = openFromSelector<BotellasScene>(kLevel);
    ASSERT_NE(puzzle, nullptr);
    tap(puzzle->getBotonBack());
    // Leaves time for the scene change to finish, so that a level which stopped the music on its
    // way out would be caught by the checks below.
    rt->wait(1.2);
    ASSERT_NE(child<Levels>(running()), nullptr);
    EXPECT_TRUE(engine::Audio::instance().isBackgroundMusicPlaying());
    EXPECT_EQ(engine::Audio::instance().currentMusicPath(), "sounds/hawaii.mp3");
}

}  // namespace
