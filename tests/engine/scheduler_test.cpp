// Timers: the exact frames they fire on, repeat counts, same-tick order, and changes made
// from inside a callback.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scheduler.h"
#include "test_support.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::step;

namespace {

// Callbacks append here in the order the scheduler calls them, so comparing the whole vector
// checks order and count at once. It is shared by every Ticker and outlives each test, hence the
// clear in SetUp.
std::vector<std::string> g_log;

class Ticker : public Node {
public:
    static Ticker* make(const std::string& name) {
        auto* t = new Ticker();
        t->name_ = name;
        t->autorelease();
        return t;
    }
    void tick(float dt) {
        // The entry carries the director's global frame count, so a test reads now() first and
        // expects that value plus an offset.
        g_log.push_back(name_ + "@" + std::to_string(Director::getInstance()->getFrameCount()));
        lastDt = dt;
        if (stopInside) unschedule(ENGINE_SELECTOR(Ticker::tick));
    }
    void other(float) { g_log.push_back(name_ + ".other"); }
    void update(float) override { g_log.push_back(name_ + ".update"); }
    float lastDt = 0;
    bool stopInside = false;

private:
    std::string name_;
};

class SchedulerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_log.clear();
    }
    uint64_t now() const { return Director::getInstance()->getFrameCount(); }
};

TEST_F(SchedulerTest, FiresOnExactFrames) {
    struct Case {
        float interval;
        unsigned repeat;
        float delay;
        std::vector<uint64_t> firesAfter;  // frames after the scheduling frame
    };
    // A second is 60 frames. Without a delay the first call comes one interval after scheduling.
    // With one, it comes when the delay ends, not an interval later: 2 s gives frame 120, then
    // 0.25 s steps give 135 and 150.
    const Case cases[] = {
        {0.f, 0, 0.5f, {30}},                 // once after 0.5 s
        {1.f, kRepeatForever, 0.f, {60, 120, 180}},
        {1.f, 2, 0.f, {60, 120, 180}},         // three times in all, then stops
        {0.25f, kRepeatForever, 2.f, {120, 135, 150}},
        {0.f, kRepeatForever, 0.f, {1, 2, 3}},  // every frame
    };
    for (const Case& c : cases) {
        g_log.clear();
        Ticker* t = Ticker::make("t");
        scene()->addChild(t);
        const uint64_t start = now();
        t->schedule(ENGINE_SELECTOR(Ticker::tick), c.interval, c.repeat, c.delay);
        // The extra 100 frames expose a timer that fails to stop: with interval 1 and repeat 2 the
        // run lasts 280 frames, so a fourth call at 240 would be logged.
        step(static_cast<int>(c.firesAfter.back()) + 100);
        std::vector<std::string> expected;
        for (uint64_t f : c.firesAfter) expected.push_back("t@" + std::to_string(start + f));
        ASSERT_GE(g_log.size(), expected.size()) << "interval " << c.interval;
        // Endless timers also fire during the extra frames, so their log is cut to the expected
        // length. Finite ones keep the full log, and one surplus call fails the comparison.
        g_log.resize(c.repeat == kRepeatForever ? expected.size() : g_log.size());
        EXPECT_EQ(g_log, expected) << "interval " << c.interval << " delay " << c.delay;
        t->removeFromParent();
    }
}

TEST_F(SchedulerTest, SameIntervalSameFrameFireTogetherInSchedulingOrder) {
    Ticker* a = Ticker::make("a");
    Ticker* b = Ticker::make("b");
    // Children are added in the opposite order to the scheduling below, so "a" coming first cannot
    // be due to child order.
    scene()->addChild(b);
    scene()->addChild(a);
    a->schedule(ENGINE_SELECTOR(Ticker::tick), 0.5f);
    b->schedule(ENGINE_SELECTOR(Ticker::tick), 0.5f);
    step(30);
    const std::string f = std::to_string(now());
    EXPECT_EQ(g_log, (std::vector<std::string>{"a@" + f, "b@" + f}));
}

TEST_F(SchedulerTest, UpdatesRunBeforeTimersAndDtIsTimeSinceLastCall) {
    Ticker* t = Ticker::make("t");
    scene()->addChild(t);
    t->scheduleUpdate();
    t->schedule(ENGINE_SELECTOR(Ticker::tick), 0.f);
    step(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"t.update", "t@" + std::to_string(now())}));
    t->schedule(ENGINE_SELECTOR(Ticker::tick), 1.f);  // rescheduling changes the interval, never duplicates
    g_log.clear();
    step(60);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "t@" + std::to_string(now())), 1);
    // Sixty frames add up to 1 s; a timer still firing every frame would leave about 0.0167 here.
    EXPECT_NEAR(t->lastDt, 1.0f, 1e-4);
    EXPECT_EQ(Director::getInstance()->getScheduler().timersOf(t).size(), 1u);
}

TEST_F(SchedulerTest, UnscheduleInsideOwnCallbackAndUnknownSelectorIsNoOp) {
    Ticker* t = Ticker::make("t");
    scene()->addChild(t);
    t->unschedule(ENGINE_SELECTOR(Ticker::other));  // never scheduled: nothing happens
    t->stopInside = true;
    t->schedule(ENGINE_SELECTOR(Ticker::tick), 0.1f);
    // 0.1 s is 6 frames, so 30 frames have room for five calls, and a single entry shows that the
    // first one ended the timer.
    step(30);
    EXPECT_EQ(g_log.size(), 1u);
    EXPECT_FALSE(t->isScheduled(ENGINE_SELECTOR(Ticker::tick)));
}

TEST_F(SchedulerTest, TimersWaitWhileTheNodeIsOffStageAndCleanupRemovesThem) {
    // The RefPtr keeps the node alive while it has no parent, both before addChild and after
    // removeFromParent.
    RefPtr<Ticker> t = Ticker::make("t");
    t->scheduleOnce(ENGINE_SELECTOR(Ticker::tick), 0.2f);  // not on stage yet
    step(60);
    EXPECT_TRUE(g_log.empty());
    scene()->addChild(t);
    // The 60 frames spent off stage do not count towards the delay: the full 0.2 s, 12 frames,
    // runs from here.
    const uint64_t entered = now();
    step(12);
    EXPECT_EQ(g_log, (std::vector<std::string>{"t@" + std::to_string(entered + 12)}));
    t->schedule(ENGINE_SELECTOR(Ticker::other), 0.f);
    t->removeFromParent();  // with cleanup
    EXPECT_FALSE(t->isScheduled(ENGINE_SELECTOR(Ticker::other)));
}

TEST_F(SchedulerTest, TimerMayRemoveItsOwnNode) {
    struct SelfRemover : Node {
        // The parent lets go of the node while its own timer callback is still running.
        void go(float) { removeFromParent(); }
    };
    auto* n = new SelfRemover();
    n->autorelease();
    scene()->addChild(n);
    n->scheduleOnce(static_cast<ScheduleSelector>(&SelfRemover::go), 0.f);
    step(3);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

}  // namespace
