// The level table: every level the game opens by number, with its scene's name, how its scene
// is built and its kind. The Logic selector opens its cells through it, `--scene` names and
// opens scenes through it, and each scene is built from its row (so the base knows the level it
// plays, and Retry builds the same row again). The fourteen Logic levels come first, by number,
// then the three quiz kinds (15 number series, 16 picture test, 17 fruit equations; a quiz
// scene plays the Elixir level chosen last, Variables::LEVELS_ELIXIR_CLICKADO).
#pragma once

#include <string>
#include <vector>

#include "source/framework/level_entry.h"

namespace level_table {

/// Every row, Logic levels 1 to 14 then the quiz kinds 15 to 17.
const std::vector<LevelEntry>& rows();
/// The row of a number, or null.
const LevelEntry* byNumber(int number);
/// The Logic level of a number (1 to 14), or null.
const LevelEntry* logicLevel(int number);
/// The row whose scene is named `name`, or null.
const LevelEntry* byName(const std::string& name);

}  // namespace level_table
