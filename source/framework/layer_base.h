// LayerBase: the base of every popup, and the pattern all popups share.
//
// A popup is a colour layer the size of the visible area, added to the engine's running scene
// under its class's fixed tag and found again only by that tag (there is no registry, and no
// caller keeps a pointer to it). Each popup class offers:
// - create(): a new autoreleased popup, or null when its initialisation fails;
// - initLayer(...): create(), store the arguments, build the contents; null when create() is;
// - static mostrar(...): the only way to show it. Without a running scene it shows nothing and
//   returns null; when the running scene already has the class's popup it returns that one
//   unchanged (its text is not replaced); otherwise it builds one, gives it the window size,
//   the tag, adds it to the running scene at the class's z and plays the opening sound;
// - static ocultar(sender): removes the open popup (with cleanup) and plays the closing sound;
//   nothing at all when none is open;
// - close(sender): the close button's action, ocultar(nullptr).
// The road of initLayer, mostrar and ocultar is written once, here (buildPopup, showPopup,
// hidePopup, popupToClose for a popup that animates out or calls back on its way, isPopupOpen);
// each class only says how it is built, its tag, z and sounds.
//
// Touches: init() registers a single-touch listener whose touch-began returns the swallow flag
// (true), so a popup claims every touch that reaches it and the scene below gets none. With the
// listener priority at -1 it is registered at the popup's place in the scene graph, so the
// popup's own buttons (its children) still come first; any other value is a fixed priority.
// Touch-moved and touch-ended are not bound. Leaving the stage stops the popup's actions and
// drops the listener.
//
// Decisions
// - A tag shared with a popup of another class (LayerInfo and the level-unlock popup both use
//   12113) is never taken for this class: mostrar then shows nothing and returns null, and
//   ocultar leaves the other popup alone.
// - Menu leads through LevelSelectors (puzzle_hooks.h); Reload asks PuzzleHooks::current() and
//   does nothing when no puzzle is current.
#pragma once
#include <functional>
#include <string>
#include <utility>

#include "engine/director.h"
#include "engine/label.h"
#include "engine/nine_slice.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/touch.h"
#include "engine/types.h"
#include "source/app/variables.h"

class LayerBase : public engine::ColorLayer {
public:
    /// A colour layer of 0,0,0,0 the size of the visible area, then addEventListener().
    bool init() override;
    /// The same with a colour; false when the colour layer fails.
    bool initWithColor(const engine::Color4B& color);
    using engine::ColorLayer::initWithColor;
    const char* typeName() const override { return "LayerBase"; }

    /// Creates and registers the popup's touch listener (see the header comment).
    virtual void addEventListener();
    /// Claims every touch that reaches the popup: returns the swallow flag.
    bool onTouchBegan(engine::Touch* touch) override;
    /// True when the touch falls in the content rect centred on the popup's anchor.
    virtual bool containsTouchLocation(engine::Touch* touch);
    /// Stops the popup's actions and drops its listener, then leaves the stage.
    void onExit() override;

    /// Button action: a 0.5 s cross-fade to the selector of the popup's level kind.
    virtual void Menu(engine::Node* sender);
    /// Button action: restarts the current puzzle.
    virtual void Reload(engine::Node* sender);

    void setTipoNivel(TipoNivel kind) { tipoNivel_ = kind; }
    TipoNivel getTipoNivel() const { return tipoNivel_; }
    /// Passed to the listener when it is made, and returned by onTouchBegan.
    void setSwallow(bool swallow) { swallow_ = swallow; }
    bool isSwallow() const { return swallow_; }
    /// -1: the scene graph's order; any other value: that fixed priority. Applies when the
    /// listener is next made.
    void setListenerPriority(int priority) { priority_ = priority; }
    int getListenerPriority() const { return priority_; }
    /// True once the popup's closing has started (see popupToClose).
    bool isClosing() const { return closing_; }
    /// The size used for layout and for containsTouchLocation.
    void setContentRect(const engine::Size& size) { contentRect_ = size; }
    const engine::Size& getContentRect() const { return contentRect_; }
    /// The popup's listener, or null once it has left the stage.
    engine::TouchListener* getListener() const { return listener_.get(); }

    /// Registers `listener` for `owner`: at the owner's place in the scene graph when `priority`
    /// is -1, else at that fixed priority.
    static void registerListener(engine::TouchListener* listener, engine::Node* owner, int priority);
    /// A listener that claims and swallows every touch offered to it (moved does nothing; ended
    /// runs onEnded when one is given), registered for `owner` as registerListener does and named
    /// `name` in touch traces. For the layers whose job is to keep input from what lies below
    /// (LayerBlock, the crossing's picture panel).
    static engine::TouchListener* addBlockingListener(engine::Node* owner, const char* name, int priority,
                                                      std::function<void(engine::Touch*)> onEnded = nullptr);

    /// Tests only: while set, every popup's initialisation fails (create() returns null).
    static void setInitFailureForTesting(bool fail) { failInit_ = fail; }

    /// Use the classes' create(); public only so they can allocate.
    LayerBase() = default;

protected:
    ~LayerBase() override;
    /// create() for a popup class: new, init(), autorelease; null (and deleted) when init fails.
    template <class T>
    static T* createPopup() {
        return engine::createAutoreleased<T>();
    }
    /// initLayer's road: T::create(), then `configure` on the new popup (store the arguments,
    /// build the contents); null, with nothing configured, when create() is.
    template <class T, class Configure>
    static T* buildPopup(Configure&& configure) {
        T* popup = T::create();
        if (popup) configure(popup);
        return popup;
    }
    /// The running scene's child with this tag when it is a T, else null.
    template <class T>
    static T* openPopup(int tag) {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return scene ? dynamic_cast<T*>(scene->getChildByTag(tag)) : nullptr;
    }

    // ---- showing and hiding: the road every popup's mostrar / ocultar takes ---------------------
    /// mostrar's road. Without a running scene: null. When the running scene already has a child
    /// under `tag`: that child if it is a T (left as it is), else null. Otherwise build() makes
    /// the popup (null: nothing is shown), present() adds it, then the opening sound plays (null:
    /// none).
    template <class T, class Build>
    static T* showPopup(int tag, int z, Build&& build, const char* openSound = nullptr) {
        return showPopup<T>(tag, z, std::forward<Build>(build), openSound, [](T*) {});
    }
    /// The same with a step run on the new popup once it is in the scene, before the sound.
    template <class T, class Build, class Shown>
    static T* showPopup(int tag, int z, Build&& build, const char* openSound, Shown&& shown) {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene) return nullptr;
        if (scene->getChildByTag(tag)) return openPopup<T>(tag);
        T* popup = build();
        if (!popup) return nullptr;
        present(popup, tag, z);
        shown(popup);
        playSound(openSound);
        return popup;
    }
    /// ocultar's road: the T open under `tag` is removed with cleanup, then the closing sound plays
    /// (null: none). False, with nothing done, when no T is open there.
    template <class T>
    static bool hidePopup(int tag, const char* closeSound = nullptr) {
        T* popup = openPopup<T>(tag);
        if (!popup) return false;
        popup->removeFromParentAndCleanup(true);
        playSound(closeSound);
        return true;
    }
    /// For a popup whose closing takes more than a removal (an animation, a hook that may come
    /// back to ocultar): the T open under `tag`, now marked as closing, or null when none is
    /// open or it is closing already, so a second close does nothing.
    template <class T>
    static T* popupToClose(int tag) {
        T* popup = openPopup<T>(tag);
        if (!popup || popup->closing_) return nullptr;
        popup->closing_ = true;
        return popup;
    }
    /// True while the running scene has a T under `tag`.
    template <class T>
    static bool isPopupOpen(int tag) {
        return openPopup<T>(tag) != nullptr;
    }
    /// The common end of mostrar: window size, tag, added to the running scene at z.
    static void present(LayerBase* popup, int tag, int z);
    /// Plays a popup sound once; null or "" plays nothing.
    static void playSound(const char* sound);
    /// How long the sliding panel takes to come in.
    static constexpr float SLIDING_PANEL_SECONDS = 0.35f;
    /// The sliding panel of the boxes that come in from the left (the level gates, the hint
    /// offer): the 9-slice "ui/levels/panel.png" at 0.7 x 0.7 of `area`, added at z 0 with
    /// `tag`, starting at (-0.5, 0.5) of `area` and moving to its centre in `seconds` (ease
    /// in-out, rate 3). Null (nothing added) when the picture is missing.
    engine::NineSliceSprite* addSlidingPanel(const engine::Size& area, int tag,
                                             float seconds = SLIDING_PANEL_SECONDS);
    /// The part of the high text panel's height kept free of text at its top and at its bottom
    /// (the frame, and a little room inside it).
    static constexpr float MARGEN_PANEL_TEXTO = 0.12f;
    /// The high text panel of the in-level boxes: "ui/info_panel.png" at (0.5, 0.8) of the window
    /// with the text in the language font, 20 points, brown, top-aligned in 0.8 of the panel's
    /// width and its height less MARGEN_PANEL_TEXTO at each end, centred on it at z 2. Sets
    /// canvas (null if the picture is missing) and label.
    void crearPanelTextoAlto(const std::string& texto, engine::Sprite*& canvas, engine::Label*& label);
    /// False while the testing failure is set.
    static bool initAllowed() { return !failInit_; }
    void removeListener();

private:
    TipoNivel tipoNivel_ = LOGICA;
    engine::RefPtr<engine::TouchListener> listener_;
    bool swallow_ = true;
    int priority_ = -1;
    engine::Size contentRect_;
    bool closing_ = false;
    static inline bool failInit_ = false;
};
