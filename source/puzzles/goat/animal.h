// Animal: one passenger of Logic level 2 (the goat, the wolf or the lettuce), a crossing piece
// standing on a bank or sitting in the boat.
//
// Where it is and whether it moves are the model's; the animal is its picture, its number, its
// two spots and its drawing order ashore. The scene has it jump: 0.5 s, one jump 0.1 x the
// window high, "sounds/jump_animal.mp3", shrinking to 0.9 on the way into the boat and growing
// back to 1 on the way out. The button plays no sound.
//
// Each animal has a fixed spot on each bank and always returns to its own spot on whichever bank
// it lands.
#pragma once

#include <string>

#include "engine/types.h"
#include "source/puzzles/crossing/crossing_pieces.h"
#include "source/puzzles/goat/goat_rules.h"

class Animal : public CrossingPiece {
public:
    static constexpr float SCALE_ABOARD = 0.9f;
    static constexpr const char* SOUND_JUMP = "sounds/jump_animal.mp3";

    /// An animal at its left spot; null when the picture cannot be had. The spots are points.
    static Animal* create(const Boton::Binding& onTap, goat::Piece piece, const engine::Vec2& izquierda,
                          const engine::Vec2& derecha, const std::string& image);

    const char* typeName() const override { return "Animal"; }

    goat::Piece getPiece() const { return static_cast<goat::Piece>(getPieceId()); }
    /// "sheep", "wolf" or "lettuce".
    std::string getName() const { return goat::name(getPieceId()); }

    Animal() = default;

protected:
    ~Animal() override = default;
};
