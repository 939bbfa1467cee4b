// LayerHintOk: the notice shown while a hint plays. It draws only a stop button where the
// scene's back button normally stands (the puzzle moves its own buttons away for the hint).
//
// Tag TAG_HINTOK (8274), z 100 on the running scene, clear backdrop, no sounds. Layout: "ui/stop.png"
// at (0.1, 0.9) of the window, scaled 0.85, z 1.
//
// Touches: the popup's touch-began answers touchBlocked. Blocked, the notice claims and swallows
// every touch that reaches it, so the player watches the hint without playing; not blocked,
// touches pass on to the puzzle. The stop button is the notice's child and hears its touches
// first either way.
//
// Stop (close): ocultar, then the current puzzle's HintStop (asked at the tap; nothing when none
// is current). ocultar alone never calls HintStop, because HintStop itself hides this notice.
#pragma once

#include "source/app/tags.h"
#include "source/framework/boton.h"
#include "source/framework/layer_base.h"

class LayerHintOk : public LayerBase {
public:
    static constexpr int TAG_HINTOK = tags::TAG_HINTOK;
    static constexpr int Z_ORDER = 100;

    /// A new autoreleased notice with nothing drawn yet, or null.
    static LayerHintOk* create();
    /// Shows the notice, blocking the puzzle or not; nothing when one is open or there is no
    /// running scene (an open notice keeps its own setting).
    static void mostrar(bool touchBlocked);
    /// Removes the open notice, silently; nothing when none is open.
    static void ocultar(engine::Node* sender = nullptr);

    bool init() override;
    const char* typeName() const override { return "LayerHintOk"; }
    /// create(), the flag, the contents; null when create() fails.
    static LayerHintOk* initLayer(bool touchBlocked);
    /// The stop button's action: ocultar, then HintStop.
    void close(engine::Node* sender);
    /// Answers touchBlocked: claims (and swallows) every touch only when blocked.
    bool onTouchBegan(engine::Touch* touch) override;

    void setTouchBlocked(bool blocked) { touchBlocked_ = blocked; }
    bool isTouchBlocked() const { return touchBlocked_; }
    Boton* getStopButton() const { return botonStop_; }

    LayerHintOk() = default;

protected:
    ~LayerHintOk() override = default;
    void dibujarContent();

private:
    bool touchBlocked_ = false;
    Boton* botonStop_ = nullptr;  // child of the notice
};
