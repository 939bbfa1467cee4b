// Boton: the tappable sprite behind every button and most puzzle pieces.
//
// A tap is press, release without the finger travelling: the button tints itself (230, 230, 230)
// while pressed, and on release plays its sound and then calls a member function of its target
// (or of itself when it has none). Puzzle pieces derive from Boton and use their own members.
//
// The press / drag / release cycle (claim inside the hit area, the drag threshold, untint, fire
// on release unless moved, cancel) is PressableSprite's, shared with the Elixir map's cells.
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
// - When its exit transition starts the button also stops its own actions (the shared cycle
//   only drops the listener and the pressed tint).
// - setTouchPriority re-registers at once only while the button is on stage; off stage it is
//   kept for the next entry. setSwallowTouches waits for the next entry, as documented.
// - setTexto on a button that already has a text changes that label's text.
#pragma once

#include <cstddef>
#include <string>

#include "engine/label.h"
#include "source/framework/pressable_sprite.h"

class Boton : public PressableSprite {
public:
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

    /// A typed callback kept for later (a Binding), checked as the factories are. Pieces take
    /// one from the scene that plays them, so they never look for their scene.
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

    // ---- settings (sound, enabled, custom colour, noActionLaunch: PressableSprite) ------------
    /// Whether the listener swallows the touches it claims; applies when it is next created.
    using PressableSprite::isSwallowTouches;
    using PressableSprite::setSwallowTouches;
    /// -1: the scene graph's order; any other value: that fixed priority (lower first).
    using PressableSprite::getTouchPriority;
    using PressableSprite::setTouchPriority;
    /// Kept for callers; nothing reads it.
    void setColorSroke(const engine::Color3B& colour) { strokeColour_ = colour; }
    const engine::Color3B& getColorSroke() const { return strokeColour_; }
    /// A text in the language font, size 50, in a box of the button's size, centred, black
    /// outline 2, at z 3; the button then passes its opacity on to its children.
    void setTexto(std::string texto);
    /// The label made by setTexto, or null.
    engine::Label* getTexto() const { return label_; }

    void onExitTransitionDidStart() override;

    /// Use the factories; public only so they can allocate.
    Boton();

protected:
    ~Boton() override;
    /// The callback on the target, or on the button itself when it has none.
    void whenTapped() override;

private:
    static Boton* make(engine::Node* target, Handler callback, ReceiverCheck check, const std::string& image,
                       int priority, bool swallow);
    bool initWith(engine::Node* target, Handler callback, ReceiverCheck check, const std::string& image, int priority);

    engine::Color3B strokeColour_ = engine::Color3B::black();
    engine::Label* label_ = nullptr;  // a child; the button holds it through its children
};

/// Turns &Class::method into a Boton::Handler for the untyped overloads.
#define BOTON_HANDLER(method) static_cast<::Boton::Handler>(&method)

/// Makes Enter and Space press the button as a tap does: the popup's confirming button (yes,
/// collect, continue, OK). Null does nothing.
void markDefaultButton(engine::Node* button);
