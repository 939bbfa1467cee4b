// GoatLettuceWolf: Logic level 2, the wolf, the goat and the lettuce. Two islands with the sea
// between them and a one-seat motor boat; everything starts on the left island and must reach the
// right one without the wolf being left with the goat, or the goat with the lettuce, on the
// island the boat is not at.
//
// The rules live in goat::RiverModel; this scene owns the pictures, the three Animal pieces and
// the Boat, and turns each change the rules report into a jump or a crossing with its sounds.
// Set-up order, music, Retry, the hint runner and the finish step are LogicPuzzle's.
//
// - A tap on an animal or the boat, a hint step and the boat's arrival unloading its passenger
//   take the same road: play -> perform -> RiverModel::touch -> the jump or the crossing. A
//   refused animal tap plays "sounds/elevators/elevator_badselected.mp3"; a tap on the crossing
//   boat does nothing.
// - The finish step runs at the end of every jump and twice on each arrival: once with the
//   passenger still aboard, once after it has been sent ashore. Solved wins 3 stars; a loss
//   shows GOAT_GAMEOVER_W_SHEEP or GOAT_GAMEOVER_SH_LETTUCE.
// - The hint puts everything back, shows the hint notice (which blocks the player's taps) and
//   plays RiverModel::hintScript(), one step every 2 s. Steps take 1.5 s at most (1 s crossing,
//   0.5 s landing).
#pragma once

#include "engine/sprite.h"
#include "source/framework/logic_puzzle_scene.h"
#include "source/puzzles/goat/animal.h"
#include "source/puzzles/goat/boat.h"
#include "source/puzzles/goat/river_model.h"

class GoatLettuceWolf : public LogicPuzzle<GoatLettuceWolf> {
public:
    static constexpr const char* NAME = "GoatLettuceWolf";
    static constexpr const char* MUSIC = "sounds/cabralechuga/beach.mp3";
    static constexpr const char* SOUND_REFUSED = "sounds/elevators/elevator_badselected.mp3";
    static constexpr const char* IMAGE_BACKGROUND = "lobocabralechuga/background.png";
    static constexpr const char* IMAGE_ISLANDS = "lobocabralechuga/islands.png";

    const char* typeName() const override { return NAME; }

    /// This level has no in-level tutorial.
    void TutorialStart(engine::Node* sender) override;

    /// The boat and the three animals, new, in the starting position; the rules reset.
    void crearPersonajes();
    /// Starts a crossing exactly as a tap on the boat does.
    void clickBoat() { play(puzzle::HintStep::tap(goat::BOAT_PIECE)); }
    /// Taps an animal as the player's finger would.
    void touchAnimal(goat::Piece piece) { play(puzzle::HintStep::tap(static_cast<int>(piece))); }

    // ---- read access for the tests ------------------------------------------------------------
    Boat* getBoat() const { return barco; }
    Animal* getAnimal(goat::Piece piece) const;
    const goat::RiverModel& getModel() const { return model; }
    engine::Sprite* getIslands() const { return islands; }
    const std::string& getTextoGameOver() const { return textoGameOver; }
    const std::string& getTextoHelp() const { return textoHelp; }

    GoatLettuceWolf() = default;

protected:
    ~GoatLettuceWolf() override = default;

    const PuzzleInfo& puzzleInfo() const override;
    void buildScenery() override;
    void buildPuzzle() override { crearPersonajes(); }
    puzzle::Outcome outcome() const override { return model.outcome(); }
    void perform(const puzzle::HintStep& step) override { show(model.touch(step.piece)); }
    const puzzle::HintScript& hintScript() const override { return goat::RiverModel::hintScript(); }

private:
    /// Turns what the rules changed into its animation and sounds.
    void show(const goat::Change& change);
    void jumpEnded(goat::Piece piece, bool intoBoat);
    void crossingEnded();

    goat::RiverModel model;
    engine::Sprite* islands = nullptr;  // children of the scene
    Boat* barco = nullptr;
    Animal* cabra = nullptr;
    Animal* lobo = nullptr;
    Animal* lechuga = nullptr;
};
