// CanibalsScene: Logic level 4, explorers and cannibals. A jungle river, three explorers and
// three cannibals on the left bank and a two-seat canoe; everybody must reach the right bank
// without the explorers on a bank being outnumbered by cannibals when the canoe arrives.
//
// The rules are cannibals::CanibalsModel on the shared crossing model; this scene owns the
// river, the six Human pieces and the Canoe, and CrossingPuzzle turns each change into a jump or
// a crossing. Set-up order, music, Retry, the hint runner and the finish step are LogicPuzzle's.
//
// Sounds and notices of a tap
// - On a person: refused while the person or the canoe moves (the refusal sound, nothing else);
//   otherwise the jump sound "sounds/canibals/jump.mp3", and the refusal sound as well when the
//   canoe is full. A person on the far bank only makes the jump sound.
// - On the canoe: refused while it crosses or while someone is still jumping in (the refusal
//   sound); empty, it stays with the refusal sound and the "CANIBALS_BOAT_EMPTY" notice showing
//   the canoe; otherwise it paddles across with "sounds/canibals/boat.mp3".
// - A loss shows "CANIBAL_GAMEOVER_MORE_C_THAN_E" in the faded game-over panel; the win scores
//   3 stars with "CANIBAL_SUCCESS".
// The hint plays cannibals::hintScript(), one tap every 2 s.
#pragma once

#include "engine/sprite.h"
#include "source/puzzles/cannibals/canibals_model.h"
#include "source/puzzles/cannibals/canoe.h"
#include "source/puzzles/cannibals/human.h"
#include "source/puzzles/crossing/crossing_puzzle.h"

class CanibalsScene : public CrossingPuzzle<CanibalsScene> {
public:
    static constexpr const char* NAME = "CanibalsScene";
    static constexpr const char* MUSIC = "sounds/fivefrogs/jungle.mp3";
    static constexpr const char* IMAGE_BACKGROUND = "canibals/background.png";
    static constexpr const char* SOUND_JUMP = "sounds/canibals/jump.mp3";
    static constexpr const char* SOUND_CANOE = "sounds/canibals/boat.mp3";
    static constexpr const char* SOUND_REFUSED = "sounds/elevators/elevator_badselected.mp3";

    const char* typeName() const override { return NAME; }

    /// This level has no in-level tutorial.

    /// The six people and the canoe, new, in the starting position; the rules reset.
    void crearHumanos();

    Canoe* getCanoe() const { return canoa; }
    Human* getHuman(int person) const;
    const std::string& getTextoGameOver() const { return textoGameOver; }
    const std::string& getTextoExito() const { return textoExito; }
    const std::string& getTextoHelp() const { return textoHelp; }
    bool getGameOverMin() const { return gameOverMin; }

    CanibalsScene() : CrossingPuzzle(cannibals::levelRules()) {}

protected:
    ~CanibalsScene() override = default;

    const PuzzleInfo& puzzleInfo() const override;
    void buildScenery() override;
    void buildPuzzle() override { crearHumanos(); }
    const puzzle::HintScript& hintScript() const override { return cannibals::hintScript(); }

    CrossingPiece* pieceNode(int piece) const override { return getHuman(piece); }
    Carrier* carrierNode() const override { return canoa; }
    int carrierId() const override { return cannibals::CANOE; }
    void react(int tapped, const crossing::Change& change) override;

private:
    Human* explorador1 = nullptr;  // children of the scene
    Human* explorador2 = nullptr;
    Human* explorador3 = nullptr;
    Human* canibal1 = nullptr;
    Human* canibal2 = nullptr;
    Human* canibal3 = nullptr;
    Canoe* canoa = nullptr;
};
