// LayerGameOver: the panel that closes a lost attempt. A grey veil that blocks the puzzle, a
// pink-tinted panel with a red ribbon ("GAME OVER"), the reason, and the ways on: menu, hint
// and retry on a Logic level; menu and retry on an Elixir level.
//
// It is not shown by a mostrar of its own: the puzzle scene base creates it with initLayer and
// adds it to the puzzle layer itself (at z 40). Plays "sounds/ui/gameover1.mp3" when it enters
// the scene.
//
// Layout (W x H is the visible size, also the content rect)
// - Veil 100,100,100,180 with the popup listener (claims every touch below the buttons).
// - Panel: 9-slice "ui/levels/panel.png", 0.7 W x 0.5 H at (0.5 W, 0.5 H), tag TAG_PANEL (100),
//   tinted 255,220,220.
// - Ribbon "ui/levels/ribbon_red.png" on the panel at (0.5, 0.9) of its size, tag TAG_RIBBON (101);
//   on it at (0.5, 0.67) of the ribbon, z 4, the title GAMEOVER (fallback "GAME OVER"), language
//   font 40, white, in a box of the ribbon's size, centred, black outline 2.
// - Reason label on the panel, tag TAG_REASON (333), z 4: language font 20, white, box 0.8 x 0.7
//   of the panel, at (0.5, 0.51) of it, centred, black outline 2; it starts with the title's text
//   and setGameOverText replaces it.
// - Buttons (setBotones) on the panel at 0.22 of its height, fixed touch priority -102,
//   "sounds/ui/click1.mp3": Logic: menu "ui/levels/menu.png" 0.25, hint "ui/hint.png" 0.5, retry
//   "ui/reload.png" 0.75; Elixir: menu 0.33, retry 0.66, no hint. A Logic level that takes moves
//   back (PuzzleHooks::hasUndo) gets menu 0.2, hint 0.4, undo "ui/undo_panel.png" 0.6, retry 0.8.
// - setMinVersion (the faded look): panel and ribbon at opacity 50, the veil at opacity 100.
//
// Decisions
// - initLayer with an empty reason keeps the title's text on the reason label (the puzzles that
//   set no reason show "GAME OVER" twice, large on the ribbon and small on the panel, as before).
// - Hint removes the panel first (close, with cleanup) and then asks PuzzleHooks::current() to
//   start its hint flow; with no current puzzle it only closes. Nothing of the panel is touched
//   after it has been removed (the pressed button keeps itself and the panel alive across the
//   call, see boton.h).
// - close removes the panel from whatever holds it (the puzzle layer) and plays nothing.
#pragma once

#include <string>

#include "engine/label.h"
#include "engine/nine_slice.h"
#include "engine/sprite.h"
#include "source/framework/boton.h"
#include "source/framework/layer_base.h"

class LayerGameOver : public LayerBase {
public:
    static constexpr int TAG_PANEL = 100;
    static constexpr int TAG_RIBBON = 101;
    static constexpr int TAG_REASON = 333;
    static constexpr int BUTTON_PRIORITY = -102;
    /// The reason's type size: read at a glance over the dimmed puzzle (a long reason shrinks).
    static constexpr float REASON_SIZE = 30.f;
    static constexpr const char* SOUND_OPEN = "sounds/ui/gameover1.mp3";
    static constexpr const char* SOUND_CLICK = "sounds/ui/click1.mp3";
    static constexpr const char* IMAGE_UNDO = "ui/undo_panel.png";

    /// A new autoreleased panel (veil, panel, ribbon, title and reason label), or null.
    static LayerGameOver* create();
    /// create(), the reason, the faded look when asked, the buttons for the level kind; not
    /// attached to anything. Null when create() fails.
    static LayerGameOver* initLayer(std::string texto, bool minVersion, TipoNivel tipo);

    bool init() override;
    const char* typeName() const override { return "LayerGameOver"; }
    void onEnter() override;

    /// Sets the string of the reason label.
    void setGameOverText(std::string texto);
    /// The faded look: panel and ribbon at opacity 50, the veil at 100.
    void setMinVersion();
    /// Creates and places the buttons for the level kind.
    void setBotones();
    /// Removes the panel from its parent (with cleanup).
    void close(engine::Node* sender);
    /// Hint button: close, then the current puzzle's Hint.
    virtual void Hint(engine::Node* sender);
    /// Undo button: close, then the current puzzle's Undo (back to before the losing move).
    virtual void Undo(engine::Node* sender);

    const std::string& getTexto() const { return texto_; }
    engine::NineSliceSprite* getPanel() const { return panel_; }
    engine::Sprite* getRibbon() const { return ribbon_; }
    engine::Label* getReasonLabel() const { return reason_; }
    Boton* getMenuButton() const { return botonMenu_; }
    Boton* getHintButton() const { return botonHint_; }
    Boton* getRetryButton() const { return botonReload_; }
    Boton* getUndoButton() const { return botonUndo_; }

    LayerGameOver() = default;

protected:
    ~LayerGameOver() override = default;
    Boton* boton(void (LayerGameOver::*action)(engine::Node*), const char* image, float x);

private:
    /// Fits the reason's box between the buttons' tops and the ribbon's bottom edge.
    void encajarRazon();
    std::string texto_;
    engine::NineSliceSprite* panel_ = nullptr;  // child of the popup
    engine::Sprite* ribbon_ = nullptr;          // child of the panel
    engine::Label* reason_ = nullptr;           // child of the panel
    Boton* botonMenu_ = nullptr;                // children of the panel, made by setBotones
    Boton* botonHint_ = nullptr;
    Boton* botonReload_ = nullptr;
    Boton* botonUndo_ = nullptr;
};
