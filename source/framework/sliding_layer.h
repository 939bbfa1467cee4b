// SlidingLayer: a colour layer scrolled by the finger inside a visible rectangle, with a fling
// that coasts and a bounce back from its limits (the Logic-mode selector's container).
//
// Positions below are the layer's position in its parent; the visible rectangle is in the
// parent's space too.
//
// Layout
// - At rest the top of the content meets the top of the visible rectangle (and its left edge the
//   rectangle's left edge).
// - addChildWithSize stacks children top to bottom, marginV above the first one, each taking the
//   height given with it. When the stack passes the layer's height the layer grows to fit and
//   the children already placed move up by the growth, then the layer goes back to rest.
//   Alignment: Center (anchor 0.5, 0.5; x = width / 2), Left (anchor 0, 0.5; x = marginH),
//   Right (anchor 1, 0.5; x = width - marginH), Top (anchor 0.5, 1) and Bottom (anchor 0.5, 0),
//   each placed so that the child fills its slot of the stack.
//
// Limits
// - Vertical: from (rectangle top - layer height), the resting place, up to 10 points short of
//   showing the content's bottom edge at the rectangle's bottom (rectangle bottom - 10).
// - Horizontal: from (rectangle right - layer width) to the rectangle's left edge.
// - Content smaller than the rectangle does not scroll: both limits are the resting place.
//
// Motion, one frame of the engine at a time
// - A speed below 0.1 becomes 0 and ends a bounce.
// - While the finger is down the speed follows it (half the layer's travel over the last frame);
//   the finger alone moves the layer.
// - When the finger is up: past a limit the layer bounces back, each frame covering a sixth of
//   what is left; otherwise the speed decays by 0.96 a frame. The layer moves by the speed.
//
// Decisions
// - A vertical drag that would pass a limit stops the layer at the limit instead of leaving it
//   where it was, so dragging past the end always ends exactly at the end.
// - The speed moves the layer only while the finger is up: moving it while dragging too would
//   make the content run ahead of the finger.
// - Horizontal drags are not limited while dragging; the bounce brings the layer back.
// - A bounce ends on the limit itself once its step is below 0.1 (no rest a fraction away).
// - A new touch stops a fling or a bounce where it is (the finger catches the layer).
// - Margins come from the visible rectangle: marginV = its height x 0.025, marginH = its width x 0.04,
//   unless setMargins replaces them (a picture meant to run edge to edge).
#pragma once

#include "engine/scene.h"
#include "engine/types.h"

/// The axis a SlidingLayer scrolls along.
enum class SlideDirection { Vertical = 0, Horizontal = 1 };

/// Where a child sits across the stack (addChildWithSize).
enum class Alignment { Center = 0, Left = 1, Right = 2, Top = 3, Bottom = 4 };

class SlidingLayer : public engine::ColorLayer {
public:
    /// Bounce states.
    static constexpr int BOUNCE_NONE = 0;
    static constexpr int BOUNCE_TO_LOWER = 1;   ///< vertical, back up to the lower limit
    static constexpr int BOUNCE_TO_UPPER = -1;  ///< vertical, back down to the upper limit
    static constexpr int BOUNCE_TO_LEFT = 2;    ///< horizontal, back to the left-most place
    static constexpr int BOUNCE_TO_RIGHT = 3;   ///< horizontal, back to the right-most place

    /// A layer of contentSize scrolling inside visibleRect; autoreleased, null on failure.
    static SlidingLayer* create(SlideDirection direction, const engine::Size& contentSize,
                                const engine::Rect& visibleRect, const engine::Color4B& background);
    bool initSliding(SlideDirection direction, const engine::Size& contentSize, const engine::Rect& visibleRect,
                     const engine::Color4B& background);
    const char* typeName() const override { return "SlidingLayer"; }

    /// Adds a child in the next slot of the stack, `size` tall (see the header comment).
    void addChildWithSize(engine::Node* child, const engine::Size& size, Alignment alignment);

    SlideDirection getDirection() const { return direction_; }
    const engine::Rect& getVisibleRect() const { return visibleRect_; }
    int getBounceState() const { return bounceState_; }
    bool isDragging() const { return dragging_; }
    float getVelocity() const { return velocity_; }
    int getStackedCount() const { return childCount_; }
    /// Replaces both margins; set before the first child is stacked (the stack starts marginV down).
    void setMargins(float vertical, float horizontal);
    float getMarginV() const { return marginV_; }
    float getMarginH() const { return marginH_; }
    /// The smallest and largest position along the direction.
    float lowerLimit() const;
    float upperLimit() const;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    /// Use create(); public only so it can allocate.
    SlidingLayer();

protected:
    ~SlidingLayer() override;

private:
    // One frame of gliding or bouncing back (update notes whether it moved).
    void slide();
    float along() const;
    void setAlong(float v);
    void placeAtRest();

    SlideDirection direction_ = SlideDirection::Vertical;
    engine::Rect visibleRect_;
    int bounceState_ = BOUNCE_NONE;
    bool dragging_ = false;
    engine::Vec2 lastTouch_;
    float lastPos_ = 0.f;
    float velocity_ = 0.f;
    int childCount_ = 0;
    float marginV_ = 0.f;
    float marginH_ = 0.f;
    float stackUsed_ = 0.f;  // height taken from the top by marginV and the stacked children
};
