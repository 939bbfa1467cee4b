// Boat: the one-seat motor boat of Logic level 2, a sprite button that crosses when tapped.
//
// A crossing carrier: its tap goes to the scene through the Binding it was made with; when the
// rules let it go, the scene has it sail() to the other berth in 1 s with
// "sounds/hardbridge/boat.mp3" and a trail of smoke from the motor
// ("lobocabralechuga/humo_de_iz.plist", drawn for a left-to-right crossing and mirrored on the
// way back), carrying its passenger along. On arrival the scene unloads the passenger and runs
// its win and loss check (what it handed sail() for the arrival); the sound stops and the smoke
// dies out.
//
// While it carries a passenger the boat pulses gently (1.05 and 0.95, 1 s each way).
//
// Decisions
// - The berths are design points (goat_layout.h) that follow the screen's width: fixed points
//   would leave the right berth in mid-river on a wide phone, short of the right bank.
// - The passenger travels by exactly the boat's own displacement (the Carrier's ride), so it
//   stays in its seat on every screen width, and it is put back on the seat on arrival, before it
//   jumps ashore.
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
#include <vector>

#include "engine/particles.h"
#include "engine/types.h"
#include "source/puzzles/crossing/crossing_pieces.h"

class Animal;

class Boat : public Carrier {
public:
    static constexpr const char* IMAGE = "lobocabralechuga/boat.png";
    static constexpr const char* SMOKE = "lobocabralechuga/humo_de_iz.plist";
    static constexpr const char* SOUND_CROSSING = "sounds/hardbridge/boat.mp3";
    static constexpr float SMOKE_PIXELS_UP = 50.f;         ///< picture pixels above the bottom
    static constexpr float HULL_TOP = 0.42f;               ///< of the picture's height, from the bottom:
                                                           ///< a seated passenger shows above it
    static constexpr int TAG_PULSE = 701;

    /// The boat, empty, at its left berth; null when the picture cannot be had.
    static Boat* create(const Boton::Binding& onTap);
    const char* typeName() const override { return "Boat"; }

    /// Sails to a bank with its passenger or empty (the rules have let it go already), with the
    /// motor's smoke and sound; `arrived` runs on arrival, before the motor stops.
    void sail(bool toLeft, const std::vector<Rider>& riders, std::function<void()> arrived) override;
    /// A passenger takes the seat: the pulse starts.
    void mountAnimal(Animal* animal);
    /// The boarding passenger has landed in its seat: it is drawn inside the boat from now on.
    void sentarAnimal(Animal* animal);
    /// The passenger leaves the seat: the pulse stops.
    void unMountAnimal(Animal* animal);

    /// The whole picture answers taps, but for a seated passenger showing above the hull.
    bool containsTouchLocation(engine::Touch* touch) override;
    void onExit() override;

    /// The smoke of the crossing under way, or null.
    engine::ParticleSystem* getHumo() const { return humo; }
    unsigned getIdSonido() const { return idSonido; }

    Boat() = default;

protected:
    ~Boat() override = default;
    /// The one seat: 0.2 of the boat's width left of its centre, at its middle height.
    engine::Vec2 seatInPicture(int seat) const override;

private:
    void stopMotor();

    unsigned idSonido = 0;
    engine::ParticleSystem* humo = nullptr;  // a child of the boat while it crosses
};
