// LayerDailyBonus: the daily prize ladder shown by the Logic selector. Seven rungs (2, 8, 10, 16,
// 20 and 30 elixirs, then one hint); a new rung becomes due more than an hour after the last
// collection, one rung per visit however long the player stayed away. The first press of any
// day button or of the collect button collects the current rung (whichever day was tapped); the
// next press closes the popup. The amount is credited through the receiver.
//
// Tag TAG_DESBLOQUEADO (11319), z 400 on the running scene. Day buttons carry 5000 + index.
//
// Decisions
// - Whether a prize is due is decided before anything is built: with no prize due, mostrar
//   builds nothing, plays nothing and returns null.
// - After the seventh rung the ladder restarts at day 1; a stored index outside 0..6 (a broken
//   store) restarts it too, so the rung offered is always one of the seven.
// - Times are compared in 64 bits; the store keeps whole seconds as it always has.
#pragma once

#include "engine/label.h"
#include "engine/sprite.h"
#include "source/framework/boton.h"
#include "source/framework/layer_base.h"

/// What the daily bonus credits; both do nothing by default.
class ILayerDailyBonus {
public:
    virtual ~ILayerDailyBonus() = default;
    virtual void onSumarElixir(int amount) { (void)amount; }
    virtual void onSumarHint(int amount) { (void)amount; }
};

class LayerDailyBonus : public LayerBase {
public:
    static constexpr int TAG_DESBLOQUEADO = 11319;
    static constexpr int Z_ORDER = 400;
    static constexpr int TAG_DAY_BASE = 5000;
    static constexpr int DAYS = 7;
    /// The board's scale and the height of its centre (a fraction of the visible height).
    static constexpr float BOARD_SCALE = 0.9f;
    static constexpr float BOARD_HEIGHT = 0.52f;
    /// Where the close button's centre sits on the board picture, in fractions of its size: on
    /// the board's right side just under the title ribbon, so that it covers neither the
    /// elixir counter nor the map's signs around the board's corner at any window shape.
    static constexpr float CLOSE_X = 0.95f;
    static constexpr float CLOSE_Y = 0.64f;
    /// A rung is due this many seconds after the last collection (strictly more).
    static constexpr long long SECONDS_BETWEEN_PRIZES = 3600;
    static constexpr const char* SOUND_OPEN = "sounds/revelation.wav";
    static constexpr const char* SOUND_COLLECT = "sounds/ui/conseguir_item.mp3";
    static constexpr const char* SOUND_CLOSE = "sounds/ui/popup_close.mp3";

    static LayerDailyBonus* create();
    /// Shows the bonus when a prize is due (or returns the open one); null when none is due or
    /// there is no running scene.
    static LayerDailyBonus* mostrar(ILayerDailyBonus* receiver);
    /// Closes the open bonus; nothing when none is open.
    static void ocultar(engine::Node* sender = nullptr);

    bool init() override;
    const char* typeName() const override { return "LayerDailyBonus"; }

    /// Decides the rung offered now; false when no prize is due.
    bool calcularPremio();
    /// Action of every day button and of the collect button.
    void Collect(engine::Node* sender);
    /// The close button.
    void close(engine::Node* sender);

    void setReceiver(ILayerDailyBonus* receiver) { receiver_ = receiver; }
    int getIndicePremio() const { return indicePremio_; }
    bool isCollected() const { return collected_; }
    Boton* getCloseButton() const { return closeButton_; }
    engine::Sprite* getBackground() const { return background_; }
    engine::Label* getCollectLabel() const { return collectLabel_; }
    Boton* getCollectButton() const { return collectButton_; }
    /// The button of day index i (0..6), or null.
    Boton* getDayButton(int index) const;

    /// The elixirs of rung index (0 for the hint rung and anything out of range).
    static int elixiresDelPremio(int index);
    /// The amount text of rung index ("+2" ... "+1"; "" out of range).
    static const char* textoDelPremio(int index);

    LayerDailyBonus() = default;

protected:
    ~LayerDailyBonus() override = default;
    void dibujarContent();
    /// The prize picture of a rung: reached (index at most the current one) or not yet.
    engine::Sprite* getSprite(int index);
    void rellenarBoton(Boton* boton, int index);
    void addTick(Boton* boton);

private:
    Boton* closeButton_ = nullptr;
    int indicePremio_ = 0;
    engine::Sprite* background_ = nullptr;
    engine::Label* collectLabel_ = nullptr;
    bool collected_ = false;
    ILayerDailyBonus* receiver_ = nullptr;
    Boton* collectButton_ = nullptr;
};
