// Barca: the two-seat motor boat of Logic level 11, a sprite button (the boat's front) with the
// hull behind it, the outboard motor at its stern and the motor's foam.
//
// Which seats are taken, its side and whether it moves are the model's; the boat is its
// pictures and its number (farmer::BOAT_PIECE). Its tap, and the tap of the "move" button it
// shows while someone who can steer is aboard, go to the scene through the Binding it was made
// with. Its touch priority is 1000, after every character's.
//
// - The seats: (0.33 w, 0.75 h) and (0.72 w, 0.75 h) of the picture; passengers ride inside
//   the boat (between the hull and the front) from the end of their boarding jump.
// - A crossing: 2 s to the other berth with "sounds/hardbridge/boat.mp3" (not stopped), then what
//   it was handed for the arrival. The passengers ride inside it, so nobody else is moved.
// - The "move" button ("hardbridge/alerta_mover.png", tag 6290) at (0.85 w, 0) with the localised
//   "HARDBRIDGE_MOVER" (size 20, white, black outline 2, in 0.8 of it), faded in over 0.5 s.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/particles.h"
#include "engine/sprite.h"
#include "engine/types.h"
#include "source/framework/puzzle_piece.h"
#include "source/puzzles/crossing/crossing_pieces.h"

/// The "move" button on the boat: taps it as the boat.
class BarcaMover : public PuzzlePiece {
public:
    static BarcaMover* create(const Boton::Binding& onTap, const std::string& image);
    const char* typeName() const override { return "BarcaMover"; }
    BarcaMover() = default;

protected:
    ~BarcaMover() override = default;
};

class Barca : public Carrier {
public:
    static constexpr const char* IMAGE_FRONT = "hardbridge/barca_front.png";
    static constexpr const char* IMAGE_HULL = "hardbridge/barca.png";
    static constexpr const char* IMAGE_MOTOR = "hardbridge/barca_motor.png";
    static constexpr const char* IMAGE_MOVE = "hardbridge/alerta_mover.png";
    static constexpr const char* FOAM = "hardbridge/particle_texture.plist";
    static constexpr const char* SOUND_CROSSING = "sounds/hardbridge/boat.mp3";
    static constexpr float CROSSING_SECONDS = 2.f;
    static constexpr float MOVE_FADE_SECONDS = 0.5f;
    static constexpr int TAG_MOVE = 6290;

    /// The boat, empty, at its left berth; null when the picture cannot be had.
    static Barca* create(const Boton::Binding& onTap);
    const char* typeName() const override { return "Barca"; }

    /// Sails to a bank (the rules have let it go already); `arrived` runs on arrival. The riders
    /// are its children: they go with it.
    void sail(bool toLeft, const std::vector<Rider>& riders, std::function<void()> arrived) override;
    /// Shows the "move" button (faded in) or removes it.
    void checkAlertaMover(bool someoneSteers);
    /// The "move" button, or null.
    BarcaMover* getAlertaMover() const;
    engine::ParticleSystem* getFoam() const { return foam; }

    Barca() = default;

protected:
    ~Barca() override = default;
    /// The seats: (0.33 w, 0.75 h) and (0.72 w, 0.75 h) of the picture.
    engine::Vec2 seatInPicture(int seat) const override;

private:
    Boton::Binding onTap_;
    engine::ParticleSystem* foam = nullptr;  // a child of the boat
};
