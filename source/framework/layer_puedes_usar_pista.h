// LayerPuedesUsarPista: the reminder that a hint may help. A panel slides in from the left onto a
// dark veil with a picture, the reminder text, a hint button and a close button. It blocks the
// scene below while it is open (see layer_base.h for the popup pattern).
//
// Tag TAG_PUEDES_USAR_PISTA (2242066), z 0 on the running scene (added after the puzzle, so it is
// drawn above it and hears touches first), backdrop 0,0,0,200. Opens with "sounds/ui/info.mp3";
// ocultar plays "sounds/ui/popup_close.mp3".
//
// Layout: the nine-slice panel "ui/levels/panel.png" (node tag 11) is 0.7 x 0.7 of the visible
// size and starts centred vertically at x = -half the visible width, then moves to the centre of
// the visible area in 0.35 s (ease-in-out, rate 3). On it: the picture with its lower-left corner
// on the panel's; the text (size 40, width 0.7 of the panel, its height following the text, red
// 166,44,55 with a black outline 2) at (0.5, 0.65) of the panel, z 3; the hint button centred,
// 0.9 label heights below the label's position; the close button at (0.95, 0.95) of the panel.
//
// Buttons: the hint button closes the reminder and then calls the current puzzle's Hint (the
// spend flow, see layer_gastar_pista.h); the close button only closes. The puzzle is asked at the
// tap; with none the reminder just closes.
#pragma once

#include "engine/label.h"
#include "engine/nine_slice.h"
#include "engine/sprite.h"
#include "source/framework/boton.h"
#include "source/framework/layer_base.h"

class LayerPuedesUsarPista : public LayerBase {
public:
    static constexpr int TAG_PUEDES_USAR_PISTA = 2242066;
    static constexpr int Z_ORDER = 0;
    static constexpr int TAG_PANEL = 11;
    static constexpr float SLIDE_SECONDS = 0.35f;
    static constexpr const char* TEXT_KEY = "YOU_CAN_USE_HINT";
    static constexpr const char* SOUND_OPEN = "sounds/ui/info.mp3";
    static constexpr const char* SOUND_CLOSE = "sounds/ui/popup_close.mp3";

    /// A new autoreleased popup with nothing drawn yet, or null.
    static LayerPuedesUsarPista* create();
    /// Shows the reminder; nothing when one is open or there is no running scene.
    static void mostrar(engine::Node* sender = nullptr);
    /// Closes the open reminder with its sound; nothing when none is open.
    static void ocultar(engine::Node* sender = nullptr);

    bool init() override;
    const char* typeName() const override { return "LayerPuedesUsarPista"; }
    /// create(), the contents; null when create() fails.
    static LayerPuedesUsarPista* initLayer();
    /// The close button's action.
    void close(engine::Node* sender);
    /// The hint button's action: ocultar, then the current puzzle's Hint.
    void Hint(engine::Node* sender);

    engine::NineSliceSprite* getPanel() const { return panel_; }
    engine::Sprite* getPicture() const { return picture_; }
    engine::Label* getLabel() const { return label_; }
    Boton* getHintButton() const { return botonHint_; }
    Boton* getCloseButton() const { return botonClose_; }

    LayerPuedesUsarPista() = default;

protected:
    ~LayerPuedesUsarPista() override = default;
    void dibujarContent();

private:
    engine::NineSliceSprite* panel_ = nullptr;  // child of the popup
    engine::Sprite* picture_ = nullptr;         // children of the panel
    engine::Label* label_ = nullptr;
    Boton* botonHint_ = nullptr;
    Boton* botonClose_ = nullptr;
};
