// Retry on Logic levels 6, 8, 12 and 13: a new scene of the same level through the cross-fade,
// which becomes the current puzzle; the old one, still fading out, is no longer reached, and a
// run or a weighing under way in the old scene lands nothing on the new one.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "source/framework/puzzle_layout.h"
#include "source/puzzles/bottles/botellas_scene.h"
#include "source/puzzles/sacks/sacks_scene.h"
#include "source/puzzles/sandclock/sand_clock_scene.h"
#include "source/puzzles/scales/balanzas_scene.h"
#include "tests/game/measuring_test_support.h"

namespace {

using namespace measuring_test;

class MeasuringRetryTest : public MeasuringTest {
protected:
    template <class P>
    void retryKeepsOneCurrentPuzzle(int level, const std::function<void(P*)>& busy) {
        SCOPED_TRACE(level);
        P* first = enter<P>(level);
        ASSERT_NE(first, nullptr);
        busy(first);
        first->Retry(nullptr);
        rt->frames(1);
        P* second = P::getInstance();
        ASSERT_NE(second, nullptr);
        EXPECT_NE(second, first);
        EXPECT_EQ(BaseScene::getInstance(), second);
        rt->wait(3.0);  // past the fade, and past what the old scene had started
        EXPECT_EQ(P::getInstance(), second);
        EXPECT_EQ(child<P>(running()), second);
        EXPECT_EQ(gameOverPanel(second), nullptr);
        EXPECT_EQ(successPanel(), nullptr);
        EXPECT_TRUE(second->getModel().outcome().isPlaying());
    }
};

TEST_F(MeasuringRetryTest, EachLevelStartsAgainAsTheOnlyCurrentPuzzle) {
    launchGame();
    retryKeepsOneCurrentPuzzle<BotellasScene>(6, [this](BotellasScene* p) {
        // Everything boxed in blue and weighed: the old scene's verdict is due in 2 s.
        for (int b : {bottles::B3, bottles::B5, bottles::B8}) {
            const engine::Vec2 box = worldOf(p->getBox(false, false));
            dragFrom(worldOf(p->getBottle(b)), engine::Vec2(box.x + layout::width(static_cast<float>(b * 60 - 60)), 40.f), 16);
        }
        tap(p->getCheckButton());
        EXPECT_TRUE(p->getModel().weighing());
    });
    retryKeepsOneCurrentPuzzle<SandClockScene>(8, [this](SandClockScene* p) {
        tap(p->getBoiler());
        EXPECT_TRUE(p->isCounting());
    });
    retryKeepsOneCurrentPuzzle<SacksScene>(12, [this](SacksScene* p) {
        tap(p->getSack(2));
        rt->wait(0.6);
        EXPECT_EQ(p->getModel().openSacks(), 1);
    });
    retryKeepsOneCurrentPuzzle<BalanzasScene>(13, [this](BalanzasScene* p) {
        tap(p->getWeighButton());
        EXPECT_TRUE(p->getModel().scaleMoving());
    });
}

}  // namespace
