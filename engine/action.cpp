/*
 * Supplies the timing of the base classes: an interval turns accumulated seconds into a normalised
 * t for update(), while an instant calls update(1) on its first step.
 */
#include "engine/action.h"

#include <algorithm>

#include "engine/node.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

void Action::update(float) {}

bool Action::isDone() const { return true; }

bool ActionInterval::initWithDuration(float d) {
    duration_ = std::max(0.f, d);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0;
}

void ActionInterval::step(float dt) {
    elapsed_ += static_cast<double>(dt);
    float t = 1.f;
    // Within the tolerance of the end, or with no duration, t stays exactly 1: for 0.5 s, an
    // elapsed 0.49995 s already applies the final state.
    if (duration_ > 0.f && elapsed_ < static_cast<double>(duration_) - kTimeEpsilon)
        t = static_cast<float>(std::clamp(elapsed_ / static_cast<double>(duration_), 0.0, 1.0));
    update(t);
}

bool ActionInterval::isDone() const { return elapsed_ >= static_cast<double>(duration_) - kTimeEpsilon; }

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    done_ = true;
    update(1.f);
}

}  // namespace engine
