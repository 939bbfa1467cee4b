// VolcanScene: Logic level 3, the balloon and the bears. Three mother bears and their cubs on the
// left of a volcano and a two-seat balloon above it; all six must reach the right side without a
// cub landing where its own mother is not and another mother is.
//
// The rules are balloon::BearsModel on the shared crossing model; this scene owns the volcano,
// the six Bear pieces and the Baloon, and CrossingPuzzle turns each change into a jump or a
// flight. Set-up order, music, Retry, the hint runner and the finish step are LogicPuzzle's.
//
// Sounds and notices of a tap (the player's taps also play the piece's own button sound)
// - On an animal: nothing while it jumps or from the far side; the refusal sound while the
//   balloon flies or when it is full.
// - On the balloon: nothing while it flies; empty, the "VOLCAN_BALLOON_EMPTY" notice showing the
//   balloon; the refusal sound while someone is still climbing in; otherwise it flies with
//   "sounds/volcan/baloon.mp3".
// - A loss shows "LEFT_BABY" in the faded game-over panel; the win scores 3 stars.
// The hint plays balloon::hintScript(), one tap every 2 s, from the starting position; the
// volcano itself is drawn once, not again at each hint.
#pragma once

#include "source/puzzles/balloon/baloon.h"
#include "source/puzzles/balloon/bear.h"
#include "source/puzzles/balloon/bears_model.h"
#include "source/puzzles/crossing/crossing_puzzle.h"

class VolcanScene : public CrossingPuzzle<VolcanScene> {
public:
    static constexpr const char* NAME = "VolcanScene";
    static constexpr const char* MUSIC = "sounds/volcan/forest.mp3";
    static constexpr const char* IMAGE_BACKGROUND = "volcan/background.png";
    static constexpr const char* SOUND_FLIGHT = "sounds/volcan/baloon.mp3";
    static constexpr const char* SOUND_REFUSED = "sounds/elevators/elevator_badselected.mp3";

    const char* typeName() const override { return NAME; }

    /// This level has no in-level tutorial.

    /// The six animals and the balloon, new, in the starting position; the rules reset.
    void iniciarEscena();

    Baloon* getBaloon() const { return globo; }
    Bear* getBear(int animal) const;
    const std::string& getTextoGameOver() const { return textoGameOver; }
    const std::string& getTextoHelp() const { return textoHelp; }
    bool getGameOverMin() const { return gameOverMin; }

    VolcanScene() : CrossingPuzzle(balloon::levelRules()) {}

protected:
    ~VolcanScene() override = default;

    const PuzzleInfo& puzzleInfo() const override;
    void buildScenery() override;
    void buildPuzzle() override { iniciarEscena(); }
    const puzzle::HintScript& hintScript() const override { return balloon::hintScript(); }

    CrossingPiece* pieceNode(int piece) const override { return getBear(piece); }
    Carrier* carrierNode() const override { return globo; }
    int carrierId() const override { return balloon::BALLOON; }
    void react(int tapped, const crossing::Change& change) override;

private:
    Bear* oso1 = nullptr;  // children of the scene
    Bear* oso2 = nullptr;
    Bear* oso3 = nullptr;
    Bear* bebe1 = nullptr;
    Bear* bebe2 = nullptr;
    Bear* bebe3 = nullptr;
    Baloon* globo = nullptr;
};
