// FiveFrogs: Logic level 7, the five frogs. Nine stones on a U-shaped path across a pond, four
// green frogs on stones 0 to 3 and four brown ones on 5 to 8; a tapped frog slides to the next
// stone or jumps over one frog, greens towards higher stones and browns towards lower ones,
// until the two groups have swapped.
//
// The rules are the frog puzzles' own (FrogsModel with four frogs a side); five_frogs_rules adds
// the turn at the bend and the hint. This scene owns the pond and the eight Frog pieces, and
// FrogsPuzzle turns each move the rules allow into the frog's jump. Everything else (set-up order, music, Retry,
// the hint runner, the finish step) is LogicPuzzle's.
//
// - A tap on a frog and a hint step take the same road: play -> perform -> FrogsModel::apply ->
//   Frog::saltarA. The occupancy changes at take-off; a frog in the air holds its taps.
// - The position is judged on each landing, only when every stone but the bend is taken; solved
//   wins 3 stars. No position loses.
// - The hint restores the start and plays five_frogs::hintScript(), one step every 2 s.
#pragma once

#include "source/puzzles/five_frogs/five_frogs_rules.h"
#include "source/puzzles/five_frogs/frog.h"
#include "source/puzzles/frogs/frogs_model.h"
#include "source/puzzles/frogs/frogs_puzzle.h"

class FiveFrogs : public FrogsPuzzle<FiveFrogs, Frog> {
public:
    static constexpr const char* NAME = "FiveFrogs";
    static constexpr const char* IMAGE_BACKGROUND = "frogs/frogs_fondo.png";
    static constexpr const char* IMAGE_GREEN = "frogs/frog_green.png";
    static constexpr const char* IMAGE_BROWN = "frogs/frog_brown.png";
    static constexpr const char* MUSIC = "sounds/fivefrogs/jungle.mp3";
    /// The help board's picture: the U-shaped path and which way each colour goes along it.
    static constexpr const char* IMAGE_HELP_PATH = "frogs/help_path.png";

    const char* typeName() const override { return NAME; }

    /// The eight frogs back on their starting stones (0..3, 5..8), new pieces, the rules reset.
    void colocarRanas();

    FiveFrogs() : FrogsPuzzle(five_frogs::startingModel()) {}

protected:
    ~FiveFrogs() override = default;

    const PuzzleInfo& puzzleInfo() const override;
    void buildPuzzle() override { colocarRanas(); }
    /// The pond raised with its stones where a wide screen would cut its front row off.
    void buildScenery() override;
    /// A frog rounding the bend turns to face along the path.
    void takingOff(const FrogMove& m, Frog* frog) override;
    /// A frog placed past the bend (by an undo) faces along the second leg, as if it had jumped there.
    void placed(Frog* frog, int stone) override;
    const puzzle::HintScript& hintScript() const override { return five_frogs::hintScript(); }
};
