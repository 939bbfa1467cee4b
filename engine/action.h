// Actions: things that change a node over time (move, fade, ...) or at one moment (call-back).
//
// Timing rule (tests rely on it): an action run during frame k first advances in frame k+1,
// by that frame's dt, and completes in the first frame where its accumulated time reaches its
// duration (within kTimeEpsilon, so 0.5 s at 1/60 s is exactly 30 frames). Instants wrapped in a
// sequence fire in the frame where the step before them ends. Actions run from inside a call-back
// start advancing on the next frame.
//
// An action that is running is retained by the action manager, which also retains its target.
// Stopping an action on a node that does not run it does nothing.
#pragma once

#include <string>

#include "engine/ref.h"

namespace engine {

class Node;

/// Tolerance, in seconds, when comparing accumulated time with a duration.
constexpr double kTimeEpsilon = 1e-4;

/// Base of all actions.
class Action : public Ref {
public:
    /// Binds the action to its target and resets its progress.
    virtual void startWithTarget(Node* target);
    /// Called once when the action ends or is stopped; clears the target.
    virtual void stop();
    /// Advances the action by dt seconds.
    virtual void step(float dt) = 0;
    /// Applies the action at normalised time t in [0, 1] (eased actions may overshoot).
    virtual void update(float t);
    /// True once the action has reached its end.
    virtual bool isDone() const;
    /// The node the action currently runs on (null when not running).
    Node* getTarget() const { return target_; }
    /// The node the action was last started on.
    Node* getOriginalTarget() const { return originalTarget_; }
    /// A tag for lookups (-1 by default).
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    /// Class name for dumps and tests.
    virtual const char* typeName() const { return "Action"; }

protected:
    Action() = default;
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;

private:
    int tag_ = -1;
};

/// An action with a duration.
class FiniteTimeAction : public Action {
public:
    /// The duration in seconds (0 for instants).
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }

protected:
    float duration_ = 0.f;
};

/// An action that spreads update(t) over its duration.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    /// Seconds advanced so far.
    double getElapsed() const { return elapsed_; }
    /// Initialises with a duration (negative is treated as 0).
    bool initWithDuration(float d);

protected:
    double elapsed_ = 0.0;
};

/// An action that happens at once: update(1) on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

protected:
    bool done_ = false;
};

}  // namespace engine
