// Frogtwo: one frog of Logic level 1, a piece standing on a stone of the pond.
//
// The frog is a picture and a name (the stone it started on, its number in FrogsModel); where it
// stands and whether it is in the air are the model's. Its tap goes to the scene through the
// Binding it was made with. The scene, once the rules allow a move, has it jump: 0.5 s, one
// jump 0.15 x the window high (clearing a frog it jumps over), the splash at take-off. The button itself plays the tap sound.
//
// Decisions
// - A green frog is mirrored (x scale -1): the pictures face left, and green frogs move right.
// - A frog taking off is drawn in front of the others, so it jumps over a frog, not behind it.
#pragma once

#include <functional>
#include <string>

#include "engine/types.h"
#include "source/framework/puzzle_piece.h"

class Frogtwo : public PuzzlePiece {
public:
    static constexpr const char* SOUND_TAP = "sounds/fivefrogs/jump_water.mp3";
    static constexpr const char* SOUND_SPLASH = "sounds/TwoFrogs/water_noise.mp3";
    static constexpr float JUMP_SECONDS = 0.5f;

    /// A frog on a stone (0..4), named by that stone for its whole life. Null when the picture
    /// cannot be had.
    static Frogtwo* create(const Boton::Binding& onTap, const std::string& image, bool verde, int piedra);

    const char* typeName() const override { return "Frogtwo"; }

    /// Jumps to a stone (the rules have moved the frog there already); `landed` runs at the end.
    void saltarA(int stone, std::function<void()> landed);

    /// Where stone n lies on the screen; (0, 0) outside 0..4.
    static engine::Vec2 posicionPiedra(int stone);

    bool esverde() const { return verde; }

    Frogtwo() = default;

protected:
    ~Frogtwo() override = default;

private:
    bool verde = false;
};
