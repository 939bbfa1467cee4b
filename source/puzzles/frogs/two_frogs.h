// TwoFrogs: Logic level 1, the two-colour frogs. Five stones across a pond, two green frogs on
// the left, two brown ones on the right; a tapped frog slides to the next stone or jumps over
// one frog, greens to the right and browns to the left, until the colours have swapped sides.
//
// The rules live in FrogsModel; this scene owns the pond and the four Frogtwo pieces, and
// FrogsPuzzle turns each move the rules allow into the frog's jump. Everything else (set-up order, music, Retry,
// the hint runner, the finish step) is LogicPuzzle's.
//
// - A tap on a frog and a hint step take the same road: play -> perform -> FrogsModel::apply ->
//   Frogtwo::saltarA. The occupancy changes at take-off, so a frog tapped while another is in
//   the air already sees where that one is going; a frog in the air holds its taps.
// - The position is judged on each landing, only when every stone but the middle one is taken;
//   solved wins 3 stars. No position loses: one with no move left waits for Retry.
// - The hint restores the start and plays FrogsModel::twoFrogsHintScript(), one step every 2 s.
// - A frog still in the air when the exit transition starts never lands (pieces stop their
//   actions then), so leaving mid-jump judges nothing and shows no panel on the next screen.
#pragma once

#include "engine/sprite.h"
#include "source/puzzles/frogs/frogs_model.h"
#include "source/puzzles/frogs/frogs_puzzle.h"
#include "source/puzzles/frogs/frogtwo.h"

class TwoFrogs : public FrogsPuzzle<TwoFrogs, Frogtwo> {
public:
    static constexpr const char* NAME = "TwoFrogs";
    static constexpr const char* IMAGE_BACKGROUND = "frogs/frogs_fondo2.png";
    static constexpr const char* IMAGE_GREEN = "frogs/frog_green.png";
    static constexpr const char* IMAGE_BROWN = "frogs/frog_brown.png";
    static constexpr const char* MUSIC = "sounds/fivefrogs/jungle.mp3";

    const char* typeName() const override { return NAME; }

    /// The four frogs back on their starting stones (0, 1, 3, 4), new pieces, the rules reset.
    void colocarRanas();

    TwoFrogs() : FrogsPuzzle(FrogsModel(2)) {}

protected:
    ~TwoFrogs() override = default;

    const PuzzleInfo& puzzleInfo() const override;
    void buildPuzzle() override { colocarRanas(); }
    const puzzle::HintScript& hintScript() const override { return FrogsModel::twoFrogsHintScript(); }
};
