// Frog: one frog of Logic level 7, a piece standing on a stone of the bent pond.
//
// The frog is a picture and a name (the stone it started on, its number in FrogsModel); where it
// stands and whether it is in the air are the model's. Its tap goes to the scene through the
// Binding it was made with. The scene, once the rules allow a move, has it jump: 0.5 s, one jump
// 0.1 x the window high, the splash at take-off. The button itself plays the tap sound.
//
// Decisions
// - The pictures face left, which is the way both colours start out; a frog that rounds the bend
//   is turned (girar) and stays turned.
// - A frog taking off is drawn in front of the others, and lands at its new row's depth.
#pragma once

#include <functional>
#include <string>

#include "engine/types.h"
#include "source/framework/puzzle_piece.h"

class Frog : public PuzzlePiece {
public:
    static constexpr const char* SOUND_TAP = "sounds/fivefrogs/jump_water.mp3";
    static constexpr const char* SOUND_SPLASH = "sounds/fivefrogs/water_noise.mp3";
    static constexpr float JUMP_SECONDS = 0.5f;

    /// A frog on a stone (0..8), named by that stone for its whole life. Null when the picture
    /// cannot be had.
    static Frog* create(const Boton::Binding& onTap, const std::string& image, bool verde, int piedra);

    const char* typeName() const override { return "Frog"; }

    /// Jumps to a stone (the rules have moved the frog there already); `landed` runs at the end.
    void saltarA(int stone, std::function<void()> landed);
    /// Turns the frog to face back along the path.
    void girar() { setScaleX(-1.f); }

    /// Where stone n lies on the screen; (0, 0) outside 0..8.
    static engine::Vec2 posicionPiedra(int stone);

    bool esverde() const { return verde; }

    Frog() = default;

protected:
    ~Frog() override = default;

private:
    bool verde = false;
};
