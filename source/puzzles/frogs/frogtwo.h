// Frogtwo: one frog of Logic level 1, a sprite button standing on a stone of the pond.
//
// A tap (or the hint script, through the same handler) asks the scene that holds the frog to
// move it; the scene asks the rules and, when the move is allowed, has the frog jump there:
// 0.5 s, one jump 0.15 x the window high (clearing a frog it jumps over), the splash at take-off, and on landing the scene's win
// check. While the frog is in the air it ignores taps. The button itself plays the tap sound.
//
// Decisions
// - The frog reaches the scene it stands in through its parent, never through a process-wide
//   pointer, which after a Retry names the next scene: a frog only ever acts on its own pond,
//   and one taken off the pond (the hint's reset) acts on none.
// - A green frog is mirrored (x scale -1): the pictures face left, and green frogs move right.
// - A frog taking off is drawn in front of the others, so it jumps over a frog, not behind it.
#pragma once

#include <string>

#include "engine/types.h"
#include "source/framework/boton.h"

class Frogtwo : public Boton {
public:
    static constexpr const char* SOUND_TAP = "sounds/fivefrogs/jump_water.mp3";
    static constexpr const char* SOUND_SPLASH = "sounds/TwoFrogs/water_noise.mp3";
    static constexpr float JUMP_SECONDS = 0.5f;
    static constexpr float JUMP_HEIGHT = 0.15f;  ///< of the window's height: a frog jumped over (~85 points tall) is cleared
    static constexpr int STONES = 5;

    /// A frog standing on a stone (0..4); it is named by that stone for its whole life. Null
    /// when the picture cannot be had.
    static Frogtwo* create(const std::string& image, bool verde, int piedra);

    const char* typeName() const override { return "Frogtwo"; }

    /// The tap handler (the sender is ignored); the hint script calls it directly.
    void moveToStone(engine::Node* sender);
    /// Runs the jump to a stone; the scene calls it once the rules have moved the frog there.
    void saltarA(int stone);
    /// The end of the jump: the scene's win check, then the frog listens again.
    void finMovement();

    /// Where stone n lies on the screen (fractions of the visible size); (0, 0) outside 0..4.
    static engine::Vec2 posicionPiedra(int stone);

    bool esverde() const { return verde; }
    /// The stone the frog stands on (or is jumping to).
    int getPiedra() const { return piedra; }
    /// The stone the frog started on: its name in the rules and in the hint script.
    int getNombre() const { return nombre; }
    bool isMoviendo() const { return moviendo; }

    Frogtwo() = default;

protected:
    ~Frogtwo() override = default;

private:
    bool verde = false;
    int piedra = 0;
    int nombre = 0;
    bool moviendo = false;
};
