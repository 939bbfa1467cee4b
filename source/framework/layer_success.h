// LayerSuccess: the panel that closes a solved puzzle. A dark veil, a panel with a green ribbon
// ("level cleared"), what was won (stars for a Logic level, elixir flasks for an Elixir level),
// and the way on: retry and menu for a Logic level, retry and forward for an Elixir level.
//
// Tag TAG_SUCCESS (294061), z 7 on the running scene, veil 0,0,0,200 of the window size.
// Plays "sounds/ui/success1.mp3" when it enters the scene. It has no close button: it stays until
// the player leaves through a button (the scene change takes it away).
//
// Layout (W x H is the window size, taken at init)
// - Panel: 9-slice "ui/levels/panel.png", 0.7 W x 0.5 H at (0.5 W, 0.5 H), tag TAG_PANEL (10).
// - Ribbon "ui/levels/ribbon.png" tinted 32,180,81 on the panel at (0.5, 0.9) of its size; the
//   title LAYER_SUCCESS_LEVEL_CLEARED on it at (0.5, 0.67) of the ribbon, z 4, language font 40,
//   centred, black outline 2, the height following the text.
// - Buttons on the panel at 0.1 of its height, fixed touch priority -102, "sounds/ui/click1.mp3":
//   Logic: retry (0.33) and menu (0.66); Elixir: retry (0.33) and forward (0.66).
// - Stars (dibujarEstrellas): on the popup at (0.4 | 0.5 | 0.6 W, 0.55 H), tags 20, 21, 22, lit
//   for i < count, the middle one scaled 1.2.
// - Elixirs (dibujarElixires): "elixircomun/elixir_m_relieve.png" on the popup at
//   (0.4 | 0.5 | 0.6 W, 0.48 H), scaled 0.6, the left one turned 10 degrees clockwise and the right
//   one 10 degrees anticlockwise; count 1 fades the middle and right ones to opacity 100, count 2
//   the right one; any other count leaves all three opaque.
// - setTexto: a label (language font 25, 0.7 x panel width, centred, black outline 2) at the
//   panel's centre, z 4; the stars (tags 20 to 22) go to opacity 0, the flasks stay.
//
// Decisions
// - The veil registers no touch listener: the panel does not block the puzzle below; only its
//   buttons (priority -102) come before everything else. The puzzle is finished by then and
//   ignores further outcomes, so this is kept.
// - The opening puzzle is kept as a PuzzleHooks pointer (the puzzle scene base is one) and is
//   never called through: Reload asks PuzzleHooks::current() at the moment of the tap, so a
//   puzzle that has gone is never reached.
// - The title's box is the ribbon's width (the height follows the text), so a long translation
//   wraps on the ribbon instead of running past it.
// - Counts outside 0..3 for stars are clamped to that range (callers pass only those values; a
//   clamp costs nothing and reads nothing out of range).
// - A second setTexto replaces the first text (one label, never two on top of each other).
// - Next leads to the Elixir map through LevelSelectors with a 0.5 s cross-fade; when the map
//   cannot be built nothing happens.
#pragma once

#include <string>

#include "engine/label.h"
#include "engine/nine_slice.h"
#include "engine/sprite.h"
#include "source/framework/boton.h"
#include "source/framework/layer_base.h"
#include "source/framework/puzzle_hooks.h"

class LayerSuccess : public LayerBase {
public:
    static constexpr int TAG_SUCCESS = 294061;
    static constexpr int Z_ORDER = 7;
    static constexpr int TAG_PANEL = 10;
    static constexpr int TAG_STAR_LEFT = 20;
    static constexpr int TAG_STAR_MIDDLE = 21;
    static constexpr int TAG_STAR_RIGHT = 22;
    /// The smaller row of stars under a success text, on the panel: 30, 31, 32.
    static constexpr int TAG_SMALL_STAR = 30;
    static constexpr int BUTTON_PRIORITY = -102;
    static constexpr const char* SOUND_OPEN = "sounds/ui/success1.mp3";
    static constexpr const char* SOUND_CLICK = "sounds/ui/click1.mp3";

    /// A new autoreleased panel with nothing drawn yet, or null.
    static LayerSuccess* create();
    /// Shows the panel for a puzzle, the count won (stars 0..3 for LOGICA, elixirs awarded for
    /// ELIXIR) and the level kind; returns the open one when there is one, null without a scene.
    static LayerSuccess* mostrar(PuzzleHooks* escena, int cantidad, TipoNivel tipo);
    /// create(), the kind, the contents; null when create() fails.
    static LayerSuccess* initLayer(PuzzleHooks* escena, int cantidad, TipoNivel tipo);

    bool init() override;
    const char* typeName() const override { return "LayerSuccess"; }
    void onEnter() override;

    /// Replaces the stars by a text in the middle of the panel.
    void setTexto(std::string texto);
    /// Forward button: a 0.5 s cross-fade to the Elixir map.
    virtual void Next(engine::Node* sender);

    engine::NineSliceSprite* getPanel() const { return panel_; }
    Boton* getForwardButton() const { return botonNext_; }
    Boton* getMenuButton() const { return botonMenu_; }
    Boton* getRetryButton() const { return botonReload_; }
    PuzzleHooks* getEscena() const { return escena_; }
    /// The label made by setTexto, or null.
    engine::Label* getTextoLabel() const { return textoLabel_; }

    LayerSuccess() = default;

protected:
    ~LayerSuccess() override = default;
    void dibujarContent(int cantidad);
    void dibujarEstrellas(int estrellas);
    void dibujarElixires(int elixires);
    Boton* boton(void (LayerSuccess::*action)(engine::Node*), const char* image, float x);

private:
    float winWidth_ = 0.f;
    float winHeight_ = 0.f;
    engine::NineSliceSprite* panel_ = nullptr;  // child of the popup
    Boton* botonNext_ = nullptr;                // children of the panel (null once removed)
    Boton* botonMenu_ = nullptr;
    Boton* botonReload_ = nullptr;
    PuzzleHooks* escena_ = nullptr;  // stored only, never called through
    engine::Label* textoLabel_ = nullptr;
};
