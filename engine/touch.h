// Touch and key input.
//
// Touches are single-finger listeners. A listener claims a touch by returning true from
// onTouchBegan; the touch's moved, ended and cancelled calls then go to its claimers only, in
// the order they claimed. A swallowing claimer stops the offer to the listeners after it; a
// non-swallowing claimer lets it go on (a button inside a scroll view).
//
// Dispatch order of a new touch:
//   1. fixed-priority listeners with a priority below 0, ascending;
//   2. scene-graph listeners, from the front-most drawn node to the back-most (the reverse of
//      drawing order: children at z >= 0 before their parent, children at negative z after it);
//   3. fixed-priority listeners with a priority above 0, ascending.
// Ties are broken by registration order. Priority 0 is the scene graph's; a fixed listener asked
// for with 0 is placed with the scene graph's fixed ones after all scene-graph listeners.
//
// Scene-graph listeners are offered touches only while their node runs (they are registered
// paused and wait for onEnter). Opacity and visibility are never looked at. Listeners may be
// added or removed from inside a handler: a removed listener gets nothing more, a new one is
// offered only the next touch. Touches are not delivered while a scene transition runs.
// A cancelled touch (the app left for the background mid-touch) reaches the claimers'
// onTouchCancelled only; a claimer without a cancel handler gets nothing, so a button never
// fires its tap from a cancel.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/ref.h"
#include "engine/types.h"

namespace engine {

class Node;

/// One finger, in design points (origin bottom-left).
struct Touch {
    int id = 0;
    Vec2 location;       ///< where it is now
    Vec2 previous;       ///< where it was at the previous event
    Vec2 start;          ///< where it began
    /// Where it is now.
    Vec2 getLocation() const { return location; }
    /// Where it was at the previous event.
    Vec2 getPreviousLocation() const { return previous; }
    /// Where it began.
    Vec2 getStartLocation() const { return start; }
    /// Movement since the previous event.
    Vec2 getDelta() const { return location - previous; }
};

/// A single-touch listener; set the handlers you need.
class TouchListener : public Ref {
public:
    /// A new autoreleased listener (swallowing off).
    static TouchListener* create();
    /// Returns true to claim the touch.
    std::function<bool(Touch*)> onTouchBegan;
    /// A claimed touch moved.
    std::function<void(Touch*)> onTouchMoved;
    /// A claimed touch ended.
    std::function<void(Touch*)> onTouchEnded;
    /// A claimed touch was cancelled.
    std::function<void(Touch*)> onTouchCancelled;
    /// Whether claiming stops the offer to later listeners.
    void setSwallowTouches(bool on) { swallow_ = on; }
    bool isSwallowTouches() const { return swallow_; }
    /// A disabled listener is skipped.
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    /// The node of a scene-graph listener (null for fixed ones without an owner).
    Node* getNode() const { return node_; }
    /// The fixed priority (0 for scene-graph listeners).
    int getFixedPriority() const { return priority_; }
    /// True while registered with the dispatcher.
    bool isRegistered() const { return registered_; }
    /// Label used in the dispatch trace (defaults to the node's type and tag).
    std::string traceName;

private:
    friend class TouchDispatcher;
    bool swallow_ = false;
    bool enabled_ = true;
    bool registered_ = false;
    bool sceneGraph_ = false;
    Node* node_ = nullptr;
    int priority_ = 0;
    uint64_t order_ = 0;
};

/// Key codes the game cares about.
enum class KeyCode { Back, Other };

/// A key pressed with its modifiers, for shortcuts: `key` is the character the key types without
/// shift (a lower-case letter, a digit), 0 for keys that type none.
struct KeyPress {
    char key = 0;
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
};

/// A key listener bound to a node; it hears keys while the node runs.
class KeyListener : public Ref {
public:
    /// A new autoreleased listener.
    static KeyListener* create();
    /// A key went down.
    std::function<void(KeyCode)> onKeyPressed;
    /// A key went up.
    std::function<void(KeyCode)> onKeyReleased;
    /// A key with its modifiers was pressed.
    std::function<void(const KeyPress&)> onKeyPress;

private:
    friend class TouchDispatcher;
    Node* node_ = nullptr;
    bool registered_ = false;
};

/// Routes touches and keys to listeners; one instance, owned by the director.
class TouchDispatcher {
public:
    TouchDispatcher() = default;
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;
    ~TouchDispatcher();

    /// Registers a listener ordered by node's place in the drawing order.
    void addListenerWithSceneGraphPriority(TouchListener* listener, Node* node);
    /// Registers a listener with a fixed priority (lower first); owner, when given, drops it on destruction.
    void addListenerWithFixedPriority(TouchListener* listener, int priority, Node* owner = nullptr);
    /// Unregisters a listener (safe during dispatch and when not registered).
    void removeListener(TouchListener* listener);
    /// Unregisters every touch and key listener bound to node.
    void removeListenersForNode(Node* node);
    /// Registers a key listener bound to node.
    void addKeyListener(KeyListener* listener, Node* node);
    /// Unregisters a key listener.
    void removeKeyListener(KeyListener* listener);
    /// Touch listeners bound to node, in registration order.
    std::vector<TouchListener*> listenersOf(const Node* node) const;
    /// Every registered touch listener in the order a new touch would be offered to them.
    std::vector<TouchListener*> dispatchOrder() const;

    /// A finger went down at p (design points).
    void touchBegan(int id, const Vec2& p);
    /// A finger moved.
    void touchMoved(int id, const Vec2& p);
    /// A finger went up.
    void touchEnded(int id, const Vec2& p);
    /// A touch was cancelled by the system.
    void touchCancelled(int id);
    /// Cancels every touch in progress (the app went to the background).
    void cancelAll();
    /// A key went down or up.
    void keyEvent(KeyCode key, bool released);
    /// A key was pressed with modifiers: offered to every key listener of a running node.
    void keyPress(const KeyPress& press);
    /// Number of touches in progress.
    std::size_t activeTouches() const { return claims_.size(); }

    /// Turns the dispatch trace on or off; each line reads "<phase> <id> <listener> <result>".
    void setTraceEnabled(bool on) { tracing_ = on; }
    /// The trace so far.
    const std::vector<std::string>& trace() const { return trace_; }
    void clearTrace() { trace_.clear(); }
    /// Drops every listener and touch (used when the director is reset).
    void clear();

private:
    struct Claim {
        Touch touch;
        std::vector<TouchListener*> claimers;  // retained
    };
    void note(const char* phase, int id, const TouchListener* l, const char* result);
    void endTouch(int id, const Vec2* p, bool cancelled);
    std::vector<TouchListener*> listeners_;  // retained, in registration order
    std::vector<KeyListener*> keys_;         // retained
    std::map<int, Claim> claims_;
    uint64_t nextOrder_ = 0;
    bool tracing_ = false;
    std::vector<std::string> trace_;
};

}  // namespace engine
