// The stock actions: movement, jumps, scale, rotation, fades, tints, delays, call-backs,
// visibility, composites (sequence, spawn, repeat) and easing.
//
// Every action is made by a static create(...) that returns an autoreleased object; hand it to
// Node::runAction (or to a composite, which retains it). Durations are seconds; a negative
// duration is treated as 0, and a 0 s interval completes on its first step.
//
// How each family behaves
// - Start values are captured when the action starts (runAction, or when a composite reaches
//   the child): MoveTo, ScaleTo, RotateTo, FadeTo and TintTo interpolate from what the node
//   shows at that moment; the "By" variants compute their end from it.
// - MoveBy, JumpBy and JumpTo stack: each update applies only the change since the action's own
//   previous update, so several moves on one node add up (a MoveBy and a JumpTo running together
//   end at the sum of both displacements). A JumpTo's displacement is its destination minus the
//   position at start. MoveTo does not stack: it sets the position it interpolates.
// - A jump's height is added as height * 4f(1 - f) with f the fraction of the current jump
//   (f = frac(t * jumps), and 1 at the end, so the end is exact). A negative height arcs
//   downwards. Fewer than 1 jump is treated as 1.
// - ScaleBy multiplies per axis; repeated ScaleBys drift (1.1 then 0.9 ends at 0.99) and nothing
//   corrects that, on purpose: it is what multiplying means.
// - RotateTo turns the shorter way: the difference to the goal is normalised into (-180, 180]
//   and the node ends at exactly start + difference, which may lie outside [0, 360) (350 -> 10
//   ends at 370). RotateBy adds its angle and never wraps.
// - Opacity and colour channels are interpolated in floating point, rounded to the nearest
//   integer and clamped to 0-255 (TintBy may push a channel past the range; it stops at the edge).
// - Interval actions land on their exact end value at t = 1.
//
// Composites
// - Children are retained for the composite's lifetime and driven directly (start, step, stop),
//   never through the action manager. Stopping a composite stops its running children.
// - Sequence: children run one after another. The current child always gets a step in every
//   frame the sequence advances (a newly reached one possibly with 0 s), so instants right after
//   a step fire in the frame where that step ends, all of them, exactly once. Time past a child's
//   end flows into the next child; a child that ends within the timing tolerance before its
//   nominal end leaves that bit of time to the next frame, so the sum is never off. A sequence of
//   only instants completes in its first step.
// - Spawn: children run side by side; its duration is the longest child's, and each child stops
//   at its own end.
// - Repeat and RepeatForever restart the inner action (startWithTarget again) at each cycle end,
//   carrying the time past the end into the next cycle. Repeat of 0 does nothing and completes on
//   its first step. RepeatForever is never done; its duration reports one cycle. A RepeatForever
//   of a 0 s action runs one cycle per step.
// - A call-back inside a composite may remove the target with cleanup or stop all its actions:
//   the composite notices (its target became null, or it was restarted) and returns at once,
//   touching nothing else.
// - Composites only move forward in time: driven by an easing whose curve dips back (back,
//   elastic), they hold still until the curve comes forward again.
//
// Easing
// - An easing wrapper takes an interval action and has its duration; it feeds the inner action
//   with the eased time. Every curve maps 0 to 0 and 1 to exactly 1. The power curves clamp
//   their input to [0, 1]. The curves are also available as plain functions in engine::ease.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/action.h"
#include "engine/ref.h"
#include "engine/types.h"

namespace engine {

/// A member call-back for CallFunc: void Target::method().
using CallFuncSelector = void (Ref::*)();

/// Turns &Class::method into a CallFuncSelector.
#define ENGINE_CALLFUNC(memberPtr) static_cast<::engine::CallFuncSelector>(memberPtr)

// ---- easing curves ------------------------------------------------------------------------

namespace ease {
/// Default overshoot of the back curves.
constexpr float kBackOvershoot = 1.70158f;
/// t^rate.
float in(float t, float rate);
/// t^(1/rate).
float out(float t, float rate);
/// 0.5 (2t)^rate for the first half, mirrored for the second.
float inOut(float t, float rate);
/// The four-segment bounce that settles at 1.
float bounceOut(float t);
/// 1 - bounceOut(1 - t).
float bounceIn(float t);
/// bounceIn over the first half, bounceOut over the second.
float bounceInOut(float t);
/// t^2 ((s + 1) t - s): pulls back before going.
float backIn(float t, float s = kBackOvershoot);
/// Overshoots the end and comes back.
float backOut(float t, float s = kBackOvershoot);
/// backIn over the first half, backOut over the second (overshoot scaled by 1.525).
float backInOut(float t, float s = kBackOvershoot);
/// 1 - cos(t pi / 2).
float sineIn(float t);
/// sin(t pi / 2).
float sineOut(float t);
/// (1 - cos(t pi)) / 2.
float sineInOut(float t);
/// A decaying spring that settles at 1; period in normalised time.
float elasticOut(float t, float period = 0.3f);
}  // namespace ease

// ---- movement -------------------------------------------------------------------------------

/// Moves the node to a position, from where it was at start.
class MoveTo : public ActionInterval {
public:
    /// Moves to p over d seconds.
    static MoveTo* create(float d, const Vec2& p);
    /// Captures the start values from the node.
    void startWithTarget(Node* target) override;
    /// Applies the action at normalised time t.
    void update(float t) override;
    /// The class name.
    const char* typeName() const override { return "MoveTo"; }

protected:
    MoveTo() = default;
    Vec2 start_, end_;
};

/// Moves the node by a displacement; stacks with other moves on the same node.
class MoveBy : public ActionInterval {
public:
    /// Moves by delta over d seconds.
    static MoveBy* create(float d, const Vec2& delta);
    /// Captures the start values from the node.
    void startWithTarget(Node* target) override;
    /// Applies the action at normalised time t.
    void update(float t) override;
    /// The class name.
    const char* typeName() const override { return "MoveBy"; }

protected:
    MoveBy() = default;
    Vec2 delta_, start_, previous_;
};

/// Moves the node by a displacement in a series of arcs; stacks with other moves.
class JumpBy : public ActionInterval {
public:
    /// Jumps by delta over d seconds, `jumps` arcs of the given height (negative: downwards).
    static JumpBy* create(float d, const Vec2& delta, float height, int jumps);
    /// Captures the start values from the node.
    void startWithTarget(Node* target) override;
    /// Applies the action at normalised time t.
    void update(float t) override;
    /// The class name.
    const char* typeName() const override { return "JumpBy"; }

protected:
    JumpBy() = default;
    void initJump(float d, const Vec2& delta, float height, int jumps);
    Vec2 delta_, start_, previous_;
    float height_ = 0.f;
    int jumps_ = 1;
};

/// Jumps to a position (displacement taken at start); stacks with other moves.
class JumpTo : public JumpBy {
public:
    /// Jumps to p over d seconds, `jumps` arcs of the given height (negative: downwards).
    static JumpTo* create(float d, const Vec2& p, float height, int jumps);
    /// Captures the start values from the node.
    void startWithTarget(Node* target) override;
    /// The class name.
    const char* typeName() const override { return "JumpTo"; }

private:
    JumpTo() = default;
    Vec2 destination_;
};

// ---- scale and rotation ---------------------------------------------------------------------

/// Scales the node to given per-axis scales, from its scales at start.
class ScaleTo : public ActionInterval {
public:
    /// Scales both axes to s over d seconds.
    static ScaleTo* create(float d, float s);
    /// Scales to (sx, sy) over d seconds.
    static ScaleTo* create(float d, float sx, float sy);
    /// Captures the start values from the node.
    void startWithTarget(Node* target) override;
    /// Applies the action at normalised time t.
    void update(float t) override;
    /// The class name.
    const char* typeName() const override { return "ScaleTo"; }

protected:
    ScaleTo() = default;
    float goalX_ = 1.f, goalY_ = 1.f;
    float startX_ = 1.f, startY_ = 1.f, endX_ = 1.f, endY_ = 1.f;
};

/// Multiplies the node's per-axis scales by factors.
class ScaleBy : public ScaleTo {
public:
    /// Multiplies both scales by f over d seconds.
    static ScaleBy* create(float d, float f);
    /// Multiplies the scales by (fx, fy) over d seconds.
    static ScaleBy* create(float d, float fx, float fy);
    /// Captures the start values from the node.
    void startWithTarget(Node* target) override;
    /// The class name.
    const char* typeName() const override { return "ScaleBy"; }

private:
    ScaleBy() = default;
};

/// Rotates the node to an angle the shorter way round.
class RotateTo : public ActionInterval {
public:
    /// Rotates towards angle (degrees, clockwise) over d seconds.
    static RotateTo* create(float d, float angle);
    /// Captures the start values from the node.
    void startWithTarget(Node* target) override;
    /// Applies the action at normalised time t.
    void update(float t) override;
    /// The class name.
    const char* typeName() const override { return "RotateTo"; }

private:
    RotateTo() = default;
    float goal_ = 0.f, start_ = 0.f, diff_ = 0.f;
};

/// Adds an angle to the node's rotation.
class RotateBy : public ActionInterval {
public:
    /// Rotates by angle degrees (clockwise) over d seconds.
    static RotateBy* create(float d, float angle);
    /// Captures the start values from the node.
    void startWithTarget(Node* target) override;
    /// Applies the action at normalised time t.
    void update(float t) override;
    /// The class name.
    const char* typeName() const override { return "RotateBy"; }

private:
    RotateBy() = default;
    float angle_ = 0.f, start_ = 0.f;
};

// ---- opacity and colour ---------------------------------------------------------------------

/// Fades the node's opacity to a value, from its opacity at start.
class FadeTo : public ActionInterval {
public:
    /// Fades to opacity (0-255) over d seconds.
    static FadeTo* create(float d, uint8_t opacity);
    /// Captures the start values from the node.
    void startWithTarget(Node* target) override;
    /// Applies the action at normalised time t.
    void update(float t) override;
    /// The class name.
    const char* typeName() const override { return "FadeTo"; }

protected:
    FadeTo() = default;
    int start_ = 0, end_ = 0;
};

/// Fades the node to full opacity.
class FadeIn : public FadeTo {
public:
    /// Fades to 255 over d seconds.
    static FadeIn* create(float d);
    /// The class name.
    const char* typeName() const override { return "FadeIn"; }

private:
    FadeIn() = default;
};

/// Fades the node to transparent.
class FadeOut : public FadeTo {
public:
    /// Fades to 0 over d seconds.
    static FadeOut* create(float d);
    /// The class name.
    const char* typeName() const override { return "FadeOut"; }

private:
    FadeOut() = default;
};

/// Tints the node to a colour, from its colour at start.
class TintTo : public ActionInterval {
public:
    /// Tints to (r, g, b) over d seconds.
    static TintTo* create(float d, uint8_t r, uint8_t g, uint8_t b);
    /// Captures the start values from the node.
    void startWithTarget(Node* target) override;
    /// Applies the action at normalised time t.
    void update(float t) override;
    /// The class name.
    const char* typeName() const override { return "TintTo"; }

protected:
    TintTo() = default;
    int goal_[3] = {255, 255, 255};
    int start_[3] = {255, 255, 255};
    int end_[3] = {255, 255, 255};
};

/// Shifts the node's colour channels by signed amounts (clamped to 0-255).
class TintBy : public TintTo {
public:
    /// Adds (dr, dg, db) to the colour over d seconds.
    static TintBy* create(float d, int dr, int dg, int db);
    /// Captures the start values from the node.
    void startWithTarget(Node* target) override;
    /// The class name.
    const char* typeName() const override { return "TintBy"; }

private:
    TintBy() = default;
};

/// Does nothing for a while (spacing inside sequences).
class DelayTime : public ActionInterval {
public:
    /// Waits d seconds.
    static DelayTime* create(float d);
    /// The class name.
    const char* typeName() const override { return "DelayTime"; }

private:
    DelayTime() = default;
};

// ---- instants -------------------------------------------------------------------------------

/// Calls a function once.
class CallFunc : public ActionInstant {
public:
    /// Calls fn when the action fires.
    static CallFunc* create(std::function<void()> fn);
    /// Calls (target->*selector)() when the action fires; target is retained while the action lives.
    static CallFunc* create(Ref* target, CallFuncSelector selector);
    /// Fires the instant.
    void update(float t) override;
    /// The class name.
    const char* typeName() const override { return "CallFunc"; }

private:
    CallFunc() = default;
    std::function<void()> fn_;
    RefPtr<Ref> object_;
    CallFuncSelector selector_ = nullptr;
};

/// Calls a function once with the action's target.
class CallFuncN : public ActionInstant {
public:
    /// Calls fn(target) when the action fires.
    static CallFuncN* create(std::function<void(Node*)> fn);
    /// Fires the instant.
    void update(float t) override;
    /// The class name.
    const char* typeName() const override { return "CallFuncN"; }

private:
    CallFuncN() = default;
    std::function<void(Node*)> fn_;
};

/// Removes the target from its parent, with cleanup.
class RemoveSelf : public ActionInstant {
public:
    /// A new RemoveSelf.
    static RemoveSelf* create();
    /// Fires the instant.
    void update(float t) override;
    /// The class name.
    const char* typeName() const override { return "RemoveSelf"; }

private:
    RemoveSelf() = default;
};

/// Makes the target visible.
class Show : public ActionInstant {
public:
    /// A new Show.
    static Show* create();
    /// Fires the instant.
    void update(float t) override;
    /// The class name.
    const char* typeName() const override { return "Show"; }

private:
    Show() = default;
};

/// Makes the target invisible.
class Hide : public ActionInstant {
public:
    /// A new Hide.
    static Hide* create();
    /// Fires the instant.
    void update(float t) override;
    /// The class name.
    const char* typeName() const override { return "Hide"; }

private:
    Hide() = default;
};

/// Flips the target's visibility.
class ToggleVisibility : public ActionInstant {
public:
    /// A new ToggleVisibility.
    static ToggleVisibility* create();
    /// Fires the instant.
    void update(float t) override;
    /// The class name.
    const char* typeName() const override { return "ToggleVisibility"; }

private:
    ToggleVisibility() = default;
};

/// Puts the target at a position.
class Place : public ActionInstant {
public:
    /// Places the target at p.
    static Place* create(const Vec2& p);
    /// Fires the instant.
    void update(float t) override;
    /// The class name.
    const char* typeName() const override { return "Place"; }

private:
    Place() = default;
    Vec2 position_;
};

// ---- composites -----------------------------------------------------------------------------

/// Runs children one after another.
class Sequence : public ActionInterval {
public:
    /// A sequence of the given actions (nulls are skipped).
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    /// A sequence of the given actions (nulls are skipped).
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    /// Starts the first child.
    void startWithTarget(Node* target) override;
    /// Stops the running children, then this action.
    void stop() override;
    /// Advances by dt seconds.
    void step(float dt) override;
    /// Advances the children to time t of the whole.
    void update(float t) override;
    /// True once every child has ended.
    bool isDone() const override { return done_; }
    /// The class name.
    const char* typeName() const override { return "Sequence"; }
    /// Number of children.
    std::size_t size() const { return children_.size(); }

private:
    Sequence() = default;
    void advanceTo(double time);
    std::vector<RefPtr<FiniteTimeAction>> children_;
    std::size_t current_ = 0;
    double boundary_ = 0.0;   // start time of the current child
    double childTime_ = 0.0;  // time handed to the current child
    bool childRunning_ = false;
    bool done_ = false;
    unsigned runs_ = 0;
};

/// Runs children side by side.
class Spawn : public ActionInterval {
public:
    /// A spawn of the given actions (nulls are skipped).
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    /// A spawn of the given actions (nulls are skipped).
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    /// Starts every child.
    void startWithTarget(Node* target) override;
    /// Stops the running children, then this action.
    void stop() override;
    /// Advances by dt seconds.
    void step(float dt) override;
    /// Advances the children to time t of the whole.
    void update(float t) override;
    /// True once every child has ended.
    bool isDone() const override { return done_; }
    /// The class name.
    const char* typeName() const override { return "Spawn"; }

private:
    Spawn() = default;
    void advanceTo(double time);
    struct Child {
        RefPtr<FiniteTimeAction> action;
        double time = 0.0;
        bool running = false;
    };
    std::vector<Child> children_;
    bool done_ = false;
    unsigned runs_ = 0;
};

/// Runs an action a number of times.
class Repeat : public ActionInterval {
public:
    /// Repeats action `times` times.
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    /// Starts the first cycle.
    void startWithTarget(Node* target) override;
    /// Stops the running children, then this action.
    void stop() override;
    /// Advances by dt seconds.
    void step(float dt) override;
    /// Advances the children to time t of the whole.
    void update(float t) override;
    /// True once every child has ended.
    bool isDone() const override { return done_; }
    /// The class name.
    const char* typeName() const override { return "Repeat"; }
    /// Cycles completed so far.
    unsigned getCompletedCycles() const { return cycle_; }

protected:
    Repeat() = default;
    void advanceTo(double time);
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 0;
    bool forever_ = false;
    unsigned cycle_ = 0;
    double boundary_ = 0.0;
    double innerTime_ = 0.0;
    bool innerRunning_ = false;
    bool done_ = false;
    unsigned runs_ = 0;
};

/// Runs an action again and again; never done.
class RepeatForever : public Repeat {
public:
    /// Repeats action for ever.
    static RepeatForever* create(FiniteTimeAction* action);
    /// Ignored: for ever has no normalised time.
    void update(float t) override;
    /// Never: it repeats for ever.
    bool isDone() const override { return false; }
    /// The class name.
    const char* typeName() const override { return "RepeatForever"; }

private:
    RepeatForever() = default;
};

// ---- easing wrappers ------------------------------------------------------------------------

/// Base of the easing wrappers: drives an inner interval with eased time.
class ActionEase : public ActionInterval {
public:
    /// Starts the inner action.
    void startWithTarget(Node* target) override;
    /// Stops the running children, then this action.
    void stop() override;
    /// Drives the inner action with ease(t).
    void update(float t) override;
    /// The curve applied to normalised time.
    virtual float ease(float t) const = 0;
    /// The wrapped action.
    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    ActionEase() = default;
    void initEase(ActionInterval* inner);
    RefPtr<ActionInterval> inner_;
};

/// Starts slowly: t^rate.
class EaseIn : public ActionEase {
public:
    /// Eases action with t^rate.
    static EaseIn* create(ActionInterval* action, float rate);
    /// The curve of this wrapper.
    float ease(float t) const override { return ease::in(t, rate_); }
    /// The class name.
    const char* typeName() const override { return "EaseIn"; }

private:
    EaseIn() = default;
    float rate_ = 2.f;
};

/// Ends slowly: t^(1/rate).
class EaseOut : public ActionEase {
public:
    /// Eases action with t^(1/rate).
    static EaseOut* create(ActionInterval* action, float rate);
    /// The curve of this wrapper.
    float ease(float t) const override { return ease::out(t, rate_); }
    /// The class name.
    const char* typeName() const override { return "EaseOut"; }

private:
    EaseOut() = default;
    float rate_ = 2.f;
};

/// Starts and ends slowly.
class EaseInOut : public ActionEase {
public:
    /// Eases action with ease::inOut(t, rate).
    static EaseInOut* create(ActionInterval* action, float rate);
    /// The curve of this wrapper.
    float ease(float t) const override { return ease::inOut(t, rate_); }
    /// The class name.
    const char* typeName() const override { return "EaseInOut"; }

private:
    EaseInOut() = default;
    float rate_ = 2.f;
};

/// Bounces at the end.
class EaseBounceOut : public ActionEase {
public:
    /// Eases action with ease::bounceOut.
    static EaseBounceOut* create(ActionInterval* action);
    /// The curve of this wrapper.
    float ease(float t) const override { return ease::bounceOut(t); }
    /// The class name.
    const char* typeName() const override { return "EaseBounceOut"; }

private:
    EaseBounceOut() = default;
};

/// Bounces at the start.
class EaseBounceIn : public ActionEase {
public:
    /// Eases action with ease::bounceIn.
    static EaseBounceIn* create(ActionInterval* action);
    /// The curve of this wrapper.
    float ease(float t) const override { return ease::bounceIn(t); }
    /// The class name.
    const char* typeName() const override { return "EaseBounceIn"; }

private:
    EaseBounceIn() = default;
};

/// Bounces at both ends.
class EaseBounceInOut : public ActionEase {
public:
    /// Eases action with ease::bounceInOut.
    static EaseBounceInOut* create(ActionInterval* action);
    /// The curve of this wrapper.
    float ease(float t) const override { return ease::bounceInOut(t); }
    /// The class name.
    const char* typeName() const override { return "EaseBounceInOut"; }

private:
    EaseBounceInOut() = default;
};

/// Pulls back before going.
class EaseBackIn : public ActionEase {
public:
    /// Eases action with ease::backIn.
    static EaseBackIn* create(ActionInterval* action);
    /// The curve of this wrapper.
    float ease(float t) const override { return ease::backIn(t); }
    /// The class name.
    const char* typeName() const override { return "EaseBackIn"; }

private:
    EaseBackIn() = default;
};

/// Overshoots and comes back.
class EaseBackOut : public ActionEase {
public:
    /// Eases action with ease::backOut.
    static EaseBackOut* create(ActionInterval* action);
    /// The curve of this wrapper.
    float ease(float t) const override { return ease::backOut(t); }
    /// The class name.
    const char* typeName() const override { return "EaseBackOut"; }

private:
    EaseBackOut() = default;
};

/// Pulls back at the start and overshoots at the end.
class EaseBackInOut : public ActionEase {
public:
    /// Eases action with ease::backInOut.
    static EaseBackInOut* create(ActionInterval* action);
    /// The curve of this wrapper.
    float ease(float t) const override { return ease::backInOut(t); }
    /// The class name.
    const char* typeName() const override { return "EaseBackInOut"; }

private:
    EaseBackInOut() = default;
};

/// Starts slowly along a sine.
class EaseSineIn : public ActionEase {
public:
    /// Eases action with ease::sineIn.
    static EaseSineIn* create(ActionInterval* action);
    /// The curve of this wrapper.
    float ease(float t) const override { return ease::sineIn(t); }
    /// The class name.
    const char* typeName() const override { return "EaseSineIn"; }

private:
    EaseSineIn() = default;
};

/// Ends slowly along a sine.
class EaseSineOut : public ActionEase {
public:
    /// Eases action with ease::sineOut.
    static EaseSineOut* create(ActionInterval* action);
    /// The curve of this wrapper.
    float ease(float t) const override { return ease::sineOut(t); }
    /// The class name.
    const char* typeName() const override { return "EaseSineOut"; }

private:
    EaseSineOut() = default;
};

/// Starts and ends slowly along a sine.
class EaseSineInOut : public ActionEase {
public:
    /// Eases action with ease::sineInOut.
    static EaseSineInOut* create(ActionInterval* action);
    /// The curve of this wrapper.
    float ease(float t) const override { return ease::sineInOut(t); }
    /// The class name.
    const char* typeName() const override { return "EaseSineInOut"; }

private:
    EaseSineInOut() = default;
};

/// Springs past the end and settles.
class EaseElasticOut : public ActionEase {
public:
    /// Eases action with ease::elasticOut(t, period).
    static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);
    /// The curve of this wrapper.
    float ease(float t) const override { return ease::elasticOut(t, period_); }
    /// The class name.
    const char* typeName() const override { return "EaseElasticOut"; }

private:
    EaseElasticOut() = default;
    float period_ = 0.3f;
};

}  // namespace engine
