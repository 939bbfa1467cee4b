// NivelItem: one cell of the Logic selector's map: the level's picture and number, the stars of
// its first success and, until it is solved, the elixirs it requires ("x" and the number while
// too few are owned, a check mark once enough are). A cell that cannot be played yet is dark and
// wobbles when tapped; every tap stores the level in Variables::LEVELS_NIVEL_CLICKADO before the
// callback runs.
//
// The callback's target is the selector layer itself (the cell is a child of the map picture,
// which is a plain sprite and has no such member).
#pragma once
#include <string>

#include "engine/types.h"
#include "source/app/variables.h"
#include "source/framework/boton.h"

class NivelItem : public Boton {
public:
    static constexpr int NUM_NIVELES = 14;
    static constexpr int TAG_ELIXIR_ICON = 40;
    static constexpr int TAG_STAR_LEFT = 41;
    static constexpr int TAG_STAR_CENTRE = 42;
    static constexpr int TAG_STAR_RIGHT = 43;
    static constexpr int TAG_NUMERO = 44;
    static constexpr int TAG_REQUISITO = 45;  ///< the "x" label or the check mark, on the icon

    /// A cell for Logic level `nivel` (1..14) calling target->callback; null when the level is
    /// outside 1..14 or its picture cannot be had.
    template <class T, class M>
    static NivelItem* create(T* target, void (M::*callback)(engine::Node*), int nivel, TipoNivel tipo) {
        if (nivel < 1 || nivel > NUM_NIVELES) return nullptr;
        auto* item = new NivelItem();
        item->nivel = nivel;
        item->tipo = tipo;
        if (!item->initBoton(target, callback, getImagenNivel(nivel)) || !item->initNivelItem()) {
            item->release();
            return nullptr;
        }
        item->autorelease();
        return item;
    }

    const char* typeName() const override { return "NivelItem"; }

    int getNivel() const { return nivel; }
    TipoNivel getTipo() const { return tipo; }
    bool isJugable() const { return jugable; }
    bool isLocked(int n) const {
        (void)n;
        return true;
    }

    /// The cell tables, by level 1..14.
    static std::string getImagenNivel(int n);
    static float getHeightPositionTexto(int n);
    /// The cell's centre as fractions of the map's width and height.
    static engine::Vec2 getPositionNivel(int n);
    static int getElixiresRequeridos(int n);

    /// Adds the stars earned (0..3) by the star table.
    void drawStars(int stars);
    /// The elixir icon with "x"+requirement or a check mark (unsolved levels only).
    void dibujarElixiresRequeridos();
    bool initNivelItem();

    void activo() override;
    void inactivo() override;
    void onTouchEnded(engine::Touch* touch) override;

    NivelItem() = default;

protected:
    ~NivelItem() override = default;

private:
    int nivel = 0;
    TipoNivel tipo = LOGICA;
    bool jugable = false;
};
