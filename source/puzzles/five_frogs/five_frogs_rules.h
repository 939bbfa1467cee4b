// What Logic level 7, the five frogs, adds to the frog rules (FrogsModel, which plays any row of
// 2k + 1 stones; here nine, four frogs a side). The moves, the win and the stuck positions are the
// frog model's; this file holds only what is particular to the bent path: how a frog turns at the
// bend, and the level's hint script.
//
// Decisions
// - The path bends at stone 4: a green frog that lands on stone 4 or higher, and a brown frog that
//   lands on stone 3 or lower, turns round to face its way along the second leg, and stays turned.
// - Frogs are named by the stone they start on (greens 0..3, browns 5..8), as in FrogsModel.
// - The hint is data: 24 taps, one per tick of the scene's hint timer, every one a legal move.
#pragma once

#include "source/framework/puzzle_rules.h"
#include "source/puzzles/frogs/frogs_model.h"

namespace five_frogs {

constexpr int PER_SIDE = 4;
constexpr int STONES = 2 * PER_SIDE + 1;
constexpr int BEND = PER_SIDE;

/// The starting position of the level.
inline FrogsModel startingModel() { return FrogsModel(PER_SIDE); }

/// Whether a move made by a frog of that colour leaves it facing back along the path.
inline bool turnsAtBend(const FrogMove& move, bool green) {
    if (!move.allowed()) return false;
    return green ? move.to >= BEND : move.to < BEND;
}

/// The level's hint: the frog tapped at each step, by its starting stone.
const puzzle::HintScript& hintScript();

}  // namespace five_frogs
