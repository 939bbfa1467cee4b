// LayerHintWithButton: the hint text with a button that moves the hint on, one step per tap.
// A panel near the top with the text and a skip button at the top right. It never blocks the
// scene: the popup claims no touch, so the puzzle stays touchable while the hint is read.
//
// Tag TAG_TUTORIAL (123713), z 101 on the running scene, backdrop 100,100,100 at opacity 0, no
// sounds. Layout: the panel "ui/info_panel.png" at (0.5, 0.8) of the window; on it at z 2 the text
// (size 20, colour 116,90,62, box 0.8 x 0.9 of the panel, centred, top-aligned) at its centre; on
// the popup at z 50 the button "ui/skip.png" at (0.9, 0.9) of the window.
//
// The skip button tells the current puzzle HintNext (asked at the tap, as the other popups do;
// nothing when none is current). The popup is the button's target: our puzzles are reached
// through PuzzleHooks, never through a pointer kept by a button, so a puzzle replaced while the
// text is open is never called.
//
// ocultar removes the popup and does nothing else. To change the text, close it and open it
// again: mostrar on an open popup returns it unchanged.
#pragma once

#include <string>

#include "engine/label.h"
#include "engine/sprite.h"
#include "source/app/tags.h"
#include "source/framework/boton.h"
#include "source/framework/layer_base.h"

class LayerHintWithButton : public LayerBase {
public:
    static constexpr int TAG_TUTORIAL = tags::TAG_HINT_WITH_BUTTON;
    static constexpr int Z_ORDER = 101;

    /// A new autoreleased popup with nothing drawn yet, or null.
    static LayerHintWithButton* create();
    /// Shows the popup with a text, or returns the one already open (its text unchanged); null
    /// without a running scene.
    static LayerHintWithButton* mostrar(std::string texto);
    /// Removes the open popup, silently; nothing when none is open.
    static void ocultar(engine::Node* sender = nullptr);

    bool init() override;
    const char* typeName() const override { return "LayerHintWithButton"; }
    /// create(), the text, the contents; null when create() fails.
    static LayerHintWithButton* initLayer(std::string texto);
    /// The skip button's action: the current puzzle's HintNext.
    void next(engine::Node* sender);

    /// The text the contents show (set before they are built).
    void setTexto(std::string texto) { texto_ = std::move(texto); }
    const std::string& getTexto() const { return texto_; }
    engine::Sprite* getCanvas() const { return canvas_; }
    engine::Label* getLabel() const { return label_; }
    Boton* getSkipButton() const { return botonSkip_; }

    LayerHintWithButton() = default;

protected:
    ~LayerHintWithButton() override = default;
    void dibujarContent();

private:
    std::string texto_;
    engine::Sprite* canvas_ = nullptr;  // child of the popup
    engine::Label* label_ = nullptr;    // child of the canvas
    Boton* botonSkip_ = nullptr;        // child of the popup
};
