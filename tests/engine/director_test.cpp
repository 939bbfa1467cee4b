// Scene replacement: the order of the lifecycle hooks, deferral, and what runs when.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/actions.h"
#include "test_support.h"

using namespace engine;
using enginetest::step;

namespace {

// Global rather than in the scene, because the last entry of a scene is written by its destructor
// and read after it is gone.
std::vector<std::string> g_hooks;

// A scene that logs its hooks and its destruction.
class LoggingScene : public Scene {
public:
    // The caller gets an autoreleased scene and does not own it: it must be handed to the Director
    // or held in a RefPtr to outlive the release pool.
    static LoggingScene* make(const std::string& name) {
        auto* s = new LoggingScene();
        s->init();
        s->name_ = name;
        s->autorelease();
        return s;
    }
    // Gives the name of this one scene instead of its class, so that a test can tell which scene
    // is running. The pointer is valid as long as the scene lives.
    const char* typeName() const override { return name_.c_str(); }
    // Each hook logs before it passes the call on to Scene, so the log shows the order in which
    // the hooks are called, ahead of whatever the base class sets off.
    void onEnter() override { g_hooks.push_back(name_ + ".enter"); Scene::onEnter(); }
    void onEnterTransitionDidFinish() override { g_hooks.push_back(name_ + ".entered"); Scene::onEnterTransitionDidFinish(); }
    void onExitTransitionDidStart() override { g_hooks.push_back(name_ + ".exitStart"); Scene::onExitTransitionDidStart(); }
    void onExit() override { g_hooks.push_back(name_ + ".exit"); Scene::onExit(); }
    ~LoggingScene() override { g_hooks.push_back(name_ + ".destroyed"); }
    void tick(float) { g_hooks.push_back(name_ + ".tick"); }

private:
    std::string name_;
};

// Each test starts from a fresh Director and must end with as many live Ref objects as it began
// with, so a scene or node that is held too long fails the test.
class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::reset();
        g_hooks.clear();
        // Counted after the reset, so that objects left by an earlier test are not part of the
        // baseline.
        live_ = Ref::liveCount();
    }
    void TearDown() override {
        Director::reset();
        EXPECT_EQ(Ref::liveCount(), live_);
    }
    long live_ = 0;
};

// A screen is ambient while nothing but endless actions move it: input, queued work, scene
// changes and actions under way are not.
TEST_F(DirectorTest, AFrameIsAmbientWhileOnlyEndlessActionsRun) {
    Director* d = Director::getInstance();
    Scene* scene = Scene::create();
    d->runWithScene(scene);
    step(1);
    EXPECT_FALSE(d->lastFrameWasAmbient()) << "the scene was put on stage";
    step(1);
    EXPECT_TRUE(d->lastFrameWasAmbient()) << "a still scene";
    Node* pulse = Node::create();
    scene->addChild(pulse);
    // The sequence ends every second, but the repeat around it has no end, and that is what makes
    // it ambient.
    pulse->runAction(RepeatForever::create(
        Sequence::create({ScaleTo::create(0.5f, 1.1f), ScaleTo::create(0.5f, 1.f)})));
    step(2);
    EXPECT_TRUE(d->lastFrameWasAmbient()) << "a pulse is ambient";
    Node* mover = Node::create();
    scene->addChild(mover);
    mover->runAction(MoveBy::create(0.2f, Vec2(100.f, 0.f)));
    step(1);
    EXPECT_FALSE(d->lastFrameWasAmbient()) << "something under way";
    // The move lasts 0.2 s, which is 12 frames. With the one before, this makes 13, so the last
    // frame, the one that is judged, comes after the end.
    step(12);
    EXPECT_TRUE(d->lastFrameWasAmbient()) << "its move has ended";
    d->requestRedraw();
    step(1);
    EXPECT_FALSE(d->lastFrameWasAmbient()) << "input asked for the frame";
    // The function does nothing; that queued work ran at all is enough.
    d->runOnMainThread([] {});
    step(1);
    EXPECT_FALSE(d->lastFrameWasAmbient()) << "queued work ran";
    // A fade of 0.1 s is 6 frames: the four in the loop fall inside it, and the six after that
    // take it past its end.
    d->replaceSceneWithFade(Scene::create(), 0.1f);
    for (int i = 0; i < 4; ++i) {
        step(1);
        EXPECT_FALSE(d->lastFrameWasAmbient()) << "a cross-fade, frame " << i;
    }
    step(6);
    EXPECT_TRUE(d->lastFrameWasAmbient()) << "the new scene stands still";

    // A per-frame update is ambient unless it says it moves something under way.
    struct Wheel : Node {
        bool turning = false;
        void update(float) override {
            // The note counts for the current frame and has to be given again in each frame that
            // moves something; once it stops, the frames are ambient again.
            if (turning) Director::getInstance()->noteMotionUnderWay();
        }
    };
    auto* wheel = new Wheel();
    wheel->init();
    wheel->autorelease();
    // The fade has replaced the first scene, so the running one is asked for here; the pointer
    // from the start of the test may no longer be used.
    d->getRunningScene()->addChild(wheel);
    wheel->scheduleUpdate();
    step(2);
    EXPECT_TRUE(d->lastFrameWasAmbient()) << "an update that moves nothing";
    wheel->turning = true;
    step(1);
    EXPECT_FALSE(d->lastFrameWasAmbient()) << "the wheel turns";
    wheel->turning = false;
    step(2);
    EXPECT_TRUE(d->lastFrameWasAmbient()) << "the wheel has stopped";
}

TEST_F(DirectorTest, FirstSceneRunsWithoutTransitionOnTheNextFrame) {
    Director* d = Director::getInstance();
    d->runWithScene(LoggingScene::make("A"));
    // runWithScene just queues the scene: until a frame has run there is no running scene, and
    // callers must allow for null.
    EXPECT_EQ(d->getRunningScene(), nullptr);
    step(1);
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"A.enter", "A.entered"}));
    ASSERT_EQ(d->sceneChanges().size(), 1u);
    EXPECT_EQ(d->sceneChanges()[0].fadeSeconds, 0.f);
}

TEST_F(DirectorTest, CrossFadeHookOrderAndDuration) {
    Director* d = Director::getInstance();
    d->runWithScene(LoggingScene::make("A"));
    step(1);
    g_hooks.clear();
    LoggingScene* b = LoggingScene::make("B");
    d->replaceSceneWithFade(b, 0.5f);
    EXPECT_TRUE(g_hooks.empty()) << "replacement must be deferred";
    EXPECT_STREQ(d->getRunningScene()->typeName(), "A");
    step(1);
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"A.exitStart", "B.enter"}));
    EXPECT_EQ(d->getRunningScene(), b) << "the incoming scene runs during the fade";
    EXPECT_TRUE(d->isTransitionInProgress());
    // The frame that began the fade adds no time to it. These 29 come to about 0.483 s, and the
    // next one reaches 0.5 s.
    step(29);
    EXPECT_TRUE(d->isTransitionInProgress()) << "0.5 s is 30 frames, not 29";
    step(1);
    EXPECT_FALSE(d->isTransitionInProgress());
    // The old scene is left and destroyed before the new one hears that the transition is over, so
    // that hook can count on being alone on stage.
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"A.exitStart", "B.enter", "A.exit", "A.destroyed", "B.entered"}));
}

TEST_F(DirectorTest, DirectReplacementRunsAllHooksInOneFrame) {
    Director* d = Director::getInstance();
    d->runWithScene(LoggingScene::make("A"));
    step(1);
    g_hooks.clear();
    d->replaceScene(LoggingScene::make("B"));
    step(1);
    // Without a fade the old scene is destroyed before the new one enters, whereas in a fade the
    // new one enters while the old is still alive.
    EXPECT_EQ(g_hooks,
              (std::vector<std::string>{"A.exitStart", "A.exit", "A.destroyed", "B.enter", "B.entered"}));
}

TEST_F(DirectorTest, OldSceneTimersStopAtExitAndNewSceneTimersStartAtEnter) {
    Director* d = Director::getInstance();
    LoggingScene* a = LoggingScene::make("A");
    d->runWithScene(a);
    step(1);
    a->schedule(ENGINE_SELECTOR(LoggingScene::tick), 0.f);
    // Held here because a frame runs before B is handed to the Director, and an autoreleased scene
    // that nobody holds would not last through it.
    RefPtr<LoggingScene> b = LoggingScene::make("B");
    b->schedule(ENGINE_SELECTOR(LoggingScene::tick), 0.f);  // scheduled off stage: waits for enter
    step(1);
    EXPECT_EQ(std::count(g_hooks.begin(), g_hooks.end(), "B.tick"), 0);
    d->replaceSceneWithFade(b, 0.1f);
    b.reset();
    g_hooks.clear();
    step(8);
    // Both run during the fade; A stops after its exit.
    EXPECT_GT(std::count(g_hooks.begin(), g_hooks.end(), "A.tick"), 0);
    EXPECT_GT(std::count(g_hooks.begin(), g_hooks.end(), "B.tick"), 0);
    // Cleared once the fade is over, 8 frames being more than its 6 and the one that starts it, so
    // any "A.tick" found below would have come after A's exit.
    g_hooks.clear();
    step(3);
    EXPECT_EQ(std::count(g_hooks.begin(), g_hooks.end(), "A.tick"), 0);
}

TEST_F(DirectorTest, StoppedLoopDoesNotStepAndRestartExcludesPausedTime) {
    Director* d = Director::getInstance();
    LoggingScene* a = LoggingScene::make("A");
    d->runWithScene(a);
    step(1);
    a->scheduleOnce(ENGINE_SELECTOR(LoggingScene::tick), 0.5f);
    d->stopAnimation();
    const uint64_t frame = d->getFrameCount();
    // About 1.67 s of loop time, well past the 0.5 s of the timer: if stopped time counted, the
    // tick would come here or right after the restart.
    for (int i = 0; i < 100; ++i) d->mainLoop(1.f / 60.f, false);
    EXPECT_EQ(d->getFrameCount(), frame);
    EXPECT_EQ(std::count(g_hooks.begin(), g_hooks.end(), "A.tick"), 0);
    int ranOnMain = 0;
    d->runOnMainThread([&] { ++ranOnMain; });  // the main-thread queue still drains
    d->mainLoop(1.f / 60.f, false);
    EXPECT_EQ(ranOnMain, 1);
    d->startAnimation();
    // The timer starts from zero elapsed time: 29 frames are too few, and the thirtieth fires it.
    step(29);
    EXPECT_EQ(std::count(g_hooks.begin(), g_hooks.end(), "A.tick"), 0);
    step(1);
    EXPECT_EQ(std::count(g_hooks.begin(), g_hooks.end(), "A.tick"), 1);
}

TEST_F(DirectorTest, MainThreadQueueAcceptsWorkFromOtherThreads) {
    Director* d = Director::getInstance();
    std::atomic<int> sum{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 100; ++i) d->runOnMainThread([&] { ++sum; });
        });
    // Joining first makes sure that all 4 x 100 pieces of work are queued before the checks, and
    // that no thread still uses the locals.
    for (auto& t : threads) t.join();
    EXPECT_EQ(sum.load(), 0) << "nothing runs off the main thread";
    // One frame drains the whole queue, however much is waiting in it.
    step(1);
    EXPECT_EQ(sum.load(), 400);
}

}  // namespace
