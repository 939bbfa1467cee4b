// Protagonista: one of the eight characters of Logic level 11 (the farmer, his dog, the boy, the
// girl, two beavers, two ducks), a piece standing on a bank or riding in the boat.
//
// Where it is, its seat and whether it moves are the model's; the character is its picture, its
// number, its two spots and its drawing order on the banks (`zOrden`, which also gives its touch
// priority, 100 - zOrden). Its tap goes to the scene through the Binding it was made with.
//
// The scene has it jump (0.5 s, one jump 0.1 x the window high, "sounds/hardbridge/jump.mp3"):
// into a seat of the boat, where the scene then moves it into the boat so it travels with it, or
// out of the boat to its own spot on the bank of arrival.
#pragma once

#include <functional>
#include <string>

#include "engine/types.h"
#include "source/framework/puzzle_piece.h"
#include "source/puzzles/farmer/farmer_model.h"

class Protagonista : public PuzzlePiece {
public:
    static constexpr float JUMP_SECONDS = 0.5f;
    static constexpr const char* SOUND_JUMP = "sounds/hardbridge/jump.mp3";
    static constexpr int TAG_JUMP = 1101;

    /// A character at its left spot; null when the picture cannot be had. The spots are points.
    static Protagonista* create(const Boton::Binding& onTap, farmer::TipoProtagonista tipo, const engine::Vec2& izquierda,
                                const engine::Vec2& derecha, const std::string& image, int zOrden);

    const char* typeName() const override { return "Protagonista"; }

    farmer::TipoProtagonista getTipoProtagonista() const { return static_cast<farmer::TipoProtagonista>(getPieceId()); }
    const engine::Vec2& spot(farmer::Lugar bank) const {
        return bank == farmer::Lugar::Derecha ? posDerecha : posIzquierda;
    }
    int getZOrden() const { return zOrden; }

    /// Jumps to a point of its parent's space, then runs `done`, with the hop sound.
    void jumpTo(const engine::Vec2& to, std::function<void()> done);

    Protagonista() = default;

protected:
    ~Protagonista() override = default;

private:
    engine::Vec2 posIzquierda;
    engine::Vec2 posDerecha;
    int zOrden = 0;
};
