// The interstitial state machine on the desktop stand-in of the Java side.
#include <thread>

#include "engine/random.h"
#include "engine/scene.h"
#include "source/app/java_events.h"
#include "tests/game/game_test_support.h"

namespace {

using gametest::GameTest;

class AdHelperTest : public GameTest {
protected:
    AdHelper& ads() { return *AdHelper::getInstance(); }
    int loads() { return bridge().count("cacheIntersitial"); }
    int shows() { return bridge().count("showIntersitial"); }
    // Each step is 1/60 s of game time, so frames(120) is 2 s. Scheduled delays and reports queued
    // from the Java thread move on only through these steps.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::getInstance()->mainLoop(1.f / 60.f, false);
    }
};

TEST_F(AdHelperTest, TwoRequestsBeforeALoadAskOnceAndShowOnce) {
    AdHelper::showIntersitial();
    AdHelper::showIntersitial();
    EXPECT_EQ(loads(), 1);
    EXPECT_EQ(shows(), 0);
    // A request with nothing cached is remembered in this flag. The load report below uses it up
    // by showing the ad, which is why the repeated report finds no request to serve.
    EXPECT_TRUE(ads().getIntersitialAdWhenLoaded());
    ads().setIntersitialCached(true);
    EXPECT_EQ(shows(), 1);
    EXPECT_FALSE(ads().getIntersitialAdWhenLoaded());
    ads().setIntersitialCached(true);  // a repeated report shows nothing more
    EXPECT_EQ(shows(), 1);
}

TEST_F(AdHelperTest, CachedWithoutARequestWaitsForTheNextRequest) {
    ads().setIntersitialCached(true);
    EXPECT_EQ(shows(), 0);
    EXPECT_EQ(loads(), 0);
    AdHelper::showIntersitial();
    EXPECT_EQ(shows(), 1);
    EXPECT_EQ(loads(), 0);
    ads().cacheIntersitial();  // nothing to load while one is cached
    EXPECT_EQ(loads(), 0);
}

TEST_F(AdHelperTest, AfterAnAdAppearedTheNextIsLoadedAtOnce) {
    ads().setIntersitialCached(true);
    AdHelper::showIntersitial();
    ads().interstitialDidAppear();
    EXPECT_FALSE(ads().getIntersitialCached());
    EXPECT_FALSE(ads().getIntersitialAdWhenLoaded());
    // The request made the first call and the appearance the second. The cached report adds no
    // call of its own.
    EXPECT_EQ(bridge().calls(), (std::vector<std::string>{"showIntersitial", "cacheIntersitial"}));
    // Each call is in the analytics log as well.
    ASSERT_EQ(engine::Analytics::events().size(), 2u);
    EXPECT_EQ(engine::Analytics::events()[1].category, "JAVA_BRIDGE");
    EXPECT_EQ(engine::Analytics::events()[1].action, "cacheIntersitial");
}

TEST_F(AdHelperTest, DelayedRequestRunsAfterOnePlusRTimesMaxDelay) {
    engine::Director::reset();
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    frames(1);
    // Fixes the next random draw, so the delay is an exact number of frames.
    engine::Rand48::game().forceNext({0.5});
    ads().showIntersitialWithMaxDelay(2.f);  // 1 + 0.5 x 2 = 2 s = 120 frames
    frames(119);
    EXPECT_EQ(loads(), 0);
    frames(1);
    EXPECT_EQ(loads(), 1);
    // One more second shows that the delayed request fires once and does not repeat.
    frames(60);
    EXPECT_EQ(loads(), 1);
    engine::Director::reset();
}

TEST_F(AdHelperTest, JavaReportsTakeEffectOnTheNextFrameOnly) {
    engine::Director::reset();
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    frames(1);
    // Nothing is cached yet, so this request makes the first load. That is why loads() is 1 before
    // the appearance takes effect and 2 after it.
    AdHelper::showIntersitial();
    std::thread java([] {
        JavaEvents::intersitialCached(true);
    });
    // Joining first guarantees that the report has been made, so the zero below means it is
    // waiting for a frame, not that the thread was late.
    java.join();
    EXPECT_EQ(shows(), 0) << "nothing happens on the Java thread";
    frames(1);
    EXPECT_EQ(shows(), 1);
    std::thread java2([] { JavaEvents::interstitialDidAppear(); });
    java2.join();
    EXPECT_EQ(loads(), 1);
    frames(1);
    EXPECT_EQ(loads(), 2);
    EXPECT_FALSE(ads().getIntersitialCached());
    engine::Director::reset();
}

}  // namespace
