// Boton: the tappable sprite behind every button and most puzzle pieces.
//
// A tap is press, release without the finger travelling: the button tints itself (230, 230, 230)
// while pressed, and on release plays its sound and then calls a member function of its target
// (or of itself when it has none). Puzzle pieces derive from Boton and use their own members.
//
// Touch cycle
// - Began: refused when disabled or outside containsTouchLocation; otherwise the start point is
//   kept, the button tints itself (activo) and claims the touch.
// - Hit area: a rectangle of the picture's size (points) centred on the anchor point, tested in
//   the button's own space relative to the anchor, so scale and rotation apply through the
//   conversion. With the default anchor (0.5, 0.5) that is exactly the picture. Subclasses with
//   odd shapes override containsTouchLocation.
// - Moved: GetApproxDistance(start, now) >= 51 marks the touch as moved and untints; from then on
//   the tap is dropped whatever the finger does.
// - Ended: untint (inactivo), then the custom colour if one is set; a moved touch stops there;
//   otherwise the sound (once, pitch 1, pan 0, gain 1), then the callback unless noActionLaunch().
//
// Decisions
// - The sender handed to the callback is the button that was pressed, with or without a target:
//   inside the callback the target is `this` already, and the pressed node is what the game's
//   actions are documented to receive (they ignore it almost everywhere).
// - Callbacks may remove the button, its popup or its whole scene. The button finishes every
//   write to itself before the callback runs and keeps itself (and its target) alive across the
//   call; nothing of the button is touched after it.
// - The factories are typed: createBoton(target, &Class::method, ...) does not compile unless the
//   target is a Class, and when the button fires it checks that the object receiving the call
//   really is a Class (a null target falls back to the button itself, and a scene's member must
//   never run on a button). A mismatch writes one stderr line and calls nothing. A handler kept
//   as a Boton::Handler (BOTON_HANDLER) passes through the Node level and is not checked.
// - A press whose button was disabled before the release untints but plays and calls nothing:
//   a disabled button ignores touches.
// - A cancelled touch (the app left for the background) untints and fires nothing.
// - Leaving the stage mid-press restores the colour, so a button added again does not stay tinted.
// - setTouchPriority re-registers at once only while the button is on stage; off stage it is
//   kept for the next entry. setSwallowTouches waits for the next entry, as documented.
// - setTexto on a button that already has a text changes that label's text.
#pragma once

#include <cstddef>
#include <string>
#include <type_traits>

#include "engine/label.h"
#include "engine/sprite.h"
#include "engine/touch.h"

class Boton : public engine::Sprite {
public:
    /// A button action: void Class::method(engine::Node* sender).
    using Handler = void (engine::Node::*)(engine::Node*);
    /// Tells whether a node may receive a typed handler (null: anything may).
    using ReceiverCheck = bool (*)(engine::Node*);

    /// The distance at or beyond which a press becomes a drag and is no tap any more.
    static constexpr int MOVE_THRESHOLD = 51;
    /// The registration priority meaning "the button's place in the scene graph".
    static constexpr int SCENE_GRAPH_PRIORITY = -1;

    // ---- factories (autoreleased; null when the picture cannot be had) ------------------------
    // T is the target's class, M the class that declares the callback (T or one of its bases).
    template <class T, class M>
    static Boton* createBoton(T* target, void (M::*callback)(engine::Node*), const std::string& image) {
        return make(target, asHandler<T>(callback), checkFor<M>(), image, SCENE_GRAPH_PRIORITY, true);
    }
    template <class M>
    static Boton* createBoton(void (M::*callback)(engine::Node*), const std::string& image) {
        return make(nullptr, asHandler<M>(callback), checkFor<M>(), image, SCENE_GRAPH_PRIORITY, true);
    }
    template <class T, class M>
    static Boton* createBotonWithPriority(T* target, void (M::*callback)(engine::Node*), const std::string& image,
                                          int priority) {
        return make(target, asHandler<T>(callback), checkFor<M>(), image, priority, true);
    }
    template <class M>
    static Boton* createBotonWithPriority(void (M::*callback)(engine::Node*), const std::string& image, int priority) {
        return make(nullptr, asHandler<M>(callback), checkFor<M>(), image, priority, true);
    }
    template <class T, class M>
    static Boton* createBotonWithPriorityAndSwallow(T* target, void (M::*callback)(engine::Node*),
                                                    const std::string& image, int priority, bool swallow) {
        return make(target, asHandler<T>(callback), checkFor<M>(), image, priority, swallow);
    }

    /// A typed callback kept for later: the target and its member, checked as the factories are.
    /// Pieces take one from the scene that plays them, so they never look for their scene.
    struct Binding {
        engine::Node* target = nullptr;
        Handler callback = nullptr;
        ReceiverCheck check = nullptr;
    };
    template <class T, class M>
    static Binding bind(T* target, void (M::*callback)(engine::Node*)) {
        return Binding{target, asHandler<T>(callback), checkFor<M>()};
    }

    // ---- initialisation for subclasses built by their own factories ---------------------------
    bool initBoton(const Binding& binding, const std::string& image) {
        return initWith(binding.target, binding.callback, binding.check, image, SCENE_GRAPH_PRIORITY);
    }
    template <class T, class M>
    bool initBoton(T* target, void (M::*callback)(engine::Node*), const std::string& image) {
        return initWith(target, asHandler<T>(callback), checkFor<M>(), image, SCENE_GRAPH_PRIORITY);
    }
    template <class M>
    bool initBoton(std::nullptr_t, void (M::*callback)(engine::Node*), const std::string& image) {
        return initWith(nullptr, asHandler<M>(callback), checkFor<M>(), image, SCENE_GRAPH_PRIORITY);
    }
    template <class T, class M>
    bool initBotonWithPriority(T* target, void (M::*callback)(engine::Node*), const std::string& image, int priority) {
        return initWith(target, asHandler<T>(callback), checkFor<M>(), image, priority);
    }
    template <class M>
    bool initBotonWithPriority(std::nullptr_t, void (M::*callback)(engine::Node*), const std::string& image,
                               int priority) {
        return initWith(nullptr, asHandler<M>(callback), checkFor<M>(), image, priority);
    }

    const char* typeName() const override { return "Boton"; }

    // ---- settings -----------------------------------------------------------------------------
    /// The sound played on a tap ("" plays nothing).
    void setSound(std::string sound) { sound_ = std::move(sound); }
    const std::string& getSound() const { return sound_; }
    /// A disabled button claims no touch, so touches pass to what lies below.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    /// Whether the listener swallows the touches it claims; applies when it is next created.
    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouches() const { return swallowTouches_; }
    /// -1: the scene graph's order; any other value: that fixed priority (lower first).
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    /// A colour the button returns to after a press; tints it now.
    void setColorBoton(const engine::Color3B& colour);
    bool hasColorBoton() const { return hasCustomColour_; }
    const engine::Color3B& getColorBoton() const { return customColour_; }
    /// Kept for callers; nothing reads it.
    void setColorSroke(const engine::Color3B& colour) { strokeColour_ = colour; }
    const engine::Color3B& getColorSroke() const { return strokeColour_; }
    /// A tap plays the sound but calls nothing.
    void noActionLaunch() { noAction_ = true; }
    bool isNoAction() const { return noAction_; }
    /// A text in the language font, size 50, in a box of the button's size, centred, black
    /// outline 2, at z 3; the button then passes its opacity on to its children.
    void setTexto(std::string texto);
    /// The label made by setTexto, or null.
    engine::Label* getTexto() const { return label_; }
    /// The listener while on stage, else null.
    engine::TouchListener* getListener() const { return listener_.get(); }
    /// The callback's object given at creation (null: the button itself).
    engine::Node* getTarget() const { return target_; }
    /// True between a claimed press and its release.
    bool isPressed() const { return pressed_; }
    /// True when the current touch has travelled too far to be a tap.
    bool isMoved() const { return moved_; }

    /// Fast distance without a square root: dx + dy - min(dx, dy) / 2 on truncated coordinates.
    static int GetApproxDistance(const engine::Vec2& a, const engine::Vec2& b);

    // ---- virtual operations -------------------------------------------------------------------
    /// The pressed look: tint (230, 230, 230).
    virtual void activo();
    /// The normal look: tint (255, 255, 255).
    virtual void inactivo();
    /// True when a touch falls on the button (see the header comment).
    virtual bool containsTouchLocation(engine::Touch* touch);
    virtual bool onTouchBegan(engine::Touch* touch);
    virtual void onTouchMoved(engine::Touch* touch);
    virtual void onTouchEnded(engine::Touch* touch);
    virtual void onTouchCancelled(engine::Touch* touch);

    void onEnter() override;
    void onExitTransitionDidStart() override;
    void onExit() override;

    /// Use the factories; public only so they can allocate.
    Boton();

protected:
    ~Boton() override;

private:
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
    static Boton* make(engine::Node* target, Handler callback, ReceiverCheck check, const std::string& image,
                       int priority, bool swallow);
    bool initWith(engine::Node* target, Handler callback, ReceiverCheck check, const std::string& image, int priority);
    void addListener();
    void removeListener();
    void restoreColour();

    bool moved_ = false;
    engine::Node* target_ = nullptr;  // not owned: usually the scene or popup holding the button
    engine::Color3B customColour_;
    bool hasCustomColour_ = false;
    engine::Color3B strokeColour_ = engine::Color3B::black();
    bool swallowTouches_ = true;
    int touchPriority_ = SCENE_GRAPH_PRIORITY;
    engine::RefPtr<engine::TouchListener> listener_;
    std::string sound_;
    Handler callback_ = nullptr;
    ReceiverCheck receiverCheck_ = nullptr;
    bool enabled_ = true;
    bool noAction_ = false;
    engine::Vec2 touchStart_;
    engine::Label* label_ = nullptr;  // a child; the button holds it through its children
    bool pressed_ = false;
};

/// Turns &Class::method into a Boton::Handler for the untyped overloads.
#define BOTON_HANDLER(method) static_cast<::Boton::Handler>(&method)
