// Boat: the one-seat motor boat of Logic level 2, a sprite button that crosses when tapped.
//
// Its tap goes to the scene through the Binding it was made with; when the rules let it go, the
// scene has move() sail to the other berth in 1 s with "sounds/hardbridge/boat.mp3" and a trail of
// smoke from the motor ("lobocabralechuga/humo_de_iz.plist", drawn for a left-to-right crossing
// and mirrored on the way back), carrying its passenger along. On arrival the scene unloads the
// passenger and runs its win and loss check (what it handed move() for the arrival); the sound
// stops and the smoke dies out.
//
// While it carries a passenger the boat pulses gently (1.05 and 0.95, 1 s each way).
//
// Decisions
// - The berths are design points (goat_layout.h) that follow the screen's width: fixed points
//   would leave the right berth in mid-river on a wide phone, short of the right bank.
// - The passenger travels by exactly the boat's own displacement, so it stays in its seat on
//   every screen width, and it is put back on the seat on arrival, before it jumps ashore.
// - A boarding passenger goes behind the hull when its jump lands in the seat, not when it
//   takes off: taking off behind the hull and the islands, it would sink into its own bank.
// - Only the hull answers taps: the open top of the picture is where the passenger shows, and a
//   tap there belongs to the passenger.
// - The smoke starts at the exhaust of the motor, 50 picture pixels above the bottom of the
//   left end, so it follows the picture on every screen. On arrival it stops emitting and goes
//   once its last puffs have faded, instead of vanishing at once.
// - Unseating a passenger stops only the pulse: the crossing itself is never cut short by it.
// - A boat removed in mid-crossing (the hint's reset, the scene's exit) stops its motor sound.
#pragma once

#include <functional>

#include "engine/particles.h"
#include "engine/types.h"
#include "source/framework/puzzle_piece.h"

class Animal;

class Boat : public PuzzlePiece {
public:
    static constexpr const char* IMAGE = "lobocabralechuga/boat.png";
    static constexpr const char* SMOKE = "lobocabralechuga/humo_de_iz.plist";
    static constexpr const char* SOUND_CROSSING = "sounds/hardbridge/boat.mp3";
    static constexpr float CROSSING_SECONDS = 1.f;
    static constexpr float SMOKE_PIXELS_UP = 50.f;         ///< picture pixels above the bottom
    static constexpr float HULL_TOP = 0.42f;               ///< of the picture's height, from the bottom
    static constexpr int TAG_PULSE = 701;
    static constexpr int TAG_CROSSING = 702;               ///< the passenger's ride

    /// The boat, empty, at its left berth; null when the picture cannot be had.
    static Boat* create(const Boton::Binding& onTap);
    const char* typeName() const override { return "Boat"; }

    /// Where the boat berths at a bank, in points.
    static engine::Vec2 berth(bool izquierda);

    /// Sails to a bank with a passenger or empty (the rules have let it go already); `arrived`
    /// runs on arrival, before the motor stops.
    void move(bool haciaIzquierda, Animal* pasajero, std::function<void()> arrived);
    /// A passenger takes the seat: the pulse starts.
    void mountAnimal(Animal* animal);
    /// The boarding passenger has landed in its seat: it is drawn inside the boat from now on.
    void sentarAnimal(Animal* animal);
    /// The passenger leaves the seat: the pulse stops and it is drawn in front of the boat again.
    void unMountAnimal(Animal* animal);
    /// Where a boarding passenger sits: 0.2 of the boat's width left of its centre.
    engine::Vec2 getLastSeat() const;

    /// Only the hull answers taps.
    bool containsTouchLocation(engine::Touch* touch) override;
    void onExit() override;

    /// The smoke of the crossing under way, or null.
    engine::ParticleSystem* getHumo() const { return humo; }
    unsigned getIdSonido() const { return idSonido; }

    Boat() = default;

protected:
    ~Boat() override = default;

private:
    void stopMotor();

    unsigned idSonido = 0;
    engine::ParticleSystem* humo = nullptr;  // a child of the boat while it crosses
};
