// Scroll views: a rectangular window onto a container node that the finger drags.
//
// Geometry
// - The view is a layer: placed by its bottom-left corner, its own content size is the view
//   size, and its anchor (0.5, 0.5) is only the pivot of scale and rotation.
// - The container is a child of the view. Children added to the view itself do not scroll (they
//   are clipped like the rest); put scrolling content in the container.
// - The content size of a scroll view is its container's: ScrollView::setContentSize and
//   ScrollView::getContentSize act on the container. Through a Node pointer getContentSize still
//   gives the node's own size, the view size, which is also what bounding boxes and dumps use.
// - Without a container (create with null, or setContainer(null)) the view makes an empty layer
//   of the view size, so there is always a container and nothing scrolls until it grows.
//
// Content offset
// - The offset is where the container's bottom-left corner (its local origin) sits, in the view's
//   space, measured from the view's bottom-left corner. The container's anchor does not matter:
//   a container anchored at its centre, a label, or a layer all have their bottom-left corner
//   placed at the offset. The range uses the container's content size times its scale (zoom is
//   never done). Change the container's anchor, scale or size directly and the new placement
//   shows at the next offset change; setContentSize re-places it at once.
// - Valid range per axis: [view - content, 0]. Offset 0 shows the content's left / bottom edge,
//   view - content its right / top edge, so the top of a vertical list is the minimum y.
// - Content smaller than the view: its top edge is pinned to the view's top (y range
//   [view - content, view - content], a positive value) because the game's lists read from the
//   top, and its left edge to the view's left (x range [0, 0]).
// - A new container (create, setContainer) starts at the top-left of its range: x 0 and y at
//   the minimum, the first line of a list at the top of the view.
// - setContentOffset (immediate or animated) never clamps: the game gets exactly the offset it
//   computes, also outside the range. Only the finger's interactions (drag, fling, bounce) keep
//   the content in range, and only along the axes the view scrolls: the other axis keeps
//   whatever the game set (an x of 5 on a vertical list stays 5).
// - The delegate hears scrollViewDidScroll on EVERY offset change: each immediate set (even to
//   the same value, so a listener can initialise from it), each frame of an animated scroll,
//   every drag move that moves the content, each frame of deceleration and of a bounce, and a
//   new container's placement. It hears it also while the view is off stage. Zoom never happens;
//   scrollViewDidZoom is never called. The delegate is not retained.
//
// Touch
// - When touch is enabled (the default) the view registers a swallowing scene-graph listener
//   that claims a touch beginning inside the view rectangle, tested in world space through every
//   parent transform (a view scaled to 0 claims nothing). One finger at a time: a second finger
//   is not claimed while one drags. Children are offered touches before their parent, so a
//   child button that claims without swallowing keeps its taps while the view scrolls under the
//   same finger; a child that swallows stops the view from scrolling.
// - A press stops any animated scroll, deceleration or bounce where it is: the finger catches
//   the content.
// - Dragging moves the container 1:1 with the finger measured in the view's space (a view in a
//   parent scaled 0.5 moves its content two points per point of finger travel), along the
//   allowed axes only. Beyond the range a bounceable view moves by half the finger's travel;
//   a non-bounceable view clamps.
// - Release: out of range, the content bounces back to the nearest edge with a quadratic
//   ease-out over kBounceDuration (0.2 s). Otherwise it flings: the release velocity is the
//   content's travel (the finger's, halved or clamped at the edges) over the drag's last
//   kVelocityFrames (3) frames divided by their time (frames
//   before the first move do not count; moves not yet folded into a frame count as one frame),
//   so a finger held still for three frames releases without a fling. The velocity decays
//   x0.95 per 1/60 s frame (scaled to the frame's dt) and the fling stops once it is under
//   kStopSpeed (10 points/s). A bounceable fling that leaves the range turns into a bounce from
//   where it is; a non-bounceable one stops at the edge on that axis.
// - A cancelled touch ends the drag without a fling (a bounce still brings it into range).
// - Leaving the stage drops a drag in progress. Animated scrolls, flings and bounces run on the
//   per-frame update, which waits while the view is off stage and resumes on return.
//
// Animation
// - setContentOffset(o, true) scrolls over kDefaultScrollDuration (0.15 s) with a quadratic
//   ease-out (1 - (1 - t)^2); setContentOffsetInDuration takes its own duration (0 or less:
//   immediate). Like actions, an animated scroll, fling or bounce started in frame k first moves
//   in frame k+1 and ends exactly on its target in the frame where its time reaches the duration
//   (0.15 s at 1/60 s is 9 frames). A new set, animated or not, replaces a running one. During
//   a drag an immediate set moves the content under the finger and the drag goes on from there;
//   an animated set ends the drag.
//
// Drawing
// - Everything under the view is clipped to the view rectangle: visit takes the rectangle's
//   four corners through the drawing context's world transform (which ends in window pixels),
//   rounds the axis-aligned box's edges to whole pixels and draws inside Renderer::pushClip.
//   This follows parents that scale or move; a rotated view clips to the box around it. A view
//   whose box is empty (scaled to 0) draws nothing.
#pragma once

#include <cstdint>

#include "engine/scene.h"
#include "engine/types.h"

namespace engine {

class ScrollView;

/// The axes a scroll view scrolls along.
enum class ScrollDirection { Horizontal, Vertical, Both };

/// Hears a scroll view's offset changes; override what you need.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    /// The content offset changed (see the header comment for every case).
    virtual void scrollViewDidScroll(ScrollView* view);
    /// The zoom changed; never called, since the view does not zoom.
    virtual void scrollViewDidZoom(ScrollView* view);
};

/// A clipped window onto a container that the finger scrolls.
class ScrollView : public Layer {
public:
    /// Default duration of an animated scroll, seconds.
    static constexpr float kDefaultScrollDuration = 0.15f;
    /// Duration of the bounce back into range, seconds.
    static constexpr float kBounceDuration = 0.2f;
    /// Factor the fling velocity keeps per 1/60 s frame.
    static constexpr float kDecelerationPerFrame = 0.95f;
    /// Speed (points per second) under which a fling stops and a release does not fling.
    static constexpr float kStopSpeed = 10.f;
    /// Number of most recent drag frames the release velocity is measured over.
    static constexpr int kVelocityFrames = 3;

    /// A new autoreleased view of the given size showing container (null: an empty layer).
    static ScrollView* create(Size viewSize, Node* container = nullptr);
    /// Initialises with a view size and a container (null: an empty layer).
    bool initWithViewSize(Size viewSize, Node* container);
    /// Class name shown in tree dumps.
    const char* typeName() const override { return "ScrollView"; }

    // ---- geometry --------------------------------------------------------------------
    /// Sets the size of the visible window (the node's own size); the offset is kept.
    void setViewSize(Size size);
    /// The size of the visible window.
    Size getViewSize() const;
    /// Replaces the container (null: an empty layer of the view size) and places it at the top-left of its range.
    void setContainer(Node* container);
    /// The container (never null once initialised).
    Node* getContainer() const { return container_; }
    /// Sets the container's content size (not the view's); the offset is kept.
    void setContentSize(const Size& size) override;
    /// The container's content size (not the view's).
    const Size& getContentSize() const;
    /// Sets the axes the finger scrolls along (vertical by default).
    void setDirection(ScrollDirection direction) { direction_ = direction; }
    /// The axes the finger scrolls along.
    ScrollDirection getDirection() const { return direction_; }
    /// Whether the content may be dragged past its edges and bounce back (true by default).
    void setBounceable(bool on) { bounceable_ = on; }
    /// Whether the content may be dragged past its edges and bounce back.
    bool isBounceable() const { return bounceable_; }

    // ---- offset ------------------------------------------------------------------------
    /// Moves the container's bottom-left to offset, at once or animated over kDefaultScrollDuration; never clamped.
    void setContentOffset(Vec2 offset, bool animated = false);
    /// Scrolls to offset over the given seconds with an ease-out (0 or less: at once); never clamped.
    void setContentOffsetInDuration(Vec2 offset, float seconds);
    /// Where the container's bottom-left sits, from the view's bottom-left, in view points.
    Vec2 getContentOffset() const { return offset_; }
    /// The smallest valid offset per axis (the content's right / top edge at the view's).
    Vec2 minContainerOffset() const;
    /// The largest valid offset per axis (the content's left / bottom edge at the view's).
    Vec2 maxContainerOffset() const;
    /// True while a finger drags the content.
    bool isDragging() const { return motion_ == Motion::Drag; }
    /// True while an animated scroll, a fling or a bounce runs.
    bool isScrolling() const { return motion_ == Motion::Animate || motion_ == Motion::Fling; }

    // ---- touch and delegate ------------------------------------------------------------------
    /// Turns the swallowing scene-graph touch listener on or off (on by default).
    void setTouchEnabled(bool on) { Layer::setTouchEnabled(on, true); }
    /// Sets the delegate (not retained; null for none).
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    /// The delegate, or null.
    ScrollViewDelegate* getDelegate() const { return delegate_; }
    /// Claims a touch beginning inside the view rectangle (world space).
    bool onTouchBegan(Touch* touch) override;
    /// Drags the content.
    void onTouchMoved(Touch* touch) override;
    /// Releases: fling or bounce.
    void onTouchEnded(Touch* touch) override;
    /// Ends the drag without a fling.
    void onTouchCancelled(Touch* touch) override;
    /// The wheel over the view moves the content as that drag would, kept in range; a view that
    /// scrolls only sideways takes the wheel's up and down as left and right.
    bool onScroll(const Vec2& at, const Vec2& drag) override;

    // ---- lifecycle and drawing ---------------------------------------------------------------
    /// Drops a drag in progress.
    void onExit() override;
    /// Stops the subtree's actions and timers and any scroll motion.
    void cleanup() override;
    /// Advances the animated scroll, fling or bounce, and samples the drag velocity.
    void update(float dt) override;
    /// Draws the subtree clipped to the view rectangle.
    void visit(Renderer& renderer, const DrawContext& parent) override;
    /// Clips and scrolls its content: not kept behind a veil.
    bool signOwnDrawing(DrawSignature&) const override { return false; }

    /// Use create(); public only so factories can allocate (the destructor stays protected).
    ScrollView();

protected:
    ~ScrollView() override;

private:
    enum class Motion { None, Drag, Animate, Fling };
    struct Sample {
        Vec2 delta;
        float dt = 0.f;
    };

    bool scrollsX() const { return direction_ != ScrollDirection::Vertical; }
    bool scrollsY() const { return direction_ != ScrollDirection::Horizontal; }
    Vec2 containerExtent() const;
    Vec2 clampToRange(Vec2 offset) const;
    bool outOfRange(Vec2 offset) const;
    bool viewToWorldInvertible() const;
    Vec2 toViewSpace(const Vec2& world) const;
    void placeContainer();
    void moveTo(Vec2 offset, bool notifyAlways);
    void startAnimation(Vec2 target, float seconds);
    void startMotion(Motion motion);
    void stopMotion();
    void releaseDrag(bool allowFling);
    void addSample(Vec2 delta, float dt);
    Vec2 releaseVelocity() const;

    Node* container_ = nullptr;  // retained as a child
    ScrollViewDelegate* delegate_ = nullptr;
    ScrollDirection direction_ = ScrollDirection::Vertical;
    bool bounceable_ = true;
    Vec2 offset_;

    Motion motion_ = Motion::None;
    uint64_t motionFrame_ = 0;  // frame in which an animation or fling began

    // animated scroll and bounce
    Vec2 animFrom_, animTo_;
    float animDuration_ = 0.f;
    double animElapsed_ = 0.0;

    // fling
    Vec2 velocity_;

    // drag
    int touchId_ = -1;
    bool movedOnce_ = false;
    Vec2 pending_;  // drag travel not yet folded into a frame sample
    float lastDt_ = 1.f / 60.f;
    Sample samples_[kVelocityFrames];
    int sampleCount_ = 0;
    int sampleNext_ = 0;
};

}  // namespace engine
