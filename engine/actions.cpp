/*
 * Implements the concrete actions, from easing curves and simple node changes to composites that
 * run other actions. The create() functions hand back autoreleased objects; startWithTarget()
 * reads the node's starting state where one is needed, and update(t) writes the state for
 * normalised time t. Sequence, Spawn and Repeat replace the plain interval step: they pass the
 * total elapsed seconds to advanceTo(), which gives each child the time it still lacks. Easing
 * wrappers keep their own clock, bend t and pass it to the inner action's update().
 */
#include "engine/actions.h"

#include <algorithm>
#include <cmath>

#include "engine/node.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Linear interpolation that lands exactly on b at t = 1 (a + (b - a) can be an ulp off).
float lerp(float a, float b, float t) { return t == 1.f ? b : a + (b - a) * t; }

// Rounds, then clamps before narrowing: 127.5 becomes 128, and a value of 300 saturates at 255
// instead of wrapping round.
uint8_t toChannel(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

float clamp01(float t) { return std::clamp(t, 0.f, 1.f); }

// Hands the new object's reference to the autorelease pool, so a caller that keeps the pointer for
// later needs its own retain.
template <class T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

}  // namespace

// ---- easing curves ------------------------------------------------------------------------

namespace ease {

// A rate above 1 gives a slow start: at rate 2, t = 0.5 yields 0.25.
float in(float t, float rate) { return std::pow(clamp01(t), rate); }

// The inverse power of in(), giving a fast start: at rate 2, t = 0.25 yields 0.5.
float out(float t, float rate) { return std::pow(clamp01(t), 1.f / rate); }

float inOut(float t, float rate) {
    // Doubling t gives each half its own power curve, and the two meet at 0.5. At rate 2, t = 0.25
    // yields 0.125 and t = 0.75 yields 0.875.
    const float u = 2.f * clamp01(t);
    if (u < 1.f) return 0.5f * std::pow(u, rate);
    return 1.f - 0.5f * std::pow(2.f - u, rate);
}

// Four parabolas of equal steepness, each moved to its own centre and lifted by its own low point
// (0, 0.75, 0.9375, 0.984375). Neighbours meet at the value 1, so the curve has no jumps; changing
// one constant alone would break a joint. At t = 1.5 / 2.75 the second parabola is at its lowest,
// 0.75.
float bounceOut(float t) {
    if (t >= 1.f) return 1.f;
    constexpr float k = 7.5625f;
    if (t < 1.f / 2.75f) return k * t * t;
    if (t < 2.f / 2.75f) {
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

// Plays bounceOut() backwards and upside down, so the smallest bounces come first.
float bounceIn(float t) { return 1.f - bounceOut(1.f - t); }

float bounceInOut(float t) {
    if (t < 0.5f) return 0.5f * bounceIn(2.f * t);
    return 0.5f * bounceOut(2.f * t - 1.f) + 0.5f;
}

// With a positive s the result is negative while t < s / (s + 1), so the motion first backs away
// from its goal: with s = 1, t = 0.25 yields -0.03125.
float backIn(float t, float s) { return t * t * ((s + 1.f) * t - s); }

float backOut(float t, float s) {
    t -= 1.f;
    return t * t * ((s + 1.f) * t + s) + 1.f;
}

float backInOut(float t, float s) {
    const float s2 = s * 1.525f;
    float u = 2.f * t;
    if (u < 1.f) return 0.5f * (u * u * ((s2 + 1.f) * u - s2));
    // Maps the second half to [-1, 0]. Both branches give 0.5 at the middle whatever s is, so they
    // join without a jump.
    u -= 2.f;
    return 0.5f * (u * u * ((s2 + 1.f) * u + s2) + 2.f);
}

float sineIn(float t) {
    // The cosine of a float pi / 2 is not exactly 0, so the end is returned outright; lerp() takes
    // its exact path when t is exactly 1.
    if (t >= 1.f) return 1.f;
    return 1.f - std::cos(t * kPi * 0.5f);
}

float sineOut(float t) {
    if (t >= 1.f) return 1.f;
    return std::sin(t * kPi * 0.5f);
}

float sineInOut(float t) {
    if (t >= 1.f) return 1.f;
    return 0.5f * (1.f - std::cos(t * kPi));
}

float elasticOut(float t, float period) {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    // Keeps the division below away from zero.
    if (period <= 0.f) period = 0.3f;
    // A sine around 1 that dies away. The quarter-period shift makes the sine -1 at t = 0, so the
    // curve starts at 0. At t = 1 the factor is still 2^-10, about 0.001, which is why the end is
    // handled separately above.
    return std::pow(2.f, -10.f * t) * std::sin((t - period / 4.f) * 2.f * kPi / period) + 1.f;
}

}  // namespace ease

// ---- movement -------------------------------------------------------------------------------

MoveTo* MoveTo::create(float d, const Vec2& p) {
    auto* a = new MoveTo();
    a->initWithDuration(d);
    a->end_ = p;
    return autoreleased(a);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at the start and not in create(), so inside a sequence the move begins wherever the
    // earlier actions left the node.
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (!target_) return;
    target_->setPosition(Vec2(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t)));
}

MoveBy* MoveBy::create(float d, const Vec2& delta) {
    auto* a = new MoveBy();
    a->initWithDuration(d);
    a->delta_ = delta;
    return autoreleased(a);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // previous_ is the position this action last wrote. update() compares the node with it to find
    // what others have moved, which lets two MoveBy actions on one node add up.
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    // Whatever moved the node since our last update (other actions, game code) shifts our base,
    // so only our own change is applied; alone, the node ends exactly at start + delta.
    start_ += target_->getPosition() - previous_;
    const Vec2 p = start_ + (t == 1.f ? delta_ : delta_ * t);
    target_->setPosition(p);
    previous_ = p;
}

void JumpBy::initJump(float d, const Vec2& delta, float height, int jumps) {
    initWithDuration(d);
    delta_ = delta;
    height_ = height;
    // With 0 jumps, the scaled progress in update() would stay 0 and the node would slide along
    // without an arc.
    jumps_ = std::max(1, jumps);
}

JumpBy* JumpBy::create(float d, const Vec2& delta, float height, int jumps) {
    auto* a = new JumpBy();
    a->initJump(d, delta, height, jumps);
    return autoreleased(a);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void JumpBy::update(float t) {
    if (!target_) return;
    // The same correction as in MoveBy::update(), so outside moves are kept. previous_ includes
    // the arc, so the arc is not mistaken for one.
    start_ += target_->getPosition() - previous_;
    const float scaled = t * static_cast<float>(jumps_);
    const float f = t >= 1.f ? 1.f : scaled - std::floor(scaled);
    // f is the progress within the current jump, and 4 * f * (1 - f) is 0 at its ends and 1 in its
    // middle. With 2 jumps, t = 0.25 gives scaled = 0.5 and f = 0.5, the full height.
    const float arc = height_ * 4.f * f * (1.f - f);
    const Vec2 offset = t == 1.f ? delta_ : delta_ * t;
    const Vec2 p(start_.x + offset.x, start_.y + offset.y + arc);
    target_->setPosition(p);
    previous_ = p;
}

JumpTo* JumpTo::create(float d, const Vec2& p, float height, int jumps) {
    auto* a = new JumpTo();
    // The delta is a placeholder until startWithTarget() knows where the node stands.
    a->initJump(d, Vec2(), height, jumps);
    a->destination_ = p;
    return autoreleased(a);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Worked out anew at each start. From (10, 0) to (50, 0) the delta is (40, 0); a second run
    // starts at the destination, so the node jumps on the spot.
    delta_ = destination_ - target->getPosition();
}

// ---- scale and rotation ---------------------------------------------------------------------

ScaleTo* ScaleTo::create(float d, float s) { return create(d, s, s); }

ScaleTo* ScaleTo::create(float d, float sx, float sy) {
    auto* a = new ScaleTo();
    a->initWithDuration(d);
    a->goalX_ = sx;
    a->goalY_ = sy;
    return autoreleased(a);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    // The goal is kept apart from the end value, so ScaleBy can replace the end after this call
    // and still have its factors for the next start.
    endX_ = goalX_;
    endY_ = goalY_;
}

void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(lerp(startX_, endX_, t));
    target_->setScaleY(lerp(startY_, endY_, t));
}

ScaleBy* ScaleBy::create(float d, float f) { return create(d, f, f); }

ScaleBy* ScaleBy::create(float d, float fx, float fy) {
    auto* a = new ScaleBy();
    a->initWithDuration(d);
    a->goalX_ = fx;
    a->goalY_ = fy;
    return autoreleased(a);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Needs the start scale that the base call has just read: a factor of 2 on a scale of 1.5 ends
    // at 3, and a repeat would go on to 6.
    endX_ = startX_ * goalX_;
    endY_ = startY_ * goalY_;
}

RotateTo* RotateTo::create(float d, float angle) {
    auto* a = new RotateTo();
    a->initWithDuration(d);
    a->goal_ = angle;
    return autoreleased(a);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // Brings the turn into (-180, 180], so the node goes the short way round. From 350 to 10, fmod
    // gives -340 and adding 360 makes 20; the rotation then ends at 370, the same heading as 10.
    float diff = std::fmod(goal_ - start_, 360.f);
    if (diff > 180.f) diff -= 360.f;
    if (diff <= -180.f) diff += 360.f;
    diff_ = diff;
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(start_ + diff_ * t);
}

RotateBy* RotateBy::create(float d, float angle) {
    auto* a = new RotateBy();
    a->initWithDuration(d);
    a->angle_ = angle;
    return autoreleased(a);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    // The angle is not wrapped, so 720 makes two full turns. Unlike MoveBy, this overwrites
    // changes that others make to the rotation during the run.
    if (target_) target_->setRotation(start_ + angle_ * t);
}

// ---- opacity and colour ---------------------------------------------------------------------

FadeTo* FadeTo::create(float d, uint8_t opacity) {
    auto* a = new FadeTo();
    a->initWithDuration(d);
    a->end_ = opacity;
    return autoreleased(a);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    // Interpolates in floats, so fading down works with byte endpoints: from 255 to 0, t = 0.5
    // gives 127.5, which is set as 128.
    target_->setOpacity(toChannel(lerp(static_cast<float>(start_), static_cast<float>(end_), t)));
}

FadeIn* FadeIn::create(float d) {
    auto* a = new FadeIn();
    a->initWithDuration(d);
    // Only the end is fixed here. The fade starts from the node's current opacity, so a node
    // already at 255 shows no change.
    a->end_ = 255;
    return autoreleased(a);
}

FadeOut* FadeOut::create(float d) {
    auto* a = new FadeOut();
    a->initWithDuration(d);
    a->end_ = 0;
    return autoreleased(a);
}

TintTo* TintTo::create(float d, uint8_t r, uint8_t g, uint8_t b) {
    auto* a = new TintTo();
    a->initWithDuration(d);
    a->goal_[0] = r;
    a->goal_[1] = g;
    a->goal_[2] = b;
    return autoreleased(a);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const Color3B c = target->getColor();
    start_[0] = c.r;
    start_[1] = c.g;
    start_[2] = c.b;
    // Copied at each start, since TintBy overwrites the end values and keeps its offsets in goal_.
    std::copy(goal_, goal_ + 3, end_);
}

void TintTo::update(float t) {
    if (!target_) return;
    uint8_t ch[3];
    for (int i = 0; i < 3; ++i) ch[i] = toChannel(lerp(static_cast<float>(start_[i]), static_cast<float>(end_[i]), t));
    target_->setColor(Color3B(ch[0], ch[1], ch[2]));
}

TintBy* TintBy::create(float d, int dr, int dg, int db) {
    auto* a = new TintBy();
    a->initWithDuration(d);
    a->goal_[0] = dr;
    a->goal_[1] = dg;
    a->goal_[2] = db;
    return autoreleased(a);
}

void TintBy::startWithTarget(Node* target) {
    TintTo::startWithTarget(target);
    // The sum may leave the 0 to 255 range and is clamped only when applied. Adding 100 to 200
    // aims at 300, so the channel reaches 255 at t = 0.55 and stays there.
    for (int i = 0; i < 3; ++i) end_[i] = start_[i] + goal_[i];
}

DelayTime* DelayTime::create(float d) {
    auto* a = new DelayTime();
    a->initWithDuration(d);
    return autoreleased(a);
}

// ---- instants -------------------------------------------------------------------------------

CallFunc* CallFunc::create(std::function<void()> fn) {
    auto* a = new CallFunc();
    a->fn_ = std::move(fn);
    return autoreleased(a);
}

CallFunc* CallFunc::create(Ref* target, CallFuncSelector selector) {
    auto* a = new CallFunc();
    a->object_ = target;
    a->selector_ = selector;
    return autoreleased(a);
}

void CallFunc::update(float) {
    // The call-back may drop the last owner of this action (stopping it); stay alive until it returns.
    RefPtr<CallFunc> keep(this);
    // A function wins over an object with a selector; with neither, the action does nothing and
    // still completes.
    if (fn_)
        fn_();
    else if (object_ && selector_)
        (object_.get()->*selector_)();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    auto* a = new CallFuncN();
    a->fn_ = std::move(fn);
    return autoreleased(a);
}

void CallFuncN::update(float) {
    // The same guard as in CallFunc::update(), as the function may stop this action and so drop
    // its last reference.
    RefPtr<CallFuncN> keep(this);
    if (fn_) fn_(target_);
}

RemoveSelf* RemoveSelf::create() { return autoreleased(new RemoveSelf()); }

void RemoveSelf::update(float) {
    // Removal with cleanup stops this action; nothing may be touched afterwards.
    if (target_) target_->removeFromParent();
}

Show* Show::create() { return autoreleased(new Show()); }

void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return autoreleased(new Hide()); }

void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return autoreleased(new ToggleVisibility()); }

void ToggleVisibility::update(float) {
    if (target_) target_->setVisible(!target_->isVisible());
}

Place* Place::create(const Vec2& p) {
    auto* a = new Place();
    a->position_ = p;
    return autoreleased(a);
}

void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

// ---- composites -----------------------------------------------------------------------------
//
// A child's step, start or stop may run user code that stops (or even restarts) the composite.
// Each composite counts its starts; after every such call it checks that it still has a target
// and that the count has not moved, and returns at once otherwise.

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Sequence();
    float total = 0.f;
    for (FiniteTimeAction* a : actions) {
        // Null entries are left out, so later code can use each child without a check.
        if (!a) continue;
        s->children_.emplace_back(a);
        total += a->getDuration();
    }
    s->initWithDuration(total);
    return autoreleased(s);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const unsigned run = ++runs_;
    current_ = 0;
    boundary_ = 0.0;
    childTime_ = 0.0;
    childRunning_ = false;
    // An empty sequence is done from the start, as there is no child whose end could finish it.
    done_ = children_.empty();
    if (!children_.empty()) {
        children_[0]->startWithTarget(target);
        if (!target_ || run != runs_) return;
        childRunning_ = true;
    }
}

void Sequence::stop() {
    // Clearing target_ first tells an advanceTo() still on the stack to return once the child's
    // call comes back.
    Action::stop();
    if (childRunning_ && current_ < children_.size()) {
        childRunning_ = false;
        FiniteTimeAction* child = children_[current_].get();
        if (child->getTarget()) child->stop();
    }
}

void Sequence::step(float dt) {
    // Passes on the total time unclamped, where ActionInterval::step() would turn it into t, so
    // time left over by one child reaches the next.
    elapsed_ += static_cast<double>(dt);
    advanceTo(elapsed_);
}

// The way in for a wrapper that drives the sequence by t. A t that runs backwards does not rewind:
// advanceTo() then gives the child 0 seconds.
void Sequence::update(float t) { advanceTo(static_cast<double>(t) * static_cast<double>(duration_)); }

void Sequence::advanceTo(double time) {
    const unsigned run = runs_;
    while (!done_ && target_ && current_ < children_.size()) {
        FiniteTimeAction* child = children_[current_].get();
        // boundary_ is when the current child began and childTime_ what it has had since. With
        // children of 0.5 s and 1 s and a first call at 0.6, the first gets 0.6 and ends;
        // boundary_ becomes 0.5 and the second gets 0.1 in the same call.
        const double give = std::max(0.0, time - boundary_ - childTime_);
        childTime_ += give;
        // Stepped even when there is no time to give, which lets an instant fire in the same call
        // as the end of the child before it.
        child->step(static_cast<float>(give));
        if (!target_ || run != runs_) return;
        if (!child->isDone()) return;
        childRunning_ = false;
        child->stop();
        if (!target_ || run != runs_) return;
        // The next child starts at this child's nominal end, so time past it carries over.
        boundary_ += static_cast<double>(child->getDuration());
        childTime_ = 0.0;
        if (++current_ == children_.size()) {
            done_ = true;
            return;
        }
        children_[current_]->startWithTarget(target_);
        if (!target_ || run != runs_) return;
        childRunning_ = true;
    }
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Spawn();
    float longest = 0.f;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        s->children_.push_back(Child{RefPtr<FiniteTimeAction>(a), 0.0, false});
        // The children run side by side, so the longest sets the duration: 0.5 s and 1 s make 1 s.
        longest = std::max(longest, a->getDuration());
    }
    s->initWithDuration(longest);
    return autoreleased(s);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const unsigned run = ++runs_;
    done_ = children_.empty();
    for (Child& c : children_) {
        c.time = 0.0;
        c.running = false;
    }
    // The flags are all cleared before a child starts, so a stop() from inside a child's start
    // touches only children already started in this run.
    for (Child& c : children_) {
        c.action->startWithTarget(target);
        if (!target_ || run != runs_) return;
        c.running = true;
    }
}

void Spawn::stop() {
    Action::stop();
    for (Child& c : children_) {
        if (!c.running) continue;
        // Cleared before the call, so a nested stop() does not stop the same child twice.
        c.running = false;
        if (c.action->getTarget()) c.action->stop();
    }
}

void Spawn::step(float dt) {
    elapsed_ += static_cast<double>(dt);
    advanceTo(elapsed_);
}

void Spawn::update(float t) { advanceTo(static_cast<double>(t) * static_cast<double>(duration_)); }

void Spawn::advanceTo(double time) {
    if (done_ || !target_) return;
    const unsigned run = runs_;
    bool allDone = true;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        Child& c = children_[i];
        // A child that ended in an earlier call is passed over and does not hold back allDone.
        if (!c.running) continue;
        // Each child counts from the common start, so there is no boundary to subtract as in
        // Sequence.
        const double give = std::max(0.0, time - c.time);
        c.time += give;
        c.action->step(static_cast<float>(give));
        if (!target_ || run != runs_) return;
        if (!children_[i].action->isDone()) {
            allDone = false;
            continue;
        }
        children_[i].running = false;
        children_[i].action->stop();
        if (!target_ || run != runs_) return;
    }
    done_ = allDone;
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    auto* r = new Repeat();
    r->inner_ = action;
    // A null action counts as zero repeats, which startWithTarget() marks as done at once.
    r->times_ = action ? times : 0;
    r->initWithDuration(action ? action->getDuration() * static_cast<float>(times) : 0.f);
    return autoreleased(r);
}

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    auto* r = new RepeatForever();
    r->inner_ = action;
    r->forever_ = action != nullptr;
    // The duration is that of one cycle, although the action runs on past it.
    r->initWithDuration(action ? action->getDuration() : 0.f);
    return autoreleased(r);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const unsigned run = ++runs_;
    cycle_ = 0;
    boundary_ = 0.0;
    innerTime_ = 0.0;
    innerRunning_ = false;
    done_ = !forever_ && times_ == 0;
    if (done_ || !inner_) return;
    inner_->startWithTarget(target);
    if (!target_ || run != runs_) return;
    innerRunning_ = true;
}

void Repeat::stop() {
    // As in Sequence::stop(), target_ goes first so that a running advanceTo() notices the stop.
    Action::stop();
    if (innerRunning_) {
        innerRunning_ = false;
        if (inner_->getTarget()) inner_->stop();
    }
}

void Repeat::step(float dt) {
    elapsed_ += static_cast<double>(dt);
    advanceTo(elapsed_);
}

void Repeat::update(float t) { advanceTo(static_cast<double>(t) * static_cast<double>(duration_)); }

void RepeatForever::update(float) {
    // For ever has no normalised time; it advances through step only.
}

void Repeat::advanceTo(double time) {
    const unsigned run = runs_;
    const double cycleLength = static_cast<double>(inner_ ? inner_->getDuration() : 0.f);
    // innerRunning_ stays false when there is no inner action, which keeps the loop from using a
    // null pointer.
    while (!done_ && target_ && innerRunning_) {
        // With a cycle of 0.5 s, at least three repeats and a first call at 1.2, two cycles end in
        // this call and the third gets 0.2.
        const double give = std::max(0.0, time - boundary_ - innerTime_);
        innerTime_ += give;
        inner_->step(static_cast<float>(give));
        if (!target_ || run != runs_) return;
        if (!inner_->isDone()) return;
        innerRunning_ = false;
        inner_->stop();
        if (!target_ || run != runs_) return;
        // Moves on by the nominal length and not by the time given, so cycles do not drift with
        // the frame rate.
        boundary_ += cycleLength;
        innerTime_ = 0.0;
        ++cycle_;
        // Tested before the restart, so the inner action is not started once too often. A finite
        // repeat of an instant runs all its cycles in one call.
        if (!forever_ && cycle_ >= times_) {
            done_ = true;
            return;
        }
        inner_->startWithTarget(target_);
        if (!target_ || run != runs_) return;
        innerRunning_ = true;
        // An endless loop of instants would never return: one cycle per step.
        if (forever_ && cycleLength <= kTimeEpsilon) return;
    }
}

// ---- easing wrappers ------------------------------------------------------------------------

void ActionEase::initEase(ActionInterval* inner) {
    // The inner duration is copied once, so a later setDuration() on the inner action does not
    // change the ease. Without an inner action the duration is 0 and the ease ends on its first
    // step.
    inner_ = inner;
    initWithDuration(inner ? inner->getDuration() : 0.f);
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void ActionEase::stop() {
    Action::stop();
    // The inner action is stopped only while it still has a target, so it does not get a second
    // stop().
    if (inner_ && inner_->getTarget()) inner_->stop();
}

void ActionEase::update(float t) {
    // Calls update() and not step(), so the ease's clock alone decides when the motion ends. Back
    // and elastic curves may leave [0, 1]: a move then overshoots, while an inner Sequence given a
    // negative t just waits.
    if (inner_ && target_) inner_->update(ease(t));
}

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    auto* e = new EaseIn();
    e->initEase(action);
    // Stored as given: ease::in() clamps t but not the rate, and a rate of 1 leaves the motion
    // linear.
    e->rate_ = rate;
    return autoreleased(e);
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    auto* e = new EaseOut();
    e->initEase(action);
    // ease::out() uses 1 / rate as its exponent, so a larger rate means a faster start.
    e->rate_ = rate;
    return autoreleased(e);
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    auto* e = new EaseInOut();
    e->initEase(action);
    e->rate_ = rate;
    return autoreleased(e);
}

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) {
    auto* e = new EaseBounceOut();
    e->initEase(action);
    return autoreleased(e);
}

EaseBounceIn* EaseBounceIn::create(ActionInterval* action) {
    auto* e = new EaseBounceIn();
    e->initEase(action);
    return autoreleased(e);
}

EaseBounceInOut* EaseBounceInOut::create(ActionInterval* action) {
    auto* e = new EaseBounceInOut();
    e->initEase(action);
    return autoreleased(e);
}

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
    auto* e = new EaseBackIn();
    e->initEase(action);
    return autoreleased(e);
}

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    auto* e = new EaseBackOut();
    e->initEase(action);
    return autoreleased(e);
}

EaseBackInOut* EaseBackInOut::create(ActionInterval* action) {
    auto* e = new EaseBackInOut();
    e->initEase(action);
    return autoreleased(e);
}

EaseSineIn* EaseSineIn::create(ActionInterval* action) {
    auto* e = new EaseSineIn();
    e->initEase(action);
    return autoreleased(e);
}

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
    auto* e = new EaseSineOut();
    e->initEase(action);
    return autoreleased(e);
}

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
    auto* e = new EaseSineInOut();
    e->initEase(action);
    return autoreleased(e);
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    auto* e = new EaseElasticOut();
    e->initEase(action);
    // Stored unchecked; ease::elasticOut() itself replaces a period of 0 or less with 0.3.
    e->period_ = period;
    return autoreleased(e);
}

}  // namespace engine
