// The rules of Logic level 3, the balloon and the bears, on the shared crossing model.
//
// Three mother bears and their three cubs start on the left side of a volcano with a hot-air
// balloon that carries two. Anybody may fly it, but it never flies empty. When the balloon has
// landed and set its passengers down, no cub may be on a side where its own mother is absent
// and another mother is present. All six on the right side win.
//
// An animal aboard still counts on the side it took off from until the balloon lands, so taking
// off never changes who is where, and the position is judged at each landing.
#pragma once

#include <utility>

#include "source/framework/puzzle_rules.h"
#include "source/puzzles/crossing/crossing_model.h"

namespace balloon {

/// The six animals; the numbers are the model's piece numbers. Cub k belongs to bear k.
enum Animal : int {
    Bear1 = 0,
    Bear2 = 1,
    Bear3 = 2,
    Baby1 = 3,
    Baby2 = 4,
    Baby3 = 5,
};
constexpr int ANIMALS = 6;
constexpr int FAMILIES = 3;
/// The balloon's number in the hint script (a tap on it).
constexpr int BALLOON = ANIMALS;

constexpr int bearOf(int family) { return Bear1 + family; }
constexpr int babyOf(int family) { return Baby1 + family; }
constexpr bool isBaby(int animal) { return animal >= Baby1; }
/// The name an animal goes by ("bear1" .. "bear3", "baby1" .. "baby3").
const char* nameOf(int animal);

constexpr const char* TEXT_LOSS = "LEFT_BABY";
constexpr const char* TEXT_EMPTY = "VOLCAN_BALLOON_EMPTY";
constexpr const char* TEXT_FULL = "VOLCAN_BASKET_FULL";
constexpr const char* TEXT_TOUCH = "VOLCAN_TOUCH";
constexpr const char* TEXT_HELP = "HELP_VOLCAN";

/// The level's rules for the crossing model.
crossing::Rules levelRules();

/// The taps that solve the level from the start, one a tick. With the hint's two-second tick a
/// flight (one second) and the landing jumps (half a second) are over before the next tap.
const puzzle::HintScript& hintScript();

class BearsModel : public crossing::CrossingModel {
public:
    BearsModel() : crossing::CrossingModel(levelRules()) {}
    explicit BearsModel(crossing::CrossingModel m) : crossing::CrossingModel(std::move(m)) {}
};

}  // namespace balloon
