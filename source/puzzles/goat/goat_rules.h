// The rules of Logic level 2, the wolf, the goat and the lettuce, on the shared crossing model.
//
// Three pieces and a one-seat boat. There is no ferryman: the boat crosses whenever it is
// tapped, loaded or empty; the bank where the boat is (or is bound for) counts as watched and the
// other bank does not. The wolf left unwatched with the goat eats it, and so does the goat with
// the lettuce. All three on the right bank win.
//
// Decisions
// - A passenger is on neither bank, and a position is judged during a crossing too: the boat
//   leaving the wolf with the goat loses as soon as anything next ends, not on the far bank.
// - The boat may leave while its passenger is still jumping in (it rides along from its seat).
// - A landing piece stays on the bank it was sent to (the model's rule for every crossing): the
//   end of its jump only clears its moving flag, so a goat landing on the left while the boat
//   sails off is still on the left.
// - The hint is data (hintScript()): twelve taps that solve the level from the start.
#pragma once

#include <array>

#include "source/framework/puzzle_rules.h"
#include "source/puzzles/crossing/crossing_model.h"

namespace goat {

/// The three pieces; the numbers are the model's piece numbers.
enum Piece : int { Goat = 0, Wolf = 1, Lettuce = 2 };
constexpr int PIECE_COUNT = 3;
constexpr std::array<Piece, PIECE_COUNT> PIECES = {Goat, Wolf, Lettuce};
/// The boat's number in taps and in the hint script.
constexpr int BOAT_PIECE = 3;
constexpr int HINT_STEP_COUNT = 12;

constexpr const char* TEXT_WOLF_WITH_GOAT = "GOAT_GAMEOVER_W_SHEEP";
constexpr const char* TEXT_GOAT_WITH_LETTUCE = "GOAT_GAMEOVER_SH_LETTUCE";
constexpr const char* TEXT_HELP = "HELP_GOAT";
constexpr const char* TEXT_BOAT_FULL = "GOAT_BOAT_FULL";

/// The level's rules for the crossing model.
crossing::Rules levelRules();
/// The taps that solve the level from the starting position, in order.
const puzzle::HintScript& hintScript();
/// The name a piece goes by in the scene ("sheep", "wolf", "lettuce").
const char* name(int piece);

}  // namespace goat
