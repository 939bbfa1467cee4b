// Animal: one passenger of Logic level 2 (the goat, the wolf or the lettuce), a sprite button
// standing on a bank or sitting in the boat.
//
// A tap (or the hint script, or the boat's arrival, through the same handler) asks the scene that
// holds the animal; the scene asks the rules and, when they allow it, has the animal jump: 0.5 s,
// one jump 0.1 x the window high, "sounds/jump_animal.mp3", shrinking to 0.9 on the way into the
// boat and growing back to 1 on the way out. The end of each jump goes back to the scene, which
// runs the win and loss check. The button itself plays no sound.
//
// Decisions
// - The animal reaches the scene it stands in through its parent, never through a process-wide
//   pointer: an animal removed by the hint's reset, or one still landing while its scene fades
//   out, can never act on another scene.
// - Each animal has a fixed spot on each bank, as fractions of the visible size, and always
//   returns to its own spot on whichever bank it lands.
#pragma once

#include <string>

#include "engine/types.h"
#include "source/framework/boton.h"
#include "source/puzzles/goat/river_model.h"

class GoatLettuceWolf;

class Animal : public Boton {
public:
    static constexpr float JUMP_SECONDS = 0.5f;
    static constexpr float JUMP_HEIGHT = 0.1f;  ///< of the window's height
    static constexpr float SCALE_ABOARD = 0.9f;
    static constexpr const char* SOUND_JUMP = "sounds/jump_animal.mp3";

    /// An animal at its left spot; null when the picture cannot be had. The spots are points.
    static Animal* create(goat::Pieza pieza, const engine::Vec2& izquierda, const engine::Vec2& derecha,
                          const std::string& image);
    const char* typeName() const override { return "Animal"; }

    /// The tap handler (the sender is ignored): the scene decides what the tap does.
    void click(engine::Node* sender);
    /// Jumps into the boat, to its seat (the rules have seated it already).
    void subir(const engine::Vec2& asiento);
    /// Jumps out of the boat, to its own spot on a bank (the rules have landed it already).
    void bajar(goat::Lugar orilla);
    /// The end of the jump into the boat.
    void finMove();
    /// The end of the jump onto a bank.
    void finUnmount();

    goat::Pieza getPieza() const { return pieza_; }
    /// "sheep", "wolf" or "lettuce".
    std::string getName() const { return goat::RiverModel::nombre(pieza_); }
    const engine::Vec2& getPosIzquierda() const { return posIzquierda_; }
    const engine::Vec2& getPosDerecha() const { return posDerecha_; }
    /// The animal's spot on a bank (its left spot for anything but the right bank).
    const engine::Vec2& spot(goat::Lugar orilla) const {
        return orilla == goat::Lugar::Derecha ? posDerecha_ : posIzquierda_;
    }

    Animal() = default;

protected:
    ~Animal() override = default;

private:
    GoatLettuceWolf* escena() const;
    void saltar(const engine::Vec2& destino, float escala, bool haciaBarca);

    goat::Pieza pieza_ = goat::Pieza::Cabra;
    engine::Vec2 posIzquierda_;
    engine::Vec2 posDerecha_;
};
