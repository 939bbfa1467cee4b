// FiveFrogs: Logic level 7, the five frogs. Nine stones on a U-shaped path across a pond, four
// green frogs on stones 0 to 3 and four brown ones on 5 to 8; a tapped frog slides to the next
// stone or jumps over one frog, greens towards higher stones and browns towards lower ones,
// until the two groups have swapped.
//
// The rules are the frog puzzles' own (FrogsModel with four frogs a side); five_frogs_rules adds
// the turn at the bend and the hint. This scene owns the pond and the eight Frog pieces and turns
// each move the rules allow into the frog's jump. Everything else (set-up order, music, Retry,
// the hint runner, the finish step) is LogicPuzzle's.
//
// - A tap on a frog and a hint step take the same road: play -> perform -> FrogsModel::apply ->
//   Frog::saltarA. The occupancy changes at take-off; a frog in the air holds its taps.
// - The position is judged on each landing, only when every stone but the bend is taken; solved
//   wins 3 stars. No position loses.
// - The hint restores the start and plays five_frogs::hintScript(), one step every 2 s.
#pragma once

#include <vector>

#include "source/framework/logic_puzzle_scene.h"
#include "source/puzzles/five_frogs/five_frogs_rules.h"
#include "source/puzzles/five_frogs/frog.h"
#include "source/puzzles/frogs/frogs_model.h"

class FiveFrogs : public LogicPuzzle<FiveFrogs> {
public:
    static constexpr const char* NAME = "FiveFrogs";
    static constexpr const char* IMAGE_BACKGROUND = "frogs/frogs_fondo.png";
    static constexpr const char* IMAGE_GREEN = "frogs/frog_green.png";
    static constexpr const char* IMAGE_BROWN = "frogs/frog_brown.png";
    static constexpr const char* MUSIC = "sounds/fivefrogs/jungle.mp3";

    const char* typeName() const override { return NAME; }

    /// The eight frogs back on their starting stones, new pieces, the rules reset.
    void colocarRanas();
    /// Taps the frog named by its starting stone, as the player's finger would (the button's
    /// sound aside).
    void tapFrog(int frog) { play(puzzle::HintStep::tap(frog)); }

    // ---- read access for the tests ------------------------------------------------------------
    const FrogsModel& getModel() const { return model; }
    /// The frog named by its starting stone (0..3, 5..8), or null.
    Frog* getFrog(int frog) const;

    FiveFrogs() = default;

protected:
    ~FiveFrogs() override = default;

    const PuzzleInfo& puzzleInfo() const override;
    void buildPuzzle() override { colocarRanas(); }
    puzzle::Outcome outcome() const override { return model.outcome(); }
    bool settled() const override { return model.isSettled(); }
    void perform(const puzzle::HintStep& step) override;
    bool holdsInput(int frog) const override { return model.isMoving(frog); }
    const puzzle::HintScript& hintScript() const override { return five_frogs::hintScript(); }

private:
    FrogsModel model = five_frogs::startingModel();
    std::vector<Frog*> ranas;              // by starting stone; children of the scene, null on stone 4
};
