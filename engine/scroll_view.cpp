/*
 * Moves a container child under a clipped window in answer to touches, the wheel and calls that
 * set an offset. motion_ says what drives the content (nothing, a finger, a timed scroll or a
 * fling) and update advances that one motion each frame; a bounce is a timed scroll to the nearest
 * edge. Every change of offset_ goes through moveTo, which places the container and then tells the
 * delegate. A drag collects per-frame samples, from which releaseDrag picks a bounce, a fling or
 * rest. stopMotion clears motion_, touchId_ and velocity_, so it has to run before new values are
 * set.
 */
#include "engine/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/renderer.h"

namespace engine {

namespace {

// Quadratic ease-out: fast start, gentle arrival, exactly 1 at the end.
float easeOut(float t) {
    const float u = 1.f - std::clamp(t, 0.f, 1.f);
    // At t = 0.5, u is 0.5 and the result 0.75: three quarters of the way in half the time.
    return 1.f - u * u;
}

// One axis of a drag: the part of the travel beyond [lo, hi] counts half.
float dragAxis(float current, float delta, float lo, float hi) {
    // With hi = 0, a drag of 30 from -10 reaches 20; only the 20 past the edge is halved, giving
    // 10. From 10, already outside, the whole 30 is halved, giving 25. Travel back into the range
    // counts in full.
    const float next = current + delta;
    if (delta > 0.f && next > hi) {
        const float from = std::max(current, hi);
        return from + (next - from) * 0.5f;
    }
    if (delta < 0.f && next < lo) {
        const float from = std::min(current, lo);
        return from + (next - from) * 0.5f;
    }
    return next;
}

uint64_t currentFrame() { return Director::getInstance()->getFrameCount(); }

}  // namespace

void ScrollViewDelegate::scrollViewDidScroll(ScrollView*) {}
void ScrollViewDelegate::scrollViewDidZoom(ScrollView*) {}

ScrollView::ScrollView() = default;
ScrollView::~ScrollView() = default;

ScrollView* ScrollView::create(Size viewSize, Node* container) {
    auto* v = new ScrollView();
    if (!v->initWithViewSize(viewSize, container)) {
        v->release();
        return nullptr;
    }
    v->autorelease();
    return v;
}

bool ScrollView::initWithViewSize(Size viewSize, Node* container) {
    // Layer::init sizes the node through the virtual setContentSize, which means the container
    // here; with no container yet it does nothing, and the view size is set just after.
    if (!Layer::init()) return false;
    Node::setContentSize(viewSize);
    // Needs the view size set above: an empty container takes that size, and the starting offset
    // is computed from it.
    setContainer(container);
    setTouchEnabled(true);
    return true;
}

// ---- geometry ----------------------------------------------------------------------------

void ScrollView::setViewSize(Size size) {
    Node::setContentSize(size);
    placeContainer();
}

Size ScrollView::getViewSize() const { return Node::getContentSize(); }

void ScrollView::setContainer(Node* container) {
    if (container && container == container_) return;
    stopMotion();
    // Holds the new container while it has no parent; detaching it could otherwise drop its last
    // reference.
    RefPtr<Node> keep(container);
    if (!keep) {
        Layer* empty = Layer::create();
        empty->setContentSize(getViewSize());
        keep = empty;
    }
    if (container_) removeChild(container_, true);
    if (keep->getParent()) keep->removeFromParentAndCleanup(false);
    container_ = keep.get();
    addChild(container_);
    // For a view 100 high and content 300 high this gives y = -200, which puts the content's top
    // at the view's top. The notice is forced, as the offset may equal the old one.
    moveTo({maxContainerOffset().x, minContainerOffset().y}, true);
}

void ScrollView::setContentSize(const Size& size) {
    if (!container_) return;  // during Layer::init, before the container exists
    container_->setContentSize(size);
    placeContainer();
}

const Size& ScrollView::getContentSize() const {
    return container_ ? container_->getContentSize() : Node::getContentSize();
}

Vec2 ScrollView::containerExtent() const {
    if (!container_) return {};
    const Size s = container_->getContentSize();
    return {s.width * std::fabs(container_->getScaleX()), s.height * std::fabs(container_->getScaleY())};
}

// In a view of 200, content of 500 gives a y range of -300 to 0, while content of 150 gives 50 to
// 50, pinned to the top; on x the short content gives 0 to 0. The lower bound does not exceed the
// upper, as std::clamp requires.
Vec2 ScrollView::minContainerOffset() const {
    const Size view = getViewSize();
    const Vec2 content = containerExtent();
    return {std::min(view.width - content.x, 0.f), view.height - content.y};
}

Vec2 ScrollView::maxContainerOffset() const {
    const Size view = getViewSize();
    const Vec2 content = containerExtent();
    return {0.f, std::max(view.height - content.y, 0.f)};
}

Vec2 ScrollView::clampToRange(Vec2 offset) const {
    const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    if (scrollsX()) offset.x = std::clamp(offset.x, lo.x, hi.x);
    if (scrollsY()) offset.y = std::clamp(offset.y, lo.y, hi.y);
    return offset;
}

// clampToRange leaves an axis the view does not scroll alone, so a value set there does not count
// as out of range and starts no bounce.
bool ScrollView::outOfRange(Vec2 offset) const { return clampToRange(offset) != offset; }

void ScrollView::placeContainer() {
    if (!container_) return;
    // Wherever the container's anchor is, shift it so that its local origin lands on the offset.
    const Vec2 origin = container_->nodeToParentTransform().apply({0.f, 0.f});
    container_->setPosition(container_->getPosition() + (offset_ - origin));
}

// The delegate is told last, so it reads the new offset and may itself start or stop a motion;
// callers therefore finish their own state before calling this.
void ScrollView::moveTo(Vec2 offset, bool notifyAlways) {
    const bool changed = offset != offset_;
    offset_ = offset;
    placeContainer();
    if ((changed || notifyAlways) && delegate_) delegate_->scrollViewDidScroll(this);
}

// ---- offset --------------------------------------------------------------------------------

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kDefaultScrollDuration);
        return;
    }
    // A jump during a drag does not touch pending_, so it adds nothing to the release velocity.
    if (motion_ != Motion::Drag) stopMotion();
    moveTo(offset, true);
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float seconds) {
    if (!(seconds > 0.f)) {
        setContentOffset(offset, false);
        return;
    }
    startAnimation(offset, seconds);
}

void ScrollView::startAnimation(Vec2 target, float seconds) {
    animFrom_ = offset_;
    animTo_ = target;
    animDuration_ = seconds;
    animElapsed_ = 0.0;
    startMotion(Motion::Animate);
}

void ScrollView::startMotion(Motion motion) {
    motion_ = motion;
    motionFrame_ = currentFrame();
    scheduleUpdate();
}

void ScrollView::stopMotion() {
    motion_ = Motion::None;
    touchId_ = -1;
    velocity_ = {};
    unscheduleUpdate();
}

// ---- touch -----------------------------------------------------------------------------------

bool ScrollView::viewToWorldInvertible() const {
    const Transform t = nodeToWorldTransform();
    // A scale of 0 on either axis makes the determinant 0, and points cannot be mapped back. A
    // scale of 0.001 on both gives 1e-6, well above the limit.
    const float det = t.a * t.d - t.b * t.c;
    return std::isfinite(det) && std::fabs(det) > 1e-12f;
}

Vec2 ScrollView::toViewSpace(const Vec2& world) const { return convertToNodeSpace(world); }

bool ScrollView::onTouchBegan(Touch* touch) {
    if (!isRunning() || motion_ == Motion::Drag) return false;
    if (!viewToWorldInvertible()) return false;  // a view scaled to 0 has no area to touch
    const Size view = getViewSize();
    if (!Rect(0.f, 0.f, view.width, view.height).containsPoint(toViewSpace(touch->getLocation()))) return false;
    stopMotion();  // the finger catches the content where it is
    motion_ = Motion::Drag;
    touchId_ = touch->id;
    movedOnce_ = false;
    pending_ = {};
    sampleCount_ = 0;
    sampleNext_ = 0;
    scheduleUpdate();  // samples the finger's velocity frame by frame
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (!isRunning() || motion_ != Motion::Drag || touch->id != touchId_) return;
    if (!viewToWorldInvertible()) return;
    // Both points go through the current transform, so only the finger's travel counts, not
    // movement of the view between the two events.
    Vec2 delta = toViewSpace(touch->getLocation()) - toViewSpace(touch->getPreviousLocation());
    if (!scrollsX()) delta.x = 0.f;
    if (!scrollsY()) delta.y = 0.f;
    // Travel purely along a locked axis stops here, before movedOnce_ is set, so it does not start
    // the velocity sampling.
    if (delta == Vec2()) return;
    movedOnce_ = true;
    Vec2 next = offset_;
    const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    if (bounceable_) {
        next.x = dragAxis(offset_.x, delta.x, lo.x, hi.x);
        next.y = dragAxis(offset_.y, delta.y, lo.y, hi.y);
    } else {
        next = clampToRange(offset_ + delta);
    }
    pending_ += next - offset_;  // the fling carries on what the content did, not the finger
    moveTo(next, false);
}

bool ScrollView::onScroll(const Vec2& at, const Vec2& drag) {
    if (!isRunning() || motion_ == Motion::Drag || !viewToWorldInvertible()) return false;
    const Size view = getViewSize();
    const Vec2 local = toViewSpace(at);
    if (!Rect(0.f, 0.f, view.width, view.height).containsPoint(local)) return false;
    Vec2 delta = toViewSpace(at + drag) - local;
    // A sideways list under a plain wheel: down goes on to the right, as reading does.
    if (!scrollsY()) delta.x -= delta.y;
    if (!scrollsX()) delta.x = 0.f;
    if (!scrollsY()) delta.y = 0.f;
    // During an animation the wheel adds to its target: at -100 on the way to -200, a step of -30
    // aims for -230. This is read before stopMotion clears motion_.
    const Vec2 from = motion_ == Motion::Animate ? animTo_ : offset_;
    stopMotion();
    moveTo(clampToRange(from + delta), false);
    return true;
}

void ScrollView::onTouchEnded(Touch* touch) {
    if (motion_ != Motion::Drag || touch->id != touchId_) return;
    releaseDrag(true);
}

void ScrollView::onTouchCancelled(Touch* touch) {
    if (motion_ != Motion::Drag || touch->id != touchId_) return;
    releaseDrag(false);
}

void ScrollView::addSample(Vec2 delta, float dt) {
    samples_[sampleNext_] = {delta, dt};
    sampleNext_ = (sampleNext_ + 1) % kVelocityFrames;
    sampleCount_ = std::min(sampleCount_ + 1, kVelocityFrames);
}

Vec2 ScrollView::releaseVelocity() const {
    Vec2 travel;
    float time = 0.f;
    for (int i = 0; i < sampleCount_; ++i) {
        travel += samples_[i].delta;
        time += samples_[i].dt;
    }
    // Travel of 6, 12 and 0 points in three frames of 1/60 s is 18 / 0.05 = 360 points per second.
    return time > 0.f ? travel / time : Vec2();
}

void ScrollView::releaseDrag(bool allowFling) {
    if (pending_ != Vec2()) addSample(pending_, lastDt_);  // moves since the last frame count as one frame
    const Vec2 velocity = allowFling && isRunning() ? releaseVelocity() : Vec2();
    stopMotion();
    if (!isRunning()) return;
    // In a bounceable view, being out of range wins over speed: a fast release beyond an edge
    // bounces back and does not fling.
    if (bounceable_ && outOfRange(offset_)) {
        startAnimation(clampToRange(offset_), kBounceDuration);
    } else if (velocity.length() >= kStopSpeed) {
        velocity_ = velocity;
        startMotion(Motion::Fling);
    }
}

// ---- lifecycle and the per-frame update ----------------------------------------------------------

void ScrollView::onExit() {
    // No bounce follows: content dragged past an edge stays there.
    if (motion_ == Motion::Drag) stopMotion();
    Layer::onExit();
}

void ScrollView::cleanup() {
    stopMotion();
    Layer::cleanup();
}

void ScrollView::update(float dt) {
    switch (motion_) {
        case Motion::None:
            unscheduleUpdate();
            return;
        case Motion::Drag:
            if (dt > 0.f) lastDt_ = dt;
            // Still frames after the first move are sampled as zero travel, so three of them push
            // out older movement.
            if (movedOnce_) addSample(pending_, dt);
            pending_ = {};
            return;
        case Motion::Animate: {
            if (currentFrame() == motionFrame_) return;  // started this frame: first moves next frame
            animElapsed_ += static_cast<double>(dt);
            const bool done = animElapsed_ + kTimeEpsilon >= static_cast<double>(animDuration_);
            const Vec2 target = animTo_;
            Vec2 next = target;
            if (!done) {
                const float k = easeOut(static_cast<float>(animElapsed_ / static_cast<double>(animDuration_)));
                next = animFrom_ + (animTo_ - animFrom_) * k;
            } else {
                // Stopped before moveTo, so that a delegate starting a new scroll on the last step
                // does not have it cancelled here.
                stopMotion();
            }
            moveTo(next, false);
            return;
        }
        case Motion::Fling: {
            if (currentFrame() == motionFrame_) return;
            Vec2 next = offset_ + velocity_ * dt;
            // A frame of 1/30 s counts as two: 0.95 squared, about 0.90.
            velocity_ = velocity_ * std::pow(kDecelerationPerFrame, dt * 60.f);
            bool bounce = false;
            if (outOfRange(next)) {
                if (bounceable_) {
                    bounce = true;
                } else {
                    const Vec2 clamped = clampToRange(next);
                    // Only the axis that hit its edge stops; the other flings on.
                    if (clamped.x != next.x) velocity_.x = 0.f;
                    if (clamped.y != next.y) velocity_.y = 0.f;
                    next = clamped;
                }
            }
            const bool slow = velocity_.length() < kStopSpeed;
            if (bounce) {
                // Turn into a bounce from where this frame leaves the content; like any new
                // motion it first moves in the next frame.
                startAnimation(clampToRange(next), kBounceDuration);
                // startAnimation took offset_, which is still the previous frame's place; the
                // bounce has to start from next.
                animFrom_ = next;
            } else if (slow) {
                stopMotion();
            }
            moveTo(next, false);
            return;
        }
    }
}

// ---- drawing -------------------------------------------------------------------------------------

void ScrollView::visit(Renderer& renderer, const DrawContext& parent) {
    if (!isVisible()) return;
    const DrawContext self = selfContext(parent);
    const Size view = getViewSize();
    const Rect box = self.world.applyToRect(Rect(0.f, 0.f, view.width, view.height));
    // std::lround has no defined result for infinity or NaN, so such boxes are dropped first.
    if (!std::isfinite(box.minX()) || !std::isfinite(box.minY()) || !std::isfinite(box.maxX()) ||
        !std::isfinite(box.maxY()))
        return;
    // Edges are rounded, not the size: 10.4 to 20.6 becomes 10 to 21, and views sharing an edge
    // still meet without gap or overlap.
    const long x0 = std::lround(box.minX()), y0 = std::lround(box.minY());
    const long x1 = std::lround(box.maxX()), y1 = std::lround(box.maxY());
    if (x1 <= x0 || y1 <= y0) return;  // no area (scaled to 0): nothing can show
    const SDL_Rect clip{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                        static_cast<int>(y1 - y0)};
    renderer.pushClip(clip);
    Layer::visit(renderer, parent);
    renderer.popClip();
}

}  // namespace engine
