// Animal: one passenger of Logic level 2 (the goat, the wolf or the lettuce), a piece standing on
// a bank or sitting in the boat.
//
// Where it is and whether it moves are the model's; the animal is its picture, its number and
// its two spots. Its tap goes to the scene through the Binding it was made with. The scene, once
// the rules allow a move, has it jump: 0.5 s, one jump 0.1 x the window high,
// "sounds/jump_animal.mp3", shrinking to 0.9 on the way into the boat and growing back to 1 on
// the way out, then runs what it was handed for the end of the jump. The button plays no sound.
//
// Each animal has a fixed spot on each bank and always returns to its own spot on whichever bank
// it lands.
#pragma once

#include <functional>
#include <string>

#include "engine/types.h"
#include "source/framework/puzzle_piece.h"
#include "source/puzzles/goat/river_model.h"

class Animal : public PuzzlePiece {
public:
    static constexpr float JUMP_SECONDS = 0.5f;
    static constexpr float SCALE_ABOARD = 0.9f;
    static constexpr const char* SOUND_JUMP = "sounds/jump_animal.mp3";

    /// An animal at its left spot; null when the picture cannot be had. The spots are points.
    static Animal* create(const Boton::Binding& onTap, goat::Piece piece, const engine::Vec2& izquierda,
                          const engine::Vec2& derecha, const std::string& image);

    const char* typeName() const override { return "Animal"; }

    /// Jumps into the boat, to its seat (the rules have seated it already).
    void subir(const engine::Vec2& asiento, std::function<void()> done);
    /// Jumps out of the boat, to its own spot on a bank (the rules have landed it already).
    void bajar(goat::Place bank, std::function<void()> done);

    goat::Piece getPiece() const { return static_cast<goat::Piece>(getPieceId()); }
    /// "sheep", "wolf" or "lettuce".
    std::string getName() const { return goat::RiverModel::name(getPiece()); }
    const engine::Vec2& getPosIzquierda() const { return posIzquierda; }
    const engine::Vec2& getPosDerecha() const { return posDerecha; }
    /// The animal's spot on a bank (its left spot for anything but the right bank).
    const engine::Vec2& spot(goat::Place bank) const {
        return bank == goat::Place::Right ? posDerecha : posIzquierda;
    }

    Animal() = default;

protected:
    ~Animal() override = default;

private:
    void jump(const engine::Vec2& to, float scale, std::function<void()> done);

    engine::Vec2 posIzquierda;
    engine::Vec2 posDerecha;
};
