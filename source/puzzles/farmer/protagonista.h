// Protagonista: one of the eight characters of Logic level 11 (the farmer, his dog, the boy, the
// girl, two beavers, two ducks), a crossing piece standing on a bank or riding in the boat.
//
// Where it is, its seat and whether it moves are the model's; the character is its picture, its
// number, its two spots and its drawing order on the banks (`zOrden`, which also gives its touch
// priority, 100 - zOrden). It answers touches on the figure, not on its picture's empty corners. Its tap goes to the scene through the Binding it was made with.
//
// The scene has it jump (0.5 s, one jump 0.1 x the window high, "sounds/hardbridge/jump.mp3"):
// into a seat of the boat, where the scene then moves it into the boat so it travels with it, or
// out of the boat to its own spot on the bank of arrival.
#pragma once

#include <string>

#include "engine/types.h"
#include "source/puzzles/crossing/crossing_pieces.h"
#include "source/puzzles/farmer/farmer_rules.h"

class Protagonista : public CrossingPiece {
public:
    static constexpr const char* SOUND_JUMP = "sounds/hardbridge/jump.mp3";

    /// A character at its left spot; null when the picture cannot be had. The spots are points.
    static Protagonista* create(const Boton::Binding& onTap, farmer::TipoProtagonista tipo, const engine::Vec2& izquierda,
                                const engine::Vec2& derecha, const std::string& image, int zOrden);

    const char* typeName() const override { return "Protagonista"; }

    farmer::TipoProtagonista getTipoProtagonista() const { return static_cast<farmer::TipoProtagonista>(getPieceId()); }

    /// On the figure only (its box in farmer_layout), and aboard only above the boat's front,
    /// where the figure shows: a tap on the hull or on a neighbour is not this character's.
    bool containsTouchLocation(engine::Touch* touch) override;

    Protagonista() = default;

protected:
    ~Protagonista() override = default;
};
