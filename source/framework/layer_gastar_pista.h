// LayerGastarPista: "spend a hint?". A panel on a grey veil with the question, a close button
// (no) at the lower edge's left quarter and a confirm button (yes) at its right quarter. It
// blocks the scene below while it is open (see layer_base.h for the popup pattern).
//
// Tag TAG_GASTAR_PISTA (8252), z 10 on the running scene, backdrop 100,100,100,180. No sounds of
// its own (the hint sound belongs to the puzzle's hint start).
//
// The question of a Logic level tells that its solution can be watched again for free; a quiz's
// (whose hints are never owned) only asks.
//
// Buttons: confirm calls the current puzzle's HintCallback(true), then ocultar; close calls
// HintCallback(false), then ocultar. The puzzle is asked at the tap (PuzzleHooks::current());
// with none the popup still closes.
//
// The hint economy lives here too, so the puzzle base and the popups share one rule:
// - pedirPista(n): what the hint button of scene n does. A level whose hint is owned replays it
//   for free (HintCallback(true) at once, no popup); otherwise, with at least one hint left, this
//   popup asks; with none, nothing happens.
// - cobrarPista(n): what HintCallback(true) pays. An owned level pays nothing; otherwise one hint
//   is spent through LogicSQLHelper::gastarPista, which also marks the level owned. The quiz
//   kinds 15 to 17 are never owned, so they pay on every hint.
//
// Decisions
// - cobrarPista never takes the counter below zero: with no hint left it spends nothing and says
//   so (SinPistas), and the caller decides what to do (the base shows no hint). The popup only
//   opens with a hint in hand, but the counter can change while it is open (a second popup on
//   another path, a gift arriving), and a negative counter would be corrupted progress.
// - The question is looked up with the key itself as the fallback, so a missing text shows the
//   key rather than nothing.
#pragma once

#include "engine/label.h"
#include "engine/sprite.h"
#include "source/framework/boton.h"
#include "source/framework/layer_base.h"

class LayerGastarPista : public LayerBase {
public:
    static constexpr int TAG_GASTAR_PISTA = 8252;
    static constexpr int Z_ORDER = 10;
    static constexpr const char* TEXT_KEY = "LAYERGANARPISTA_DESEAS_GASTAR";
    /// The question in a quiz, whose hints are paid every time: no word of a free replay.
    static constexpr const char* TEXT_KEY_QUIZ = "LAYERGANARPISTA_DESEAS_GASTAR_QUIZ";

    /// What pedirPista did.
    enum class Pedido {
        Gratis,     ///< the level's hint is owned: HintCallback(true) was called at once
        Preguntado, ///< the spend popup is open (or was already)
        SinPistas,  ///< no hint left: nothing happened
    };
    /// What cobrarPista did.
    enum class Cobro {
        Gratis,     ///< owned: nothing spent
        Pagada,     ///< one hint spent, the level now owned (15..17 stay unowned)
        SinPistas,  ///< not owned and no hint left: nothing spent
    };

    /// A new autoreleased popup with nothing drawn yet, or null.
    static LayerGastarPista* create();
    /// Shows the popup, or returns the one already open; null without a running scene.
    static LayerGastarPista* mostrar();
    /// Closes the open popup, silently; nothing when none is open.
    static void ocultar(engine::Node* sender = nullptr);

    /// The hint button's rule for scene n (see the header comment).
    static Pedido pedirPista(int scene);
    /// The payment for an accepted hint on scene n (see the header comment).
    static Cobro cobrarPista(int scene);

    bool init() override;
    const char* typeName() const override { return "LayerGastarPista"; }
    /// create(), the contents; null when create() fails.
    static LayerGastarPista* initLayer();
    /// The close button's action: HintCallback(false), then ocultar.
    void close(engine::Node* sender);
    /// The confirm button's action: HintCallback(true), then ocultar.
    void ok(engine::Node* sender);

    engine::Sprite* getCanvas() const { return canvas_; }
    engine::Label* getLabel() const { return label_; }
    Boton* getCloseButton() const { return botonClose_; }
    Boton* getOkButton() const { return botonOk_; }
    /// Kept for callers; nothing reads it.
    void setNoOcultable() { ocultable_ = false; }
    bool isOcultable() const { return ocultable_; }

    LayerGastarPista() = default;

protected:
    ~LayerGastarPista() override = default;
    void dibujarContent();

private:
    engine::Sprite* canvas_ = nullptr;  // child of the popup
    engine::Label* label_ = nullptr;    // children of the canvas
    Boton* botonClose_ = nullptr;
    Boton* botonOk_ = nullptr;
    bool ocultable_ = true;
};
