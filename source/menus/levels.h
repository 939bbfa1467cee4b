// Levels: the Logic-mode level selector: the map of the fourteen levels in a sliding layer, the
// elixir counter, the daily bonus, and the level-number-to-scene table (GoToScene).
//
// Decisions
// - The cells call onClickNivel on this layer (they are children of the map picture, which is a
//   plain sprite).
// - The first scroll puts the newest playable cell at mid-height, kept inside the layer's limits
//   so the map never shows past its ends (cell 1 sits as high as the map's bottom allows).
// - When the exit transition starts the selector's timers stop, so the delayed daily bonus never
//   opens on the way out.
#pragma once
#include "engine/scene.h"
#include "engine/sprite.h"
#include "source/framework/boton.h"
#include "source/framework/sliding_layer.h"
#include "source/menus/layer_daily_bonus.h"
#include "source/menus/levels_base.h"
#include "source/menus/nivel_item.h"

class Levels : public LevelsBase, public ILayerDailyBonus {
public:
    static constexpr float DAILY_BONUS_DELAY = 0.7f;

    /// A new scene holding one Levels.
    static engine::Scene* createScene();
    static Levels* create();
    bool init() override;
    const char* typeName() const override { return "Levels"; }

    /// Every cell's callback; the level is Variables::LEVELS_NIVEL_CLICKADO.
    void onClickNivel(engine::Node* sender);
    /// Opens the scene of Logic level n (0.5 s cross-fade); true.
    static bool GoToScene(int n);
    /// The class name of Logic level n's puzzle ("TwoFrogs", ...), from the level table; ""
    /// outside 1..14.
    static const char* nombreEscena(int n);
    /// A new scene for Logic level n's puzzle, built from its level-table row; null outside 1..14.
    static engine::Scene* escenaNivel(int n);
    /// Builds the fourteen cells.
    void pintarNiveles();
    /// Where the map first stands, the elixir counter keeps to its row but moves left of any
    /// cell whose number or requirement it would cover (narrow screens put level 3 there).
    void apartarContador();
    /// Shows the daily bonus with this selector as its listener.
    void mostrarDailyPremios(float dt);

    /// The daily bonus's listener operations.
    void onSumarElixir(int n) override;
    void onSumarHint(int n) override;

    void Back(engine::Node* sender) override;
    void onKeyReleased(engine::KeyCode key) override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

    engine::Sprite* getMapa() const { return mapa; }
    SlidingLayer* getCapaDeslizante() const { return capaDeslizante; }
    NivelItem* getNivelItem(int n) const;
    /// The level the last onClickNivel handled on this selector (0: none yet).
    int getUltimoNivelPulsado() const { return ultimoNivelPulsado; }

    Levels() = default;

protected:
    ~Levels() override = default;

private:
    engine::Size visibleSize;
    engine::Sprite* mapa = nullptr;
    SlidingLayer* capaDeslizante = nullptr;
    Boton* botonBack = nullptr;
    int ultimoNivelPulsado = 0;
    bool saliendo = false;
};

/// Makes the Logic selector the scene that LayerBase::Menu and the puzzles lead back to.
void installLogicSelector();
