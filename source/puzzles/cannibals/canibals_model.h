// The rules of Logic level 4, explorers and cannibals, on the shared crossing model.
//
// Three explorers and three cannibals start on the left bank with a two-seat canoe. Anybody may
// paddle, but the canoe never crosses empty. When the canoe has arrived and set its passengers
// ashore, no bank may hold explorers outnumbered by cannibals (a bank with cannibals and no
// explorer is safe). All six on the right bank win.
//
// The position is judged only once the canoe has arrived: people aboard count on the canoe's
// bank, so boarding and landing by hand never change a bank's head count, and a loss shows the
// moment the canoe reaches the bank, not when it leaves.
#pragma once

#include <utility>

#include "source/framework/puzzle_rules.h"
#include "source/puzzles/crossing/crossing_model.h"

namespace cannibals {

/// The six people; the numbers are the model's piece numbers.
enum Person : int {
    Explorer1 = 0,
    Explorer2 = 1,
    Explorer3 = 2,
    Cannibal1 = 3,
    Cannibal2 = 4,
    Cannibal3 = 5,
};
constexpr int PEOPLE = 6;
/// The canoe's number in the hint script (a tap on it).
constexpr int CANOE = PEOPLE;

/// `HumanType`: 0 explorer, 1 cannibal.
enum HumanType : int { EXPLORER = 0, CANNIBAL = 1 };
HumanType typeOf(int person);

constexpr const char* TEXT_LOSS = "CANIBAL_GAMEOVER_MORE_C_THAN_E";
constexpr const char* TEXT_SUCCESS = "CANIBAL_SUCCESS";
constexpr const char* TEXT_SUCCESS_FALLBACK = "You saved the missionaries!";
constexpr const char* TEXT_EMPTY = "CANIBALS_BOAT_EMPTY";
constexpr const char* TEXT_TOUCH = "CANIBALS_TOUCH_TO_MOVE";
constexpr const char* TEXT_HELP = "HELP_CANIBAL";

/// The level's rules for the crossing model.
crossing::Rules levelRules();

/// The taps that solve the level from the start, one a tick. With the hint's two-second tick a
/// crossing (one second) and the landing jumps (half a second) are over before the next tap.
const puzzle::HintScript& hintScript();

class CanibalsModel : public crossing::CrossingModel {
public:
    CanibalsModel() : crossing::CrossingModel(levelRules()) {}
    explicit CanibalsModel(crossing::CrossingModel m) : crossing::CrossingModel(std::move(m)) {}
};

}  // namespace cannibals
