// LayerFinJuego: the end-of-game screen, opened when the last puzzle (lights-out) is solved. An
// orange board with a medal, a title, a subtitle, the announcement of the next update with its
// calendar page, and a main button that asks the player to rate the game and goes back to the
// Logic selector. An invisible area in the top-right corner closes it.
//
// Tag TAG_DESBLOQUEADO (12114), z 400 on the running scene, veil 0,0,0,100 with the popup
// listener (touches below are blocked). Opens with "sounds/elixircomun/level_unlock.mp3"; close
// plays "sounds/ui/popup_close.mp3" and then ocultar (which plays nothing itself).
//
// Layout (W x H is the visible size)
// - Close button "ui/close.png" at (0.9 W, 0.9 H), z 3, opacity 0.
// - Board "finjuego/fondo_naranja.png" at (0.5 W, 0.5 H), scaled 0.9; on it, in fractions of its
//   size: medal (0.1, 0.8); title FIN_JUEGO_TITULO (80, white, width 0.7, shrink, black outline
//   4) at (0.6, 0.92); subtitle FIN_JUEGO_SUBTITULO (35, 194,238,178, width 0.75, top-aligned,
//   black outline 1) at (0.6, 0.7); announcement FIN_JUEGO_NEXT_UPDATE (30, 176,23,23, width
//   0.25, white outline 4) at (0.5, 0.4); the calendar page "finjuego/fecha.png" at (0.75, 0.4)
//   with "OCT" (Arial 30, white, at (0.5, 0.85) of the page) and "21" (Arial 90, black, at
//   (0.5, 0.4)); the main button "finjuego/boton_abajo.png" at (0.5, 0.15) labelled
//   OK_REDIRECT_ME_GOOGLE (30, white, box 0.8 of the button, shrink, black outline 3).
//
// irALogicMode: sets the store-review prompt's texts (title "Velmora Games ™", message
// FIN_JUEGO_RATE, rate button RATE_PREMIO_IR, no remind-later button, decline "Cancel"), shows it
// forced, and replaces the running scene by the Logic selector with a 0.5 s cross-fade. Nothing
// is credited.
//
// Decisions
// - The prompt is initialised (idempotent) before it is shown, so the forced prompt is displayed
//   even if the application has not prepared it.
// - The main button and the close area keep the default touch order of buttons (their place in
//   the scene graph), so they come before the screen's own listener.
// - The board's labels are sized by the board's unscaled size; the board's 0.9 scale applies to
//   all of it alike.
#pragma once

#include "engine/sprite.h"
#include "source/framework/boton.h"
#include "source/framework/layer_base.h"

class LayerFinJuego : public LayerBase {
public:
    static constexpr int TAG_DESBLOQUEADO = 12114;
    static constexpr int Z_ORDER = 400;
    static constexpr const char* SOUND_OPEN = "sounds/elixircomun/level_unlock.mp3";
    static constexpr const char* SOUND_CLOSE = "sounds/ui/popup_close.mp3";
    static constexpr const char* REVIEW_TITLE = "Velmora Games \u2122";

    /// A new autoreleased screen with nothing drawn yet, or null.
    static LayerFinJuego* create();
    /// Shows the screen, or returns the one already open; null without a running scene.
    static LayerFinJuego* mostrar();
    /// Removes the open screen (with cleanup); nothing when none is open.
    static void ocultar(engine::Node* sender = nullptr);
    /// create() and the contents; null when create() fails.
    static LayerFinJuego* initLayer();

    bool init() override;
    const char* typeName() const override { return "LayerFinJuego"; }

    /// The invisible close area: the closing sound, then ocultar.
    void close(engine::Node* sender);
    /// The main button: the forced review prompt, then the Logic selector.
    void irALogicMode(engine::Node* sender);

    Boton* getCloseButton() const { return botonClose_; }
    Boton* getMainButton() const { return botonMain_; }
    engine::Sprite* getBoard() const { return fondo_; }

    LayerFinJuego() = default;

protected:
    ~LayerFinJuego() override = default;
    void dibujarContent();

private:
    Boton* botonClose_ = nullptr;     // child of the screen
    Boton* botonMain_ = nullptr;      // child of the board
    engine::Sprite* fondo_ = nullptr;  // child of the screen
};
