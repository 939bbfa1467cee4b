// GoatLettuceWolf: Logic level 2, the wolf, the goat and the lettuce. Two islands with the sea
// between them and a one-seat motor boat; everything starts on the left island and must reach the
// right one without the wolf being left with the goat, or the goat with the lettuce, on the
// island the boat is not at.
//
// The rules are goat::levelRules() on the shared crossing model; this scene owns the pictures,
// the three Animal pieces and the Boat, and CrossingPuzzle turns each change into a jump or a
// crossing. Set-up order, music, Retry, the hint runner and the finish step are LogicPuzzle's.
//
// - A tap on an animal or the boat, a hint step and the boat's arrival unloading its passenger
//   take the same road: play -> perform -> the crossing model -> the jump or the crossing. A
//   refused animal tap plays "sounds/elevators/elevator_badselected.mp3"; a tap on the crossing
//   boat does nothing.
// - The boat pulses while it holds a passenger; a passenger is drawn inside the hull once its
//   jump has landed in the seat.
// - The finish step runs at the end of every jump and on each arrival. Solved wins 3 stars; a
//   loss shows GOAT_GAMEOVER_W_SHEEP or GOAT_GAMEOVER_SH_LETTUCE.
// - The hint puts everything back, shows the hint notice (which blocks the player's taps) and
//   plays goat::hintScript(), one step every 2 s. Steps take 1.5 s at most (1 s crossing, 0.5 s
//   landing).
#pragma once

#include "engine/sprite.h"
#include "source/puzzles/crossing/crossing_puzzle.h"
#include "source/puzzles/goat/animal.h"
#include "source/puzzles/goat/boat.h"
#include "source/puzzles/goat/goat_rules.h"

class GoatLettuceWolf : public CrossingPuzzle<GoatLettuceWolf> {
public:
    static constexpr const char* NAME = "GoatLettuceWolf";
    static constexpr const char* MUSIC = "sounds/cabralechuga/beach.mp3";
    static constexpr const char* SOUND_REFUSED = "sounds/elevators/elevator_badselected.mp3";
    static constexpr const char* IMAGE_BACKGROUND = "lobocabralechuga/background.png";
    static constexpr const char* IMAGE_ISLANDS = "lobocabralechuga/islands.png";

    const char* typeName() const override { return NAME; }

    /// The boat and the three animals, new, in the starting position; the rules reset.
    void crearPersonajes();
    /// Starts a crossing exactly as a tap on the boat does.
    void clickBoat() { play(puzzle::HintStep::tap(goat::BOAT_PIECE)); }
    /// Taps an animal as the player's finger would.
    void touchAnimal(goat::Piece piece) { play(puzzle::HintStep::tap(piece)); }

    // ---- read access for the tests ------------------------------------------------------------
    Boat* getBoat() const { return barco; }
    Animal* getAnimal(int piece) const;
    engine::Sprite* getIslands() const { return islands; }
    const std::string& getTextoGameOver() const { return textoGameOver; }
    const std::string& getTextoHelp() const { return textoHelp; }

    GoatLettuceWolf() : CrossingPuzzle(goat::levelRules()) {}

protected:
    ~GoatLettuceWolf() override = default;

    const PuzzleInfo& puzzleInfo() const override;
    void buildScenery() override;
    void buildPuzzle() override { crearPersonajes(); }
    const puzzle::HintScript& hintScript() const override { return goat::hintScript(); }

    CrossingPiece* pieceNode(int piece) const override { return getAnimal(piece); }
    Carrier* carrierNode() const override { return barco; }
    int carrierId() const override { return goat::BOAT_PIECE; }
    void react(int tapped, const crossing::Change& change) override;
    float boardingHeight() const override;
    float seatedScale() const override { return Animal::SCALE_ABOARD; }
    void boarding(int piece) override;
    void landing(int piece) override;
    void seated(int piece) override;

private:
    engine::Sprite* islands = nullptr;  // children of the scene
    Boat* barco = nullptr;
    Animal* cabra = nullptr;
    Animal* lobo = nullptr;
    Animal* lechuga = nullptr;
};
