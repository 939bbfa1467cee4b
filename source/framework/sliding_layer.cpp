/*
 * Scrolls a stack of children in two stages that share velocity_, lastPos_ and bounceState_. The
 * touch handlers move the layer directly during a drag, while update() runs slide() once a frame
 * to sample the drag's speed and, after release, to spend it on coasting or bouncing. Both stages
 * take their range from lowerLimit() and upperLimit(), which are recomputed from the current
 * content size. Stacking a child can change that size, so it also sends the layer back to rest.
 */
#include "source/framework/sliding_layer.h"

#include <algorithm>
#include <cmath>

#include "engine/director.h"

namespace {
// In points per frame, like velocity_: update() ignores its time argument, so a glide is counted
// in frames, not seconds.
constexpr float kMinSpeed = 0.1f;
constexpr float kDecay = 0.96f;
constexpr float kFollow = 0.5f;
// Together with kMinSpeed this sets where a bounce snaps home: a step under 0.1 means less than
// 0.6 points are left.
constexpr float kBounceDivisor = 6.f;
constexpr float kTopGap = 10.f;
}  // namespace

SlidingLayer::SlidingLayer() = default;
SlidingLayer::~SlidingLayer() = default;

SlidingLayer* SlidingLayer::create(SlideDirection direction, const engine::Size& contentSize,
                                   const engine::Rect& visibleRect, const engine::Color4B& background) {
    auto* l = new SlidingLayer();
    if (!l->initSliding(direction, contentSize, visibleRect, background)) {
        l->release();
        return nullptr;
    }
    l->autorelease();
    return l;
}

bool SlidingLayer::initSliding(SlideDirection direction, const engine::Size& contentSize,
                               const engine::Rect& visibleRect, const engine::Color4B& background) {
    if (!initWithColor(background, contentSize.width, contentSize.height)) return false;
    direction_ = direction;
    visibleRect_ = visibleRect;
    marginV_ = visibleRect.size.height * 0.025f;
    marginH_ = visibleRect.size.width * 0.04f;
    stackUsed_ = marginV_;
    // Needs visibleRect_ and the content size already set; along() below also needs direction_.
    placeAtRest();
    lastPos_ = along();
    scheduleUpdate();
    return true;
}

void SlidingLayer::setMargins(float vertical, float horizontal) {
    // Swaps the old top margin inside stackUsed_ for the new one: with 10 used by the margin
    // alone, a new margin of 0 leaves 0.
    stackUsed_ += vertical - marginV_;
    marginV_ = vertical;
    marginH_ = horizontal;
}

void SlidingLayer::placeAtRest() {
    setPosition(visibleRect_.minX(), visibleRect_.maxY() - getContentSize().height);
}

float SlidingLayer::along() const {
    return direction_ == SlideDirection::Vertical ? getPositionY() : getPositionX();
}

void SlidingLayer::setAlong(float v) {
    if (direction_ == SlideDirection::Vertical)
        setPositionY(v);
    else
        setPositionX(v);
}

float SlidingLayer::lowerLimit() const {
    const engine::Size s = getContentSize();
    if (direction_ == SlideDirection::Vertical) return std::min(visibleRect_.maxY() - s.height, upperLimit());
    // The min matters for narrow content: a rectangle from 0 to 300 and a width of 200 give 100,
    // which is cut to the upper limit 0, so the limits never cross.
    return std::min(visibleRect_.maxX() - s.width, upperLimit());
}

float SlidingLayer::upperLimit() const {
    const engine::Size s = getContentSize();
    if (direction_ == SlideDirection::Vertical) {
        const float rest = visibleRect_.maxY() - s.height;
        // With a rectangle from 0 to 600, a height of 1000 rests at -400 and scrolls up to -10; a
        // height of 500 gives 100 for both limits.
        return std::max(visibleRect_.minY() - kTopGap, rest);  // short content stays at rest
    }
    return visibleRect_.minX();
}

void SlidingLayer::addChildWithSize(engine::Node* child, const engine::Size& size, Alignment alignment) {
    if (!child) return;
    engine::Size mine = getContentSize();
    const float needed = stackUsed_ + size.height;
    if (needed > mine.height) {
        const float growth = needed - mine.height;
        mine.height = needed;
        setContentSize(mine);
        // Children are placed from the bottom edge, so they rise with the top. Height 100 with 80
        // used and a child of 50 grows by 30, and the new slot is 0 to 50. The new child is not
        // added yet, so it is not shifted.
        for (engine::Node* c : getChildren()) c->setPositionY(c->getPositionY() + growth);
    }
    const float top = mine.height - stackUsed_;  // the slot is [top - size.height, top]
    float x = mine.width / 2.f;
    float y = top - size.height / 2.f;
    switch (alignment) {
        case Alignment::Center:
            child->setAnchorPoint({0.5f, 0.5f});
            break;
        case Alignment::Left:
            child->setAnchorPoint({0.f, 0.5f});
            x = marginH_;
            break;
        case Alignment::Right:
            child->setAnchorPoint({1.f, 0.5f});
            x = mine.width - marginH_;
            break;
        case Alignment::Top:
            child->setAnchorPoint({0.5f, 1.f});
            y = top;
            break;
        case Alignment::Bottom:
            child->setAnchorPoint({0.5f, 0.f});
            y = top - size.height;
            break;
    }
    child->setPosition(x, y);
    addChild(child);
    stackUsed_ = needed;
    ++childCount_;
    // Growth moves the resting place, and any scrolling done so far is dropped. Resetting lastPos_
    // keeps this jump from being read as drag speed.
    placeAtRest();
    lastPos_ = along();
}

bool SlidingLayer::onTouchBegan(engine::Touch* touch) {
    // visibleRect_ is in the parent's space, so the touch is converted before the test; without a
    // parent it is used as it comes.
    const engine::Vec2 p = getParent() ? getParent()->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    if (!visibleRect_.containsPoint(p)) return false;
    lastTouch_ = touch->getLocation();
    // The finger catches the layer: a fling or a bounce stops where it is.
    velocity_ = 0.f;
    bounceState_ = BOUNCE_NONE;
    lastPos_ = along();
    return true;
}

void SlidingLayer::onTouchMoved(engine::Touch* touch) {
    // Set on the first move, not at touch-down, so a tap that never moves is not a drag.
    dragging_ = true;
    const engine::Vec2 now = touch->getLocation();
    if (direction_ == SlideDirection::Vertical) {
        const float y = getPositionY() + (now.y - lastTouch_.y);
        // std::clamp requires its lower bound not to exceed its upper one, which lowerLimit()
        // ensures.
        setPositionY(std::clamp(y, lowerLimit(), upperLimit()));
    } else {
        setPositionX(getPositionX() + (now.x - lastTouch_.x));
    }
    lastTouch_ = now;
}

void SlidingLayer::onTouchEnded(engine::Touch*) { dragging_ = false; }

void SlidingLayer::onTouchCancelled(engine::Touch*) { dragging_ = false; }

void SlidingLayer::update(float) {
    const float before = along();
    slide();
    // Gliding, bouncing or dragged: the window keeps its full frame rate meanwhile.
    if (dragging_ || along() != before) engine::Director::getInstance()->noteMotionUnderWay();
}

void SlidingLayer::slide() {
    if (std::fabs(velocity_) < kMinSpeed) {
        velocity_ = 0.f;
        bounceState_ = BOUNCE_NONE;
    }
    const float pos = along();
    if (dragging_) {
        if (bounceState_ == BOUNCE_NONE) {
            // A layer dragged 20 points since the last frame gets speed 10; a finger held still
            // gives 0, so releasing it then starts no fling.
            velocity_ = (pos - lastPos_) * kFollow;
            lastPos_ = pos;
        }
        return;  // the finger moves the layer
    }
    const bool vertical = direction_ == SlideDirection::Vertical;
    const float lo = lowerLimit(), hi = upperLimit();
    if (pos < lo) {
        bounceState_ = vertical ? BOUNCE_TO_LOWER : BOUNCE_TO_LEFT;
        velocity_ = 0.f;
    } else if (pos > hi) {
        bounceState_ = vertical ? BOUNCE_TO_UPPER : BOUNCE_TO_RIGHT;
        velocity_ = 0.f;
    }
    if (bounceState_ != BOUNCE_NONE) {
        const bool toLow = bounceState_ == BOUNCE_TO_LOWER || bounceState_ == BOUNCE_TO_LEFT;
        const float limit = toLow ? lo : hi;
        // The step is signed towards the limit and shrinks with the distance: 60 points away moves
        // 10, then 50 away moves about 8.3, so it never overshoots.
        velocity_ = (limit - pos) / kBounceDivisor;
        if (std::fabs(velocity_) < kMinSpeed) {
            setAlong(limit);
            velocity_ = 0.f;
            bounceState_ = BOUNCE_NONE;
            lastPos_ = limit;
            return;
        }
    } else {
        // From speed 10 the steps are 9.6, 9.2 and so on, falling below kMinSpeed after about 113
        // frames if no limit is met.
        velocity_ *= kDecay;
    }
    setAlong(pos + velocity_);
    lastPos_ = along();
}

void SlidingLayer::onEnter() {
    engine::ColorLayer::onEnter();
    setTouchEnabled(true, true);
}

void SlidingLayer::onExit() {
    // Undoes onEnter() in reverse order: touches go off before the base class leaves.
    setTouchEnabled(false);
    engine::ColorLayer::onExit();
}
