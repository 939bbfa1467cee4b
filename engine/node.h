// Node: the base of everything in a scene graph.
//
// Geometry
// - A child's position is in its parent's content space, whose origin is the parent's
//   bottom-left corner whatever the parent's anchor.
// - For most nodes the position is where the anchor point sits; the anchor defaults to (0, 0)
//   for plain nodes and (0.5, 0.5) for sprites and labels. Nodes that "ignore the anchor for
//   position" (layers, scenes, scroll views) are placed by their bottom-left corner and use the
//   anchor only as the pivot of scale and rotation.
// - Rotation is in degrees, positive clockwise, stored as given (never wrapped).
// - A negative scale mirrors along that axis.
//
// Children and z-order
// - Children are kept sorted by (local z, order of arrival). Siblings draw in that order;
//   children with a negative z draw before (behind) their parent. Changing a child's z gives it a
//   new order of arrival, so it goes last among the siblings of its new z.
// - getChildByTag finds the first direct child with that tag in children order.
//
// Colour and opacity
// - Colour is a multiplicative tint. Opacity is 0-255. Neither cascades to children unless the
//   parent enables cascading; displayed values are the node's own times what its parent passes on.
// - Touch hit tests never look at opacity or visibility.
//
// Lifecycle
// - A node is "running" between onEnter and onExit. Its actions, timers and scene-graph touch
//   listeners only work while it runs: they wait, paused, until onEnter and pause again at onExit.
// - Adding a child to a running parent calls the child's onEnter at once (and
//   onEnterTransitionDidFinish when the parent's entry transition is over). Removing a running
//   child calls its onExitTransitionDidStart and onExit.
// - cleanup() stops the actions and timers of the whole subtree; removal with cleanup calls it.
//   Removal without cleanup keeps them (paused) for a node that is about to be re-added.
// - Removing a node from inside one of its own callbacks is safe: the dispatchers retain it while
//   they call it, and deletion happens at the last release (at the latest the end-of-frame drain).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ref.h"
#include "engine/types.h"

namespace engine {

class Action;
class Renderer;
class Node;
enum class KeyCode;

/// A member callback for timers: void Target::method(float dt).
using ScheduleSelector = void (Ref::*)(float);

/// Turns &Class::method into a ScheduleSelector.
#define ENGINE_SELECTOR(method) static_cast<::engine::ScheduleSelector>(&method)

/// Repeat count meaning "for ever".
constexpr unsigned kRepeatForever = 0xffffffffu;

/// What a parent passes on to its children while drawing.
struct DrawContext {
    Transform world;           ///< parent-to-world transform (design points)
    float opacity = 1.f;       ///< inherited opacity factor, 0-1
    float red = 1.f, green = 1.f, blue = 1.f;  ///< inherited tint factors, 0-1
};

/// Base of all scene-graph objects.
/// A running hash of what a part of the scene would draw (see Node::signSubtree).
struct DrawSignature {
    uint64_t value = 0xcbf29ce484222325ull;
    void add(uint64_t v) {
        value = (value ^ v) * 0x100000001b3ull;
        value ^= value >> 29;
    }
    void add(float f);
    void add(const std::string& text);
};

/// What signing a part of the scene found: its shape (which nodes, in which order, shown or
/// not), and the window pixels where a node looks otherwise than when it was last signed.
struct DrawChanges {
    DrawSignature shape;
    Rect area;  // pixels; empty when nothing changed
    bool any = false;
    void touch(const Rect& pixels);
};

class Node : public Ref {
public:
    /// A new, empty, autoreleased node.
    static Node* create();
    /// Initialises the node; subclasses extend it and return false on failure.
    virtual bool init();
    /// Class name shown in tree dumps.
    virtual const char* typeName() const { return "Node"; }

    // ---- children --------------------------------------------------------------------
    /// Adds a child at z 0 with its current tag.
    void addChild(Node* child);
    /// Adds a child at the given z with its current tag.
    void addChild(Node* child, int localZ);
    /// Adds a child at the given z and sets its tag.
    virtual void addChild(Node* child, int localZ, int tag);
    /// Removes a direct child; cleanup stops its subtree's actions and timers.
    virtual void removeChild(Node* child, bool cleanup = true);
    /// Removes the first direct child with this tag (a no-op when there is none).
    void removeChildByTag(int tag, bool cleanup = true);
    /// Removes this node from its parent, with cleanup.
    void removeFromParent();
    /// Removes this node from its parent, with or without cleanup.
    void removeFromParentAndCleanup(bool cleanup);
    /// Removes every child, with cleanup.
    void removeAllChildren();
    /// Removes every child, with or without cleanup.
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    /// The first direct child with this tag, or null.
    Node* getChildByTag(int tag) const;
    /// Direct children, sorted by (z, order of arrival).
    const std::vector<Node*>& getChildren() const { return children_; }
    /// Number of direct children.
    std::size_t getChildrenCount() const { return children_.size(); }
    /// The parent, or null.
    Node* getParent() const { return parent_; }
    /// Changes a child's z (it goes last among siblings of that z).
    void reorderChild(Node* child, int localZ);
    /// Sets this node's z among its siblings.
    void setLocalZOrder(int z);
    /// This node's z among its siblings.
    int getLocalZOrder() const { return localZ_; }
    /// Sets the tag (any int; -1 means none).
    void setTag(int tag) { tag_ = tag; }
    /// The tag.
    int getTag() const { return tag_; }
    /// Sets a free-form name (shown in dumps).
    void setName(const std::string& name) { name_ = name; }
    /// The name.
    const std::string& getName() const { return name_; }
    /// Makes a key press this node as a finger would (see TouchDispatcher::keyEvent).
    void addKeyShortcut(KeyCode key);
    /// Whether the key presses this node.
    bool hasKeyShortcut(KeyCode key) const;

    // ---- geometry --------------------------------------------------------------------
    /// Sets the position in the parent's content space.
    virtual void setPosition(const Vec2& p);
    /// Sets the position from two coordinates.
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    /// Sets only x.
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    /// Sets only y.
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    /// The position.
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    /// Sets the anchor as a fraction of the content size.
    virtual void setAnchorPoint(const Vec2& anchor);
    /// The anchor as a fraction of the content size.
    const Vec2& getAnchorPoint() const { return anchor_; }
    /// The anchor in content points.
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    /// Sets the content size (points).
    virtual void setContentSize(const Size& size);
    /// The content size (points).
    const Size& getContentSize() const { return size_; }
    /// When true the position places the bottom-left corner and the anchor is only a pivot.
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    /// Sets both scales.
    void setScale(float s) { setScaleX(s); setScaleY(s); }
    /// Sets the two scales.
    void setScale(float sx, float sy) { setScaleX(sx); setScaleY(sy); }
    /// Sets the x scale (negative mirrors).
    virtual void setScaleX(float sx) { scaleX_ = sx; }
    /// Sets the y scale (negative mirrors).
    virtual void setScaleY(float sy) { scaleY_ = sy; }
    /// The x scale (also what getScale returns).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    /// Sets the rotation in degrees, clockwise; kept exactly as given.
    virtual void setRotation(float degrees) { rotation_ = degrees; }
    /// The rotation in degrees.
    float getRotation() const { return rotation_; }
    /// Shows or hides the node and its subtree (drawing only; touches are unaffected).
    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    // ---- transforms ------------------------------------------------------------------
    /// Maps this node's content space to its parent's.
    Transform nodeToParentTransform() const;
    /// Maps this node's content space to world (scene) space.
    Transform nodeToWorldTransform() const;
    /// Maps world space to this node's content space.
    Transform worldToNodeTransform() const;
    /// A point of this node's content space in world space.
    Vec2 convertToWorldSpace(const Vec2& local) const;
    /// A world point in this node's content space (origin at its bottom-left).
    Vec2 convertToNodeSpace(const Vec2& world) const;
    /// A point relative to the anchor, in world space.
    Vec2 convertToWorldSpaceAR(const Vec2& local) const;
    /// A world point relative to this node's anchor.
    Vec2 convertToNodeSpaceAR(const Vec2& world) const;
    /// The content rectangle transformed into the parent's space (axis-aligned bounds).
    Rect getBoundingBox() const;
    /// The content rectangle transformed into world space (axis-aligned bounds).
    Rect getWorldBoundingBox() const;

    // ---- colour and opacity ------------------------------------------------------------
    /// Sets the opacity, 0-255.
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    /// The node's own opacity.
    uint8_t getOpacity() const { return opacity_; }
    /// The opacity drawn: own times what the parents pass on.
    uint8_t getDisplayedOpacity() const;
    /// Sets the tint.
    virtual void setColor(const Color3B& color) { color_ = color; }
    /// The node's own tint.
    const Color3B& getColor() const { return color_; }
    /// The tint drawn: own times what the parents pass on.
    Color3B getDisplayedColor() const;
    /// Whether this node passes its displayed opacity on to its children (off by default).
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    /// Whether this node passes its displayed colour on to its children (off by default).
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // ---- lifecycle -------------------------------------------------------------------
    /// Called when the node (or an ancestor) joins the running scene.
    virtual void onEnter();
    /// Called when the scene's entry transition is over (at once for direct replacement).
    virtual void onEnterTransitionDidFinish();
    /// Called when the scene's exit transition begins, or just before a running node is removed.
    virtual void onExitTransitionDidStart();
    /// Called when the node leaves the running scene.
    virtual void onExit();
    /// Stops every action and timer of this node and its subtree.
    virtual void cleanup();
    /// True between onEnter and onExit.
    bool isRunning() const { return running_; }
    /// True once onEnterTransitionDidFinish ran (and until onExitTransitionDidStart).
    bool isEntryTransitionFinished() const { return entryFinished_; }

    // ---- actions ---------------------------------------------------------------------
    /// Runs an action on this node and returns it (a handle that stays valid while the action
    /// is retained by someone). It starts advancing on the next frame.
    Action* runAction(Action* action);
    /// Stops one action of this node; a no-op when this node does not run it.
    void stopAction(Action* action);
    /// Stops every action of this node.
    void stopAllActions();
    /// Stops the first action of this node with this tag.
    void stopActionByTag(int tag);
    /// The first running action with this tag, or null.
    Action* getActionByTag(int tag) const;
    /// Number of actions running (or paused) on this node.
    std::size_t getNumberOfRunningActions() const;

    // ---- timers ----------------------------------------------------------------------
    /// Calls update(dt) every frame while the node runs.
    void scheduleUpdate();
    /// Stops the per-frame update.
    void unscheduleUpdate();
    /// The per-frame update; does nothing by default.
    virtual void update(float dt);
    /// Calls this->*sel every interval seconds (0: every frame), repeat+1 times in all
    /// (kRepeatForever: for ever), the first time after delay (or after interval when delay is 0).
    /// Scheduling a selector again only changes its timing.
    void schedule(ScheduleSelector sel, float interval = 0.f, unsigned repeat = kRepeatForever, float delay = 0.f);
    /// Calls this->*sel once after delay seconds.
    void scheduleOnce(ScheduleSelector sel, float delay);
    /// Removes a timer; a no-op when it is not scheduled. Allowed inside its own callback.
    void unschedule(ScheduleSelector sel);
    /// Removes every timer and the per-frame update of this node.
    void unscheduleAllCallbacks();
    /// True when this selector is scheduled on this node.
    bool isScheduled(ScheduleSelector sel) const;
    /// Pauses this node's actions, timers and scene-graph listeners.
    void pause();
    /// Resumes them.
    void resume();
    /// True while actions, timers and scene-graph listeners of this node wait (not running, or paused).
    bool isPausedForUpdates() const { return paused_; }

    // ---- drawing ---------------------------------------------------------------------
    /// Draws this node and its subtree in z order.
    virtual void visit(Renderer& renderer, const DrawContext& parent);
    /// Draws this node alone (nothing for a plain node).
    virtual void draw(Renderer& renderer, const DrawContext& self);
    /// A node that zooms in or out (a popup's board) may be drawn, while its scale is not 1, from
    /// one picture of its subtree taken at scale 1 when the zoom starts and scaled by the
    /// renderer, instead of every piece of it being scaled again each frame. What its subtree
    /// does during the zoom is not shown until the scale is back to 1. Off by default.
    void setDrawnWholeWhileScaled(bool on);
    bool isDrawnWholeWhileScaled() const { return pictureKey_ != 0; }
    /// A veil over what is drawn before it (a popup's dimming layer, a darkened backdrop) may
    /// have that and itself kept as one opaque picture while none of it changes, so a frame lays
    /// one plain copy instead of drawing the scene below and blending the veil over it again.
    /// Everything drawn before it in the frame must be its parent's (a child of the scene, or of
    /// a scene's only layer); it draws nothing below itself (no children of negative z). Off by
    /// default; on only on the software renderer's fast roads.
    void setFlattensWhatIsBehind(bool on);
    bool flattensWhatIsBehind() const { return backdropKey_ != 0; }
    /// Adds to `signature` what this node's own drawing depends on beyond its place, size,
    /// colour and opacity; false when that cannot be told (it is then drawn every frame, and
    /// nothing behind a veil above it is kept). A class that overrides draw or visit overrides
    /// this too.
    virtual bool signOwnDrawing(DrawSignature& signature) const;
    /// Signs this subtree as it would be drawn under `parent`: its shape, and where a node
    /// changed since it was last signed (each node remembers how it was); false as above.
    bool signSubtree(DrawChanges& changes, const DrawContext& parent);
    /// The part of this node's content (points) its own drawing may cover; its content rect
    /// unless it draws past it.
    virtual Rect ownDrawingBounds() const;
    /// Appends this node's subtree in drawing order (used by touch dispatch).
    void collectInDrawOrder(std::vector<Node*>& out);
    /// Texture path shown in dumps ("" when none).
    virtual std::string describeTexture() const { return {}; }
    /// Text shown in dumps ("" when none).
    virtual std::string describeText() const { return {}; }
    /// How a text is inked, shown in dumps ("" when the node draws no text).
    virtual std::string describeInk() const { return {}; }

    /// Use create(); public only so factories can allocate (the destructor stays protected).
    Node();

protected:
    ~Node() override;
    /// The DrawContext this node passes to its children.
    DrawContext childContext(const DrawContext& parent, const DrawContext& self) const;
    /// The DrawContext of this node itself given its parent's.
    DrawContext selfContext(const DrawContext& parent) const;

private:
    void insertChild(Node* child);
    void visitChildren(Renderer& renderer, const DrawContext& self, const DrawContext& kids);
    bool visitAsPicture(Renderer& renderer, const DrawContext& parent);
    bool visitOverBackdrop(Renderer& renderer, const DrawContext& self, const DrawContext& kids);
    void detachChild(Node* child, bool cleanup);

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    int localZ_ = 0;
    unsigned long arrival_ = 0;
    int tag_ = -1;
    std::string name_;
    std::vector<KeyCode> keyShortcuts_;
    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1.f, scaleY_ = 1.f;
    float rotation_ = 0.f;
    bool visible_ = true;
    bool ignoreAnchor_ = false;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    bool running_ = false;
    bool entryFinished_ = false;
    bool paused_ = true;
    uint64_t pictureKey_ = 0;  // names this node's picture at the renderer; 0 when not drawn whole
    uint64_t backdropKey_ = 0;  // names the backdrop kept behind this veil; 0 when it keeps none
    uint64_t backdropSignature_ = 0;  // the shape of what was behind it in the last frame
    uint64_t signedState_ = 0;        // how this node looked when last signed
    Rect signedArea_;                 // and where (window pixels)
};

}  // namespace engine
