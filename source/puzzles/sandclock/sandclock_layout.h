// Where level 8's things are, in design points (layout::at converts them), and its one z table.
// The glasses and the pot stand on the table's top at every screen shape.
#pragma once

#include "source/framework/puzzle_layout.h"

namespace sandclock_layout {

constexpr layout::DesignPoint kLeftGlass = {960.f * 0.3f, 640.f * 0.5f};
constexpr layout::DesignPoint kRightGlass = {960.f * 0.7f, 640.f * 0.55f};
constexpr layout::DesignPoint kBoiler = {480.f, 320.f};
constexpr layout::DesignPoint kTable = {480.f, 640.f * 0.4f};
constexpr layout::DesignPoint kCounter = {960.f * 0.52f, 640.f * 0.85f};
constexpr float kLeftScale = 0.5f;
constexpr float kRightScale = 0.7f;
/// The bulbs' centres, as shares of the glass's height.
constexpr float kUpperBulbY = 0.67f;
constexpr float kLowerBulbY = 0.32f;
constexpr float kLabelY = 0.25f;

/// One minute of the puzzle lasts one second.
constexpr float kSecondsPerMinute = 1.f;
constexpr float kTurnSeconds = 0.5f;
constexpr float kHintSeconds = 3.f;
constexpr float kHandSeconds = 0.5f;

constexpr int Z_TABLE = 1;
constexpr int Z_PIECE = 2;
constexpr int Z_STEAM = 3;
constexpr int Z_COUNTER = 4;
constexpr int Z_HAND = 20;
constexpr int TAG_BREATH = 51;
constexpr int TAG_RUN = 52;

}  // namespace sandclock_layout
