// PressableSprite: the one press / drag / release cycle behind every tappable sprite of the game
// (Boton and its pieces, the Elixir map's LevelButton). It is written once so that a fix to how a
// tap is recognised reaches every button at the same time.
//
// Touch cycle
// - Began: refused when disabled or outside containsTouchLocation; otherwise the start point is
//   kept, the moved flag cleared, the sprite tints itself (activo) and claims the touch.
// - Hit area: a rectangle of the picture's size (points) centred on the anchor point, tested in
//   the sprite's own space relative to the anchor, so scale and rotation apply through the
//   conversion. Subclasses with odd shapes override containsTouchLocation.
// - Moved: GetApproxDistance(start, now) >= MOVE_THRESHOLD marks the touch as moved and untints;
//   from then on the tap is dropped whatever the finger does.
// - Ended: untint (inactivo), then the custom colour if one is set; the flags are cleared; a
//   moved touch, or a press whose sprite was disabled before the release, stops there;
//   otherwise the sound (once, pitch 1, pan 0, gain 1), then whenTapped().
// - Cancelled (the app left for the background): untint, clear the flags, fire nothing.
// - Leaving the stage: the listener goes when the exit transition starts (and at exit); a press
//   in progress then restores the colour, so a sprite added again does not stay tinted.
//
// What a tap does belongs to the subclass (whenTapped); fire() is the shared last step: the typed
// callback on its receiver, checked, with both kept alive across the call.
#pragma once

#include <string>
#include <type_traits>

#include "engine/sprite.h"
#include "engine/touch.h"
#include "engine/types.h"

class PressableSprite : public engine::Sprite {
public:
    /// A button action: void Class::method(engine::Node* sender).
    using Handler = void (engine::Node::*)(engine::Node*);
    /// Tells whether a node may receive a typed handler (null: anything may).
    using ReceiverCheck = bool (*)(engine::Node*);

    /// A typed callback kept for later: the target and its member, checked when it fires.
    struct Binding {
        engine::Node* target = nullptr;
        Handler callback = nullptr;
        ReceiverCheck check = nullptr;
    };

    /// The distance at or beyond which a press becomes a drag and is no tap any more.
    static constexpr int MOVE_THRESHOLD = 51;
    /// The registration priority meaning "the sprite's place in the scene graph".
    static constexpr int SCENE_GRAPH_PRIORITY = -1;

    /// Fast distance without a square root: dx + dy - min(dx, dy) / 2 on truncated coordinates.
    static int GetApproxDistance(const engine::Vec2& a, const engine::Vec2& b);

    const char* typeName() const override { return "PressableSprite"; }

    // ---- settings -----------------------------------------------------------------------------
    /// The sound played on a tap ("" plays nothing).
    void setSound(std::string sound) { sound_ = std::move(sound); }
    const std::string& getSound() const { return sound_; }
    /// A disabled sprite claims no touch, so touches pass to what lies below.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    /// A tap plays the sound but calls nothing.
    void noActionLaunch() { noAction_ = true; }
    bool isNoAction() const { return noAction_; }
    /// A colour the sprite returns to after a press; tints it now.
    void setColorBoton(const engine::Color3B& colour);
    bool hasColorBoton() const { return hasCustomColour_; }
    const engine::Color3B& getColorBoton() const { return customColour_; }
    /// The listener while on stage, else null.
    engine::TouchListener* getListener() const { return listener_.get(); }
    /// The callback's object given at creation.
    engine::Node* getTarget() const { return binding_.target; }
    /// True between a claimed press and its release.
    bool isPressed() const { return pressed_; }
    /// True when the current touch has travelled too far to be a tap.
    bool isMoved() const { return moved_; }

    // ---- virtual operations -------------------------------------------------------------------
    /// The pressed look: tint (230, 230, 230).
    virtual void activo();
    /// The normal look: tint (255, 255, 255).
    virtual void inactivo();
    /// True when a touch falls on the sprite (see the header comment).
    virtual bool containsTouchLocation(engine::Touch* touch);
    virtual bool onTouchBegan(engine::Touch* touch);
    virtual void onTouchMoved(engine::Touch* touch);
    virtual void onTouchEnded(engine::Touch* touch);
    virtual void onTouchCancelled(engine::Touch* touch);

    void onEnter() override;
    void onExitTransitionDidStart() override;
    void onExit() override;

protected:
    PressableSprite() = default;
    ~PressableSprite() override;

    /// What a tap does, after its sound. The sprite may be removed by it: touch nothing after.
    virtual void whenTapped() = 0;
    /// The shared end of a tap: unless noActionLaunch() or without a callback or receiver, checks
    /// that the receiver is of the callback's class (a mismatch writes one stderr line, prefixed
    /// with `who`, and calls nothing), then calls it with this sprite as sender, keeping both
    /// alive until it returns.
    void fire(engine::Node* receiver, const char* who);

    /// Back to a fresh sprite's settings with this callback: not moved, no custom colour,
    /// swallowing, enabled, no sound, acting on taps, at `priority`.
    void resetPressable(const Binding& binding, int priority);
    void setBinding(const Binding& binding) { binding_ = binding; }
    const Binding& getBinding() const { return binding_; }

    /// Whether the listener swallows the touches it claims; applies when it is next created.
    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouches() const { return swallowTouches_; }
    /// SCENE_GRAPH_PRIORITY or a fixed priority (lower first); re-registers at once while on
    /// stage, off stage it is kept for the next entry.
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    /// The listener's name in touch traces; empty: the dispatcher's default (type and tag).
    void setListenerName(std::string name) { listenerName_ = std::move(name); }

    // The target's class must have the callback's class among its bases (or be it).
    template <class T, class M>
    static Handler asHandler(void (M::*callback)(engine::Node*)) {
        static_assert(std::is_base_of<M, T>::value, "the callback must be a member of the target's class");
        static_assert(std::is_base_of<engine::Node, M>::value, "callbacks are members of node classes");
        return static_cast<Handler>(callback);
    }
    template <class T>
    static ReceiverCheck checkFor() {
        return [](engine::Node* n) { return dynamic_cast<T*>(n) != nullptr; };
    }

private:
    void addListener();
    void removeListener();
    void restoreColour();

    Binding binding_;  // the target is not owned: usually the scene or layer holding the sprite
    bool moved_ = false;
    bool pressed_ = false;
    bool enabled_ = true;
    bool noAction_ = false;
    engine::Color3B customColour_;
    bool hasCustomColour_ = false;
    bool swallowTouches_ = true;
    int touchPriority_ = SCENE_GRAPH_PRIORITY;
    std::string listenerName_;
    engine::RefPtr<engine::TouchListener> listener_;
    std::string sound_;
    engine::Vec2 touchStart_;
};
