// LevelButton: one cell of the Elixir map: a wooden plank with the level's number and either the
// icon of its quiz kind (a padlock while locked) or the one to three elixirs it paid once solved.
//
// Touch rules: the press / drag / release cycle of every button (PressableSprite, shared with
// Boton), with these choices of its own:
// - The listener does not swallow: the scroll view under the cell sees the same finger, so a
//   drag that starts on a cell still scrolls the map.
// - A tap (after the sound, if set): Variables::LEVELS_ELIXIR_CLICKADO = the cell's id, then
//   (unless noActionLaunch) the callback on the target given at creation, the map layer, and
//   only while the cell is on stage.
//
// Decisions
// - The target is the map layer passed in at creation and type-checked like Boton's: a cell
//   never goes looking for "the running scene's first child", which during a transition, or
//   with a popup added first, is some other node.
// - The cell untints before the callback runs: the callback may replace the scene, and nothing
//   of the cell is written after it.
// - The star burst of a new result is drawn next to the cell, one z above it, so that the
//   cells built after it do not cover it.
// - Textures come from the map's sprite batches (LevelButtonArt::textura, which the Elixir map
//   supplies), so every plank and icon of one picture shares one texture. A cell knows its map
//   only through that: it includes no map header.
#pragma once

#include "engine/texture.h"
#include "source/framework/pressable_sprite.h"

/// What a cell draws with: the textures of its map's sprite batches. The map that implements it
/// is also the node a new result's star burst goes on.
class LevelButtonArt {
public:
    /// The eight pictures whose textures the cells and icons share.
    enum Lote {
        LOTE_MADERA,
        LOTE_CEREBRO,
        LOTE_FRESA,
        LOTE_ENERGIA,
        LOTE_LOCKED,
        LOTE_INSIDE_WOOD,
        LOTE_HOLE,
        LOTE_SMALL,
        NUM_LOTES
    };
    /// The star burst of a newly won cell: above the scroll view, the panel and the top plank.
    static constexpr int Z_ESTRELLAS = 6;
    static constexpr const char* SOUND_CLEAR = "sounds/elixircomun/level_clear.mp3";

    /// The texture of one of the batches (null before they exist).
    virtual engine::Texture* textura(Lote lote) const = 0;

protected:
    LevelButtonArt() = default;
    ~LevelButtonArt() = default;
};

class LevelButton : public PressableSprite {
public:
    static constexpr int TAG_ICONO = 666;  ///< the kind icon or the padlock
    static constexpr int TAG_SLOT_IZQUIERDO = 555;
    static constexpr int TAG_SLOT_CENTRO = 556;
    static constexpr int TAG_SLOT_DERECHO = 557;
    static constexpr int TAG_HUECO = 558;  ///< the empty holes put under the slots while they fade in
    static constexpr int TAG_NUMERO = 559;
    static constexpr int TAG_ESTRELLAS = 560;  ///< the star burst of a new result, on the map

    /// A cell of the plank texture for level `id` of quiz kind `tipo`, calling target->callback;
    /// null without a texture.
    template <class T, class M>
    static LevelButton* createLevelButtonWithTexture(T* target, void (M::*callback)(engine::Node*),
                                                     engine::Texture* texture, int tipo, int id) {
        return make(Binding{target, asHandler<T>(callback), checkFor<T>()}, texture, tipo, id);
    }

    const char* typeName() const override { return "LevelButton"; }

    /// An unsolved cell's icon: the padlock when locked, else the kind's icon, pulsing.
    void pintarTipo(LevelButtonArt* mapa, bool superado, bool locked, int tipo);
    /// A solved cell's three slots: the first `elixires` hold a won elixir, the others a hole.
    void pintarElixiresGanados(LevelButtonArt* mapa, int elixires);
    /// A result just won: sound, star burst, the icon goes and the won slots fade in one by one.
    void animarElixirRecienSuperado(LevelButtonArt* mapa, int elixires);

    int getTipo() const { return tipo_; }
    int getId() const { return id_; }

    LevelButton() = default;

protected:
    ~LevelButton() override;

    /// The cell's id for the map, then the callback while on stage.
    void whenTapped() override;

private:
    static LevelButton* make(const Binding& binding, engine::Texture* texture, int tipo, int id);
    void quitarSlots();

    int tipo_ = 0;
    int id_ = 0;
};
