// Tests of the stock actions, composites and easing curves, driven frame by frame.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/node.h"
#include "test_support.h"

using namespace engine;
using enginetest::kFrame;
using enginetest::step;

namespace {

class ActionsTest : public enginetest::EngineTest {
protected:
    // Puts the node into the scene before any action is run on it, since actions on a node outside
    // the scene do not advance.
    Node* addNode(const Vec2& at = Vec2()) {
        Node* n = Node::create();
        n->setPosition(at);
        scene()->addChild(n);
        return n;
    }
};

// An absolute count, so tests note it before running an action and compare later frames with that
// start.
uint64_t frameNow() { return Director::getInstance()->getFrameCount(); }

// Runs one frame of a chosen length, long enough to pass the end of a child action in mid-frame.
// The frames of step() last 1/60 s, as the expected values below show.
void stepBy(float dt) { Director::getInstance()->mainLoop(dt, false); }

// ---- values at chosen times -------------------------------------------------------------------

struct ValueCase {
    // Names the row in the trace when it fails, as all rows share one test.
    const char* name;
    // Sets the node's state before the action runs, for rows that do not start from a new node's
    // defaults.
    std::function<void(Node*)> prepare;
    // Builds the action only when its row is run, so the static table holds recipes and no live
    // actions.
    std::function<Action*()> make;
    int frames;
    std::function<float(const Node*)> read;
    float expected;
    // Zero asks for exact equality, used for end values and for whole-number channels; anything
    // else is the allowed distance.
    float tolerance;
};

float posX(const Node* n) { return n->getPositionX(); }
float posY(const Node* n) { return n->getPositionY(); }
float scaleX(const Node* n) { return n->getScaleX(); }
float scaleY(const Node* n) { return n->getScaleY(); }
float rotation(const Node* n) { return n->getRotation(); }
// Opacity and colour channels are whole numbers up to 255, which a float holds exactly, so their
// rounding can be compared with no tolerance.
float opacity(const Node* n) { return static_cast<float>(n->getOpacity()); }
float red(const Node* n) { return static_cast<float>(n->getColor().r); }
float green(const Node* n) { return static_cast<float>(n->getColor().g); }
float blue(const Node* n) { return static_cast<float>(n->getColor().b); }
// Turns the flag into a number so that Show, Hide and ToggleVisibility fit the same table.
float visible(const Node* n) { return n->isVisible() ? 1.f : 0.f; }

void nothing(Node*) {}
// This helper and the ones after it return a function that keeps its arguments by value, because
// the table calls it long after the helper has returned.
auto at(float x, float y) {
    return [x, y](Node* n) { n->setPosition(x, y); };
}
auto scaled(float sx, float sy) {
    return [sx, sy](Node* n) { n->setScale(sx, sy); };
}
auto rotated(float deg) {
    return [deg](Node* n) { n->setRotation(deg); };
}
auto opaque(uint8_t o) {
    return [o](Node* n) { n->setOpacity(o); };
}
auto tinted(uint8_t r, uint8_t g, uint8_t b) {
    return [r, g, b](Node* n) { n->setColor(Color3B(r, g, b)); };
}

// Frame counts are sixtieths of a second, so 15 frames are half of a 0.5 s action and a quarter of
// a 1 s one. A jump adds an arc to a straight line: for a rise of 100 with one jump of height 10,
// a quarter of the way gives 25 + 4 * 10 * 0.25 * 0.75 = 32.5. With two jumps of height 20 from y
// = 10, the same moment is the top of the first jump, 30.
const std::vector<ValueCase>& valueCases() {
    // RotateTo takes the short way and does not wrap the result: 350 to 10 is +20, so it passes
    // 360 and ends at 370. Channels round to the nearest whole number, as FadeOut from 200 after a
    // sixth of its time gives 166.7, read as 167. TintBy clamps its goal's effect to the channel:
    // 220 + 50 reads 255.
    static const std::vector<ValueCase> cases = {
        {"MoveTo half-way x", nothing, [] { return MoveTo::create(0.5f, Vec2(200, 100)); }, 15, posX, 100.f, 1e-3f},
        {"MoveTo half-way y", nothing, [] { return MoveTo::create(0.5f, Vec2(200, 100)); }, 15, posY, 50.f, 1e-3f},
        {"MoveTo end exact", at(7, 3), [] { return MoveTo::create(0.5f, Vec2(200, 100)); }, 30, posX, 200.f, 0.f},
        {"MoveTo from start position", at(100, 0), [] { return MoveTo::create(1.f, Vec2(0, 0)); }, 15, posX, 75.f, 1e-3f},
        {"MoveBy end", at(10, 10), [] { return MoveBy::create(1.f, Vec2(60, -30)); }, 60, posY, -20.f, 0.f},
        {"MoveBy half-way", at(10, 10), [] { return MoveBy::create(1.f, Vec2(60, -30)); }, 30, posX, 40.f, 1e-3f},
        {"negative duration completes at once", nothing, [] { return MoveTo::create(-1.f, Vec2(5, 5)); }, 1, posX, 5.f, 0.f},
        {"JumpTo downward arc mid-way x", nothing, [] { return JumpTo::create(1.f, Vec2(100, 0), -40.f, 1); }, 30, posX, 50.f, 1e-3f},
        {"JumpTo downward arc mid-way y", nothing, [] { return JumpTo::create(1.f, Vec2(100, 0), -40.f, 1); }, 30, posY, -40.f, 1e-3f},
        {"JumpTo end exact", at(3, 4), [] { return JumpTo::create(1.f, Vec2(100, 20), 40.f, 3); }, 60, posY, 20.f, 0.f},
        {"JumpBy top of first of two jumps", at(0, 10), [] { return JumpBy::create(1.f, Vec2(0, 0), 20.f, 2); }, 15, posY, 30.f, 1e-3f},
        {"JumpBy between two jumps", at(0, 10), [] { return JumpBy::create(1.f, Vec2(0, 0), 20.f, 2); }, 30, posY, 10.f, 1e-3f},
        {"JumpBy rising line plus arc", nothing, [] { return JumpBy::create(1.f, Vec2(0, 100), 10.f, 1); }, 15, posY, 32.5f, 1e-3f},
        {"ScaleTo uniform half-way", nothing, [] { return ScaleTo::create(0.5f, 2.f); }, 15, scaleX, 1.5f, 1e-4f},
        {"ScaleTo per axis end", scaled(1, 2), [] { return ScaleTo::create(0.5f, 2.f, 3.f); }, 30, scaleY, 3.f, 0.f},
        {"ScaleTo from current scale", scaled(-1, 1), [] { return ScaleTo::create(1.f, 1.f, 1.f); }, 30, scaleX, 0.f, 1e-4f},
        {"ScaleBy multiplies the start", scaled(2, 2), [] { return ScaleBy::create(1.f, 3.f); }, 30, scaleX, 4.f, 1e-4f},
        {"ScaleBy per axis", scaled(2, 4), [] { return ScaleBy::create(1.f, 1.f, 0.5f); }, 60, scaleY, 2.f, 0.f},
        {"RotateTo 350 to 10 half-way", rotated(350), [] { return RotateTo::create(0.5f, 10.f); }, 15, rotation, 360.f, 1e-3f},
        {"RotateTo 350 to 10 ends at 370", rotated(350), [] { return RotateTo::create(0.5f, 10.f); }, 30, rotation, 370.f, 0.f},
        {"RotateTo 10 to 350 half-way", rotated(10), [] { return RotateTo::create(0.5f, 350.f); }, 15, rotation, 0.f, 1e-3f},
        {"RotateTo 10 to 350 ends at -10", rotated(10), [] { return RotateTo::create(0.5f, 350.f); }, 30, rotation, -10.f, 0.f},
        {"RotateTo exactly opposite goes +180", nothing, [] { return RotateTo::create(0.5f, -180.f); }, 30, rotation, 180.f, 0.f},
        {"RotateTo goal past a full turn", nothing, [] { return RotateTo::create(0.5f, 725.f); }, 30, rotation, 5.f, 1e-4f},
        {"RotateBy accumulates past 360", rotated(300), [] { return RotateBy::create(0.5f, 100.f); }, 30, rotation, 400.f, 0.f},
        {"RotateBy negative", rotated(30), [] { return RotateBy::create(1.f, -90.f); }, 30, rotation, -15.f, 1e-3f},
        {"FadeTo rounds 33.3 down", opaque(0), [] { return FadeTo::create(1.f, 100); }, 20, opacity, 33.f, 0.f},
        {"FadeTo rounds 66.7 up", opaque(0), [] { return FadeTo::create(1.f, 100); }, 40, opacity, 67.f, 0.f},
        {"FadeIn from current", opaque(0), [] { return FadeIn::create(1.f); }, 20, opacity, 85.f, 0.f},
        {"FadeOut rounds 166.7 up", opaque(200), [] { return FadeOut::create(1.f); }, 10, opacity, 167.f, 0.f},
        {"FadeOut end", opaque(200), [] { return FadeOut::create(1.f); }, 60, opacity, 0.f, 0.f},
        {"TintTo red third of the way", nothing, [] { return TintTo::create(1.f, 0, 100, 255); }, 20, red, 170.f, 0.f},
        {"TintTo green rounds 203.3", nothing, [] { return TintTo::create(1.f, 0, 100, 255); }, 20, green, 203.f, 0.f},
        {"TintTo from current colour", tinted(0, 0, 0), [] { return TintTo::create(1.f, 0, 0, 90); }, 30, blue, 45.f, 0.f},
        {"TintBy down", tinted(120, 220, 0), [] { return TintBy::create(0.5f, -100, 50, 10); }, 30, red, 20.f, 0.f},
        {"TintBy clamps at 255", tinted(120, 220, 0), [] { return TintBy::create(0.5f, -100, 50, 10); }, 30, green, 255.f, 0.f},
        {"TintBy clamps at 0", tinted(30, 0, 0), [] { return TintBy::create(0.5f, -100, 0, 0); }, 30, red, 0.f, 0.f},
        {"Place", nothing, [] { return Place::create(Vec2(12, 34)); }, 1, posY, 34.f, 0.f},
        {"Hide", nothing, [] { return Hide::create(); }, 1, visible, 0.f, 0.f},
        {"Show", [](Node* n) { n->setVisible(false); }, [] { return Show::create(); }, 1, visible, 1.f, 0.f},
        {"ToggleVisibility", nothing, [] { return ToggleVisibility::create(); }, 1, visible, 0.f, 0.f},
        {"EaseIn over MoveTo", nothing, [] { return EaseIn::create(MoveTo::create(1.f, Vec2(100, 0)), 2.f); }, 30, posX, 25.f, 1e-3f},
        {"EaseBackOut overshoots mid-way", nothing, [] { return EaseBackOut::create(MoveTo::create(1.f, Vec2(100, 0))); }, 30, posX, 108.76975f, 1e-2f},
        {"EaseBackOut ends exact", nothing, [] { return EaseBackOut::create(MoveTo::create(1.f, Vec2(100, 0))); }, 60, posX, 100.f, 0.f},
        {"EaseOut over FadeTo", opaque(0), [] { return EaseOut::create(FadeTo::create(1.f, 200), 2.f); }, 15, opacity, 100.f, 0.f},
    };
    return cases;
}

// Each row gets a new node, so no position, scale or colour carries over from the row before.
TEST_F(ActionsTest, ValuesAtChosenFrames) {
    for (const ValueCase& c : valueCases()) {
        SCOPED_TRACE(c.name);
        Node* n = addNode();
        // Must come before runAction(), so that the action starts from the prepared state.
        c.prepare(n);
        n->runAction(c.make());
        step(c.frames);
        if (c.tolerance == 0.f) {
            EXPECT_EQ(c.read(n), c.expected);
        } else {
            EXPECT_NEAR(c.read(n), c.expected, c.tolerance);
        }
        // Takes the finished row's node out of the scene, so that later rows step only their own.
        n->removeFromParent();
    }
}

// Each ScaleBy multiplies the scale it finds, so growing by 1.1 and shrinking by 0.9 leaves 1.1 *
// 0.9 = 0.99 and not 1. Code that pulses a node this way loses one percent a cycle.
TEST_F(ActionsTest, ScaleByCyclesDriftAndAreNotCorrected) {
    Node* n = addNode();
    n->runAction(Sequence::create({ScaleBy::create(0.25f, 1.1f), ScaleBy::create(0.25f, 0.9f)}));
    step(30);
    EXPECT_NEAR(n->getScaleX(), 0.99f, 1e-6f);
    EXPECT_NEAR(n->getScaleY(), 0.99f, 1e-6f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// The actions are only created, never run. The match is on the whole string, so FadeIn and FadeOut
// have to report their own names and not FadeTo.
TEST_F(ActionsTest, TypeNames) {
    const std::vector<std::pair<Action*, std::string>> cases = {
        {MoveTo::create(1, Vec2()), "MoveTo"},
        {MoveBy::create(1, Vec2()), "MoveBy"},
        {JumpTo::create(1, Vec2(), 1, 1), "JumpTo"},
        {JumpBy::create(1, Vec2(), 1, 1), "JumpBy"},
        {ScaleTo::create(1, 1), "ScaleTo"},
        {ScaleBy::create(1, 1), "ScaleBy"},
        {RotateTo::create(1, 1), "RotateTo"},
        {RotateBy::create(1, 1), "RotateBy"},
        {FadeIn::create(1), "FadeIn"},
        {FadeOut::create(1), "FadeOut"},
        {FadeTo::create(1, 1), "FadeTo"},
        {TintTo::create(1, 1, 1, 1), "TintTo"},
        {TintBy::create(1, 1, 1, 1), "TintBy"},
        {DelayTime::create(1), "DelayTime"},
        {CallFunc::create([] {}), "CallFunc"},
        {CallFuncN::create([](Node*) {}), "CallFuncN"},
        {RemoveSelf::create(), "RemoveSelf"},
        {Show::create(), "Show"},
        {Hide::create(), "Hide"},
        {Place::create(Vec2()), "Place"},
        {ToggleVisibility::create(), "ToggleVisibility"},
        {Sequence::create({DelayTime::create(1)}), "Sequence"},
        {Spawn::create({DelayTime::create(1)}), "Spawn"},
        {Repeat::create(DelayTime::create(1), 2), "Repeat"},
        {RepeatForever::create(DelayTime::create(1)), "RepeatForever"},
        {EaseInOut::create(DelayTime::create(1), 2), "EaseInOut"},
        {EaseBounceOut::create(DelayTime::create(1)), "EaseBounceOut"},
    };
    for (const auto& [action, name] : cases) EXPECT_EQ(action->typeName(), name);
}

// ---- the completion rule ------------------------------------------------------------------------

TEST_F(ActionsTest, HalfSecondActionIsDoneAfterExactlyThirtyFrames) {
    Node* n = addNode();
    Action* a = n->runAction(MoveTo::create(0.5f, Vec2(300, 0)));
    EXPECT_EQ(n->getPositionX(), 0.f) << "an action does not move in the frame it is run";
    // 0.5 s is 30 frames of 1/60 s. Checking frame 29 and then frame 30 pins the end to one frame
    // and would catch a rounding error in the summed time in either direction.
    step(29);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    // The handle is read while the node still runs the action; after the last frame the test asks
    // the node instead.
    EXPECT_FALSE(a->isDone());
    EXPECT_LT(n->getPositionX(), 300.f);
    step(1);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    // The goal is compared exactly, so the last step has to land on it and not merely near it.
    EXPECT_EQ(n->getPositionX(), 300.f);
}

TEST_F(ActionsTest, ActionRunDuringFrameFirstMovesInTheNextFrame) {
    Node* runner = addNode();
    Node* mover = addNode();
    uint64_t runFrame = 0;
    // The inner action is started from inside a frame's update, on another node that was added
    // later. It must not receive any of that frame's time.
    runner->runAction(CallFunc::create([&] {
        runFrame = frameNow();
        mover->runAction(MoveBy::create(1.f, Vec2(60, 0)));
    }));
    step(1);
    // Proves that the call-back ran; otherwise the unmoved node on the next line would show
    // nothing.
    ASSERT_NE(runFrame, 0u);
    EXPECT_EQ(mover->getPositionX(), 0.f);
    step(1);
    // 60 units in 1 s is one unit a frame, so exactly one frame has counted.
    EXPECT_NEAR(mover->getPositionX(), 1.f, 1e-4f);
}

// ---- sequences -----------------------------------------------------------------------------------

TEST_F(ActionsTest, SequenceFiresInstantsAtBoundariesOnceInTheRightFrame) {
    Node* n = addNode();
    std::vector<std::pair<std::string, uint64_t>> log;
    // The name is captured by value because the parameter is gone when the call-back fires; the
    // log is captured by reference so that all marks write to one list.
    auto mark = [&](const char* name) { return CallFunc::create([&log, name] { log.emplace_back(name, frameNow()); }); };
    const uint64_t start = frameNow();
    n->runAction(Sequence::create({mark("a"), DelayTime::create(0.25f), mark("b"), mark("c"),
                                   MoveBy::create(0.25f, Vec2(60, 0)), mark("d")}));
    // The delay and the move last 15 frames each, so the whole sequence needs 30 and is still
    // running after 29.
    step(29);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    step(1);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    // Another 30 frames after the end, so that a call-back fired a second time would show up in
    // the log.
    step(30);
    // "a" fires in the first step, since nothing comes before it. "b" and "c" share frame 15,
    // where the delay ends, and keep their order; "d" fires in the frame in which the move
    // finishes.
    const std::vector<std::pair<std::string, uint64_t>> expected = {
        {"a", start + 1}, {"b", start + 15}, {"c", start + 15}, {"d", start + 30}};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(n->getPositionX(), 60.f);
}

TEST_F(ActionsTest, SequenceCarriesOvershootIntoTheNextChild) {
    Node* n = addNode();
    n->runAction(Sequence::create({MoveBy::create(0.1f, Vec2(10, 0)), MoveBy::create(0.1f, Vec2(0, 10))}));
    // The first move uses 0.1 s of this frame and the other 0.05 s go to the second, which is half
    // of it: y = 5. If the rest were dropped, y would still be 0.
    stepBy(0.15f);
    EXPECT_EQ(n->getPositionX(), 10.f);
    EXPECT_NEAR(n->getPositionY(), 5.f, 1e-4f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    // Completes the second move at 0.2 s in total, which holds only if the earlier overshoot was
    // counted.
    stepBy(0.05f);
    EXPECT_NEAR(n->getPositionY(), 10.f, 1e-5f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// Instant actions take no time, so all four run in order within one frame rather than one a frame.
// The five extra frames show that none of them runs again.
TEST_F(ActionsTest, SequenceOfOnlyInstantsCompletesInItsFirstStep) {
    Node* n = addNode();
    int calls = 0;
    n->runAction(Sequence::create({CallFunc::create([&] { ++calls; }), Place::create(Vec2(5, 6)), Hide::create(),
                                   CallFunc::create([&] { ++calls; })}));
    step(1);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(n->getPosition(), Vec2(5, 6));
    EXPECT_FALSE(n->isVisible());
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    step(5);
    EXPECT_EQ(calls, 2);
}

// The curve bends the time of the whole sequence, not of each child, so the boundary between the
// moves is reached later than half-way through the frames.
TEST_F(ActionsTest, EasedSequenceFollowsTheCurveAndFiresItsCallBackOnce) {
    Node* n = addNode();
    int calls = 0;
    n->runAction(EaseIn::create(Sequence::create({MoveBy::create(0.5f, Vec2(50, 0)), CallFunc::create([&] { ++calls; }),
                                                  MoveBy::create(0.5f, Vec2(0, 50))}),
                                2.f));
    step(30);  // eased time 0.25 of 1 s: half of the first move
    EXPECT_NEAR(n->getPositionX(), 25.f, 1e-3f);
    EXPECT_EQ(calls, 0);
    // The call-back is due when eased time reaches 0.5, at t = 0.707, which is about frame 43. It
    // therefore falls inside this second half, together with the whole of the second move.
    step(30);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(n->getPositionX(), 50.f, 1e-4f);
    EXPECT_NEAR(n->getPositionY(), 50.f, 1e-4f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// ---- spawn and repeats ------------------------------------------------------------------------------

TEST_F(ActionsTest, SpawnEndsWithItsLongestChildAndEachChildStopsAtItsOwnEnd) {
    Node* n = addNode();
    // The three children end after 15, 30 and 6 frames, and the spawn takes the longest of these
    // as its own duration.
    Spawn* spawn = Spawn::create({MoveBy::create(0.25f, Vec2(30, 0)), FadeTo::create(0.5f, 0), RotateBy::create(0.1f, 90.f)});
    EXPECT_FLOAT_EQ(spawn->getDuration(), 0.5f);
    uint64_t endFrame = 0;
    const uint64_t start = frameNow();
    // The spawn is wrapped in a sequence so that the call-back after it records the frame in which
    // the spawn ends.
    n->runAction(Sequence::create({spawn, CallFunc::create([&] { endFrame = frameNow(); })}));
    // Frame 6: the rotation has just finished. The later checks of 90 show that it is not pushed
    // further while its siblings run on.
    step(6);
    EXPECT_EQ(n->getRotation(), 90.f);
    step(9);
    EXPECT_EQ(n->getPositionX(), 30.f);
    EXPECT_EQ(n->getRotation(), 90.f);
    // Frame 29, one before the end: the fade is not complete, so the call-back must not have fired
    // yet.
    step(14);
    EXPECT_EQ(endFrame, 0u);
    EXPECT_GT(n->getOpacity(), 0);
    step(1);
    EXPECT_EQ(endFrame, start + 30);
    EXPECT_EQ(n->getOpacity(), 0);
    EXPECT_EQ(n->getPositionX(), 30.f);
}

TEST_F(ActionsTest, RepeatForeverCallsItsCallBackOncePerCycle) {
    Node* n = addNode();
    int cycles = 0;
    Action* forever = n->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++cycles; })})));
    // A cycle of 0.1 s takes 6 frames, so 59 frames hold nine full cycles and the tenth ends on
    // frame 60.
    step(59);
    EXPECT_EQ(cycles, 9);
    step(1);
    EXPECT_EQ(cycles, 10);
    // The handle may still be read here because a RepeatForever never finishes by itself and the
    // node still runs it.
    EXPECT_FALSE(forever->isDone());
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    // 600 more frames must add exactly 100 cycles; a small timing error in each cycle would add up
    // and shift the count.
    step(600);
    EXPECT_EQ(cycles, 110);
}

// The child has no length, so filling a frame with cycles would never end. One cycle a step keeps
// the loop finite: seven frames, seven calls.
TEST_F(ActionsTest, RepeatForeverOfAnInstantRunsOneCyclePerStep) {
    Node* n = addNode();
    int calls = 0;
    n->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
    step(7);
    EXPECT_EQ(calls, 7);
}

TEST_F(ActionsTest, RepeatRunsTheGivenNumberOfCycles) {
    struct Case {
        // Times, frames and end position belong together: three cycles of 0.1 s are 18 frames and
        // move 3 * 10 = 30.
        unsigned times;
        int framesToEnd;
        float endX;
    };
    for (const Case& c : {Case{3, 18, 30.f}, Case{1, 6, 10.f}, Case{5, 30, 50.f}}) {
        SCOPED_TRACE(c.times);
        Node* n = addNode();
        // Each cycle starts from where the last one ended, so the moves add up instead of
        // returning to the start.
        Repeat* r = Repeat::create(MoveBy::create(0.1f, Vec2(10, 0)), c.times);
        EXPECT_FLOAT_EQ(r->getDuration(), 0.1f * static_cast<float>(c.times));
        n->runAction(r);
        // Stops one frame short, so that an early finish is caught as well as a late one.
        step(c.framesToEnd - 1);
        EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
        EXPECT_LT(n->getPositionX(), c.endX);
        step(1);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
        EXPECT_NEAR(n->getPositionX(), c.endX, 1e-4f);
        // Extra frames to show that no further cycle starts once the count is used up.
        step(10);
        EXPECT_NEAR(n->getPositionX(), c.endX, 1e-4f);
        n->removeFromParent();
    }
}

TEST_F(ActionsTest, RepeatCarriesOvershootIntoTheNextCycle) {
    Node* n = addNode();
    int calls = 0;
    n->runAction(Repeat::create(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })}), 3));
    // 0.25 s covers two cycles of 0.1 s and leaves 0.05 s in the third, so one long frame fires
    // the call-back twice.
    stepBy(0.25f);
    EXPECT_EQ(calls, 2);
    // The time now adds up to 0.5 s, enough for five cycles, but the count of 3 stops it.
    stepBy(0.25f);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RepeatOfInstantsAndRepeatOfZero) {
    Node* n = addNode();
    int four = 0, zero = 0;
    // Unlike RepeatForever, a counted Repeat of an instant runs all its cycles in a single step.
    n->runAction(Repeat::create(CallFunc::create([&] { ++four; }), 4));
    // Zero cycles must finish without calling the child even once, and must not stay on the node
    // as a running action.
    n->runAction(Repeat::create(CallFunc::create([&] { ++zero; }), 0));
    step(1);
    EXPECT_EQ(four, 4);
    EXPECT_EQ(zero, 0);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// ---- stacking ---------------------------------------------------------------------------------------

TEST_F(ActionsTest, MoveByStacksWithJumpTo) {
    Node* n = addNode(Vec2(100, 100));
    n->runAction(MoveBy::create(1.f, Vec2(380, 0)));
    // The goal's x equals the starting x, so this jump adds nothing sideways and its 200 upwards
    // should simply be added to the other action's movement.
    n->runAction(JumpTo::create(0.5f, Vec2(100, 300), 50.f, 2));
    step(30);
    // After half a second the MoveBy has given 190 of its 380, so x is 100 + 190 = 290. An action
    // that wrote absolute positions would have pulled x back to 100.
    EXPECT_NEAR(n->getPositionX(), 290.f, 1e-3f);
    EXPECT_NEAR(n->getPositionY(), 300.f, 1e-3f);
    // The jump is over by now, and the MoveBy goes on from the height at which the jump left the
    // node.
    step(30);
    EXPECT_NEAR(n->getPositionX(), 480.f, 1e-3f);
    EXPECT_NEAR(n->getPositionY(), 300.f, 1e-3f);
}

TEST_F(ActionsTest, TwoMoveBysAddUpWhileMoveToDoesNotStack) {
    Node* n = addNode();
    n->runAction(MoveBy::create(0.5f, Vec2(10, 0)));
    n->runAction(MoveBy::create(1.f, Vec2(0, 40)));
    // The first move ends after 30 frames, and its 10 units must survive the 30 frames in which
    // only the second one runs.
    step(60);
    EXPECT_NEAR(n->getPositionX(), 10.f, 1e-4f);
    EXPECT_NEAR(n->getPositionY(), 40.f, 1e-4f);

    Node* m = addNode();
    m->runAction(MoveBy::create(1.f, Vec2(100, 0)));
    // MoveTo writes a position worked out from its own start and goal, so the sideways movement
    // added by the MoveBy is overwritten in every frame.
    m->runAction(MoveTo::create(1.f, Vec2(0, 50)));  // runs second each frame, so it wins
    step(60);
    EXPECT_EQ(m->getPosition(), Vec2(0, 50));
}

// ---- call-backs that stop their own action ----------------------------------------------------------

TEST_F(ActionsTest, CallBackThatStopsItsSequenceTouchesNothingAfterwards) {
    // A way to stop an action from inside its own call-back. The stopper is built anew for each
    // shape and counts its calls through the pointer; removed tells whether the node also leaves
    // the scene.
    struct Case {
        const char* name;
        std::function<FiniteTimeAction*(int* calls)> stopper;
        bool removed;
    };
    const std::vector<Case> cases = {
        {"removeFromParent in CallFuncN",
         [](int* calls) {
             return CallFuncN::create([calls](Node* t) {
                 ++*calls;
                 if (t) t->removeFromParent();
             });
         },
         true},
        {"RemoveSelf",
         [](int* calls) { return Sequence::create({CallFunc::create([calls] { ++*calls; }), RemoveSelf::create()}); },
         true},
        {"stopAllActions",
         [](int* calls) {
             return CallFuncN::create([calls](Node* t) {
                 ++*calls;
                 if (t) t->stopAllActions();
             });
         },
         false},
    };
    // The same stop reached directly in a sequence, and through each kind of composite.
    using Make = std::function<Action*(FiniteTimeAction*, bool*)>;
    // In every shape the stopper fires after 0.1 s, and the after flag is set by an action that
    // would come next. A composite that goes on with its children after being stopped would set
    // it.
    const std::vector<std::pair<const char*, Make>> shapes = {
        {"flat",
         [](FiniteTimeAction* stopper, bool* after) {
             return Sequence::create({DelayTime::create(0.1f), stopper, CallFunc::create([after] { *after = true; }),
                                      MoveBy::create(0.5f, Vec2(10, 0))});
         }},
        {"nested",
         [](FiniteTimeAction* stopper, bool* after) {
             // Here the stop has to end three layers at once: the sequence, the spawn with its
             // sibling move, and the endless repeat around them.
             return RepeatForever::create(Spawn::create(
                 {Sequence::create({DelayTime::create(0.1f), stopper, CallFunc::create([after] { *after = true; })}),
                  MoveBy::create(1.f, Vec2(0, 10))}));
         }},
        {"spawn of instants",
         [](FiniteTimeAction* stopper, bool* after) {
             // Both instants are due in the same step, so the spawn has to notice the stop between
             // two children and not only between frames.
             return Sequence::create(
                 {DelayTime::create(0.1f), Spawn::create({stopper, CallFunc::create([after] { *after = true; })})});
         }},
        {"repeated instant",
         [](FiniteTimeAction* stopper, bool* after) {
             // The repeat would call the stopper three times in one step; the count of 1 checked
             // below shows that it gives up after the first.
             return Sequence::create(
                 {DelayTime::create(0.1f), Repeat::create(stopper, 3), CallFunc::create([after] { *after = true; })});
         }},
        {"eased sequence",
         [](FiniteTimeAction* stopper, bool* after) {
             return EaseSineInOut::create(Sequence::create(
                 {DelayTime::create(0.1f), stopper, CallFunc::create([after] { *after = true; }), DelayTime::create(0.1f)}));
         }},
    };
    // Each stopper is tried in each shape, and the trace names both so that a failure can be
    // placed.
    for (const Case& c : cases)
        for (const auto& [shape, make] : shapes) {
            SCOPED_TRACE(std::string(c.name) + ", " + shape);
            Node* n = addNode();
            bool after = false;
            int calls = 0;
            n->runAction(make(c.stopper(&calls), &after));
            // Far more than the 6 frames before the stop, which leaves room for a wrongly
            // surviving action to show itself.
            step(30);
            EXPECT_FALSE(after);
            EXPECT_EQ(calls, 1);
            if (c.removed) {
                EXPECT_EQ(scene()->getChildrenCount(), 0u);
                // The node has left the scene and may no longer exist, so nothing after this may
                // touch n.
                continue;
            }
            // An ASSERT and not an EXPECT, because the lines below use n and need it to be still
            // in the scene.
            ASSERT_EQ(scene()->getChildrenCount(), 1u);
            EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
            const Vec2 stoppedAt = n->getPosition();
            // Only the nested shape moves before the stop, by 10 units a second for 0.1 s, so 1 is
            // the furthest the node can be.
            EXPECT_LE(stoppedAt.x + stoppedAt.y, 1.f + 1e-4f);
            // Ten more frames at the same spot show that the move running beside the stopper was
            // stopped too.
            step(10);
            EXPECT_EQ(n->getPosition(), stoppedAt);
            n->removeFromParent();
        }
}

// The call-back stops the composite that is calling it and runs the same object again, so the
// interrupted step must not go on with state that now belongs to the new run.
TEST_F(ActionsTest, CallBackMayRestartItsOwnComposite) {
    using Make = std::function<Action*(FiniteTimeAction* callBack)>;
    const std::vector<std::pair<const char*, Make>> shapes = {
        {"Sequence",
         [](FiniteTimeAction* cb) {
             return Sequence::create({MoveBy::create(0.1f, Vec2(10, 0)), cb, MoveBy::create(0.1f, Vec2(0, 10))});
         }},
        {"Spawn in a sequence",
         [](FiniteTimeAction* cb) {
             return Sequence::create({MoveBy::create(0.1f, Vec2(10, 0)), Spawn::create({cb, MoveBy::create(0.1f, Vec2(0, 10))})});
         }},
        {"Repeat",
         [](FiniteTimeAction* cb) {
             return Repeat::create(Sequence::create({MoveBy::create(0.1f, Vec2(10, 0)), cb}), 1);
         }},
    };
    for (const auto& [name, make] : shapes) {
        SCOPED_TRACE(name);
        Node* n = addNode();
        int calls = 0;
        // Holds the action across stopAllActions(), when the node lets go of it, so that it can be
        // run again. It is declared before the lambda, which reads it by reference once it has
        // been assigned.
        RefPtr<Action> again;
        again = make(CallFuncN::create([&](Node* t) {
            // The second run goes through to its end; without this line the action would restart
            // for ever.
            if (++calls > 1) return;
            t->stopAllActions();
            t->runAction(again);  // starts over from where the node is now
        }));
        n->runAction(again);
        step(40);
        EXPECT_EQ(calls, 2);
        // Both runs make the first move, so x is 10 + 10 = 20.
        EXPECT_NEAR(n->getPositionX(), 20.f, 1e-4f);
        // The upward move comes after the call-back and is reached only in the second run, so it
        // counts once. The "Repeat" shape has no such move, and its initial letter picks the 0.
        EXPECT_NEAR(n->getPositionY(), name[0] == 'R' ? 0.f : 10.f, 1e-4f);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
        n->removeFromParent();
    }
}

TEST_F(ActionsTest, StoppingACompositeStopsItsRunningChild) {
    using Wrap = std::function<Action*(ActionInterval*)>;
    // In each wrapper the move is still running after 10 frames. In "Spawn" the shorter delay is
    // over by then, after 6 frames.
    const std::vector<std::pair<const char*, Wrap>> wrappers = {
        {"Sequence", [](ActionInterval* a) { return Sequence::create({a, DelayTime::create(1.f)}); }},
        {"Spawn", [](ActionInterval* a) { return Spawn::create({DelayTime::create(0.1f), a}); }},
        {"Repeat", [](ActionInterval* a) { return Repeat::create(a, 2); }},
        {"RepeatForever", [](ActionInterval* a) { return RepeatForever::create(a); }},
        {"EaseOut", [](ActionInterval* a) { return EaseOut::create(a, 2.f); }},
    };
    for (const auto& [name, wrap] : wrappers) {
        SCOPED_TRACE(name);
        Node* n = addNode();
        // The test keeps its own reference, so the child can still be asked for its target after
        // the composite has been stopped and released by the node.
        RefPtr<ActionInterval> child(MoveBy::create(1.f, Vec2(60, 0)));
        Action* composite = n->runAction(wrap(child));
        step(10);
        EXPECT_EQ(child->getTarget(), n);
        n->stopAction(composite);
        // The stop must reach the child itself; a target left set would point to a node that no
        // longer runs it.
        EXPECT_EQ(child->getTarget(), nullptr);
        const float x = n->getPositionX();
        // Makes sure that the move had begun, so that the unchanged position below really shows a
        // stop.
        EXPECT_GT(x, 0.f);
        step(5);
        EXPECT_EQ(n->getPositionX(), x);
        n->removeFromParent();
    }
}

// ---- handles and paused nodes ---------------------------------------------------------------------------

TEST_F(ActionsTest, StoppingAnActionOnANodeThatDoesNotRunItIsANoOp) {
    Node* runner = addNode();
    Node* other = addNode();
    // Held by the test, because no node owns this action until it is run near the end.
    RefPtr<Action> idle(MoveBy::create(0.5f, Vec2(30, 0)));
    other->stopAction(idle);  // never run anywhere
    Action* running = runner->runAction(MoveBy::create(0.5f, Vec2(0, 30)));
    // This action runs on another node, so the call must leave it alone: the lookup goes by node,
    // not by action alone.
    other->stopAction(running);
    step(15);
    // Half of the 30 units after 15 of 30 frames, so the foreign stop has cost the action no time.
    EXPECT_NEAR(runner->getPositionY(), 15.f, 1e-3f);
    EXPECT_EQ(runner->getNumberOfRunningActions(), 1u);

    other->runAction(idle);  // the handle is still usable
    // The runner needs only 15 of these frames and stays at its goal for the rest; the other node
    // uses all 30.
    step(30);
    EXPECT_EQ(runner->getPositionY(), 30.f);
    EXPECT_EQ(other->getPositionX(), 30.f);
    EXPECT_TRUE(idle->isDone());
}

TEST_F(ActionsTest, ActionOnANodeThatIsNotRunningWaitsUntilItEnters) {
    // No parent holds this node at first, so the test has to.
    RefPtr<Node> n(Node::create());
    n->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
    step(10);
    EXPECT_EQ(n->getPositionX(), 0.f);
    // The action is kept although the node is outside the scene, but the ten frames do not count
    // towards its time.
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    scene()->addChild(n);
    // Half-way after 15 frames in the scene; with the waiting time counted it would already be at
    // 25.
    step(15);
    EXPECT_NEAR(n->getPositionX(), 15.f, 1e-3f);
    step(15);
    EXPECT_EQ(n->getPositionX(), 30.f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// ---- member call-backs ---------------------------------------------------------------------------------

class Counter : public Ref {
public:
    void hit() { ++hits; }
    int hits = 0;
};

TEST_F(ActionsTest, MemberCallFuncRetainsItsObjectWhileItExists) {
    Node* n = addNode();
    auto* counter = new Counter();
    n->runAction(Sequence::create({DelayTime::create(0.05f), CallFunc::create(counter, ENGINE_CALLFUNC(&Counter::hit))}));
    // One reference comes from new and one from the call-back, taken when it is created and not
    // when it fires.
    EXPECT_EQ(counter->referenceCount(), 2);
    // 0.05 s is three frames, so after two of them the call-back must still be waiting.
    step(2);
    EXPECT_EQ(counter->hits, 0);
    step(1);
    EXPECT_EQ(counter->hits, 1);
    step(1);  // the finished sequence is released, and with it the call-back
    EXPECT_EQ(counter->referenceCount(), 1);
    // Gives back the reference from new, which is the last one left.
    counter->release();
}

TEST_F(ActionsTest, CallFuncNGetsTheTarget) {
    Node* n = addNode();
    Node* seen = nullptr;
    // The call-back sits inside a sequence, so the sequence has to hand its own target on to its
    // child.
    n->runAction(Sequence::create({DelayTime::create(0.1f), CallFuncN::create([&](Node* t) { seen = t; })}));
    step(6);
    EXPECT_EQ(seen, n);
}

}  // namespace

// ---- easing curves ---------------------------------------------------------------------------------------

namespace {

// One point on a curve: the input time t and the value the curve should give there.
struct EaseCase {
    const char* name;
    std::function<float(float)> curve;
    float t;
    float expected;
};

TEST(EaseCurves, ValuesAtChosenTimes) {
    // Values follow from the formulas: in() at rate 2 is 0.5 * 0.5 = 0.25, and out() takes the
    // root, so 0.25 gives 0.5. The in and out forms mirror each other: bounceOut(0.8) is 0.94, so
    // bounceIn(0.2) is 1 - 0.94 = 0.06. An inOut form runs each half at half size:
    // bounceInOut(0.75) is 0.5 + 0.765625 / 2 = 0.8828125. The bounce rows take one time from each
    // of the four segments, since each has its own offset.
    const std::vector<EaseCase> cases = {
        {"in rate 2", [](float t) { return ease::in(t, 2.f); }, 0.5f, 0.25f},
        {"in rate 3", [](float t) { return ease::in(t, 3.f); }, 0.5f, 0.125f},
        {"out rate 2", [](float t) { return ease::out(t, 2.f); }, 0.25f, 0.5f},
        {"inOut first half", [](float t) { return ease::inOut(t, 2.f); }, 0.25f, 0.125f},
        {"inOut second half", [](float t) { return ease::inOut(t, 2.f); }, 0.75f, 0.875f},
        {"inOut middle", [](float t) { return ease::inOut(t, 3.f); }, 0.5f, 0.5f},
        {"bounceOut first segment", ease::bounceOut, 0.2f, 0.3025f},
        {"bounceOut second segment", ease::bounceOut, 0.5f, 0.765625f},
        {"bounceOut third segment", ease::bounceOut, 0.8f, 0.94f},
        {"bounceOut fourth segment", ease::bounceOut, 0.95f, 0.98453125f},
        {"bounceIn", ease::bounceIn, 0.2f, 0.06f},
        {"bounceInOut first half", ease::bounceInOut, 0.25f, 0.1171875f},
        {"bounceInOut second half", ease::bounceInOut, 0.75f, 0.8828125f},
        {"backIn dips below 0", [](float t) { return ease::backIn(t); }, 0.5f, -0.0876975f},
        {"backOut overshoots 1", [](float t) { return ease::backOut(t); }, 0.5f, 1.0876975f},
        {"backInOut first half", [](float t) { return ease::backInOut(t); }, 0.25f, -0.0996818f},
        {"sineIn", ease::sineIn, 0.5f, 0.2928932f},
        {"sineOut", ease::sineOut, 0.5f, 0.7071068f},
        {"sineInOut", ease::sineInOut, 0.25f, 0.1464466f},
        {"elasticOut early", [](float t) { return ease::elasticOut(t); }, 0.1f, 1.25f},
        {"elasticOut mid", [](float t) { return ease::elasticOut(t); }, 0.5f, 1.015625f},
    };
    // Back and elastic curves leave the range 0 to 1 on purpose, so values are compared as they
    // are, without clamping.
    for (const EaseCase& c : cases) EXPECT_NEAR(c.curve(c.t), c.expected, 1e-5f) << c.name;
}

TEST(EaseCurves, EveryCurveMapsZeroToZeroAndOneToExactlyOne) {
    const std::vector<std::pair<const char*, std::function<float(float)>>> curves = {
        {"in", [](float t) { return ease::in(t, 2.5f); }},
        {"out", [](float t) { return ease::out(t, 2.5f); }},
        {"inOut", [](float t) { return ease::inOut(t, 2.5f); }},
        {"bounceOut", ease::bounceOut},
        {"bounceIn", ease::bounceIn},
        {"bounceInOut", ease::bounceInOut},
        {"backIn", [](float t) { return ease::backIn(t); }},
        {"backOut", [](float t) { return ease::backOut(t); }},
        {"backInOut", [](float t) { return ease::backInOut(t); }},
        {"sineIn", ease::sineIn},
        {"sineOut", ease::sineOut},
        {"sineInOut", ease::sineInOut},
        {"elasticOut", [](float t) { return ease::elasticOut(t); }},
    };
    for (const auto& [name, curve] : curves) {
        // A small rounding error is allowed at the start, where some curves reach 0 only by
        // subtracting nearly equal numbers.
        EXPECT_NEAR(curve(0.f), 0.f, 1e-6f) << name;
        // The end has to be exactly 1, because an eased action multiplies its whole change by this
        // value; the "EaseBackOut ends exact" row relies on it to land on 100 with no tolerance.
        EXPECT_EQ(curve(1.f), 1.f) << name;
    }
}

}  // namespace
