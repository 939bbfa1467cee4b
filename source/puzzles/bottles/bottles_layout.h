// Where level 6's things are, in design points (layout::at converts them), and its one z table.
// The background draws its wooden deck under the boxes; the bottles start above them.
#pragma once

#include <array>

#include "source/framework/puzzle_layout.h"
#include "source/puzzles/bottles/bottles_model.h"

namespace bottles_layout {

/// Start positions, by bottle (3, 5, 8 litres): the 5 stands left, the 3 in the middle.
constexpr std::array<layout::DesignPoint, bottles::NUM_BOTTLES> kBottleStart = {{
    {480.f, 320.f}, {240.f, 320.f}, {720.f, 320.f}}};
/// The bottle picture's scale per bottle.
constexpr std::array<float, bottles::NUM_BOTTLES> kBottleScale = {0.37f, 0.5f, 0.8f};
/// In a hint row the 8-litre bottle is this share of the row's height, the others smaller as in
/// the level; the pouring bottle stands on the row's left shadow (kPanelFromX of its width), the
/// other on the right one, their lower edges kPanelFloor of the row's height up.
constexpr float kPanelBottleHeight = 0.72f;
constexpr float kPanelFromX = 0.25f;
constexpr float kPanelToX = 0.75f;
constexpr float kPanelFloor = 0.15f;
/// A bottle's lower edge never goes below this height.
constexpr float kFloorLine = 640.f * 0.09f;
/// A boxed bottle shows at least this share of its height above the box's front: its capacity
/// mark and the amount above it stay in sight.
constexpr float kShownAboveBox = 0.6f;

constexpr layout::DesignPoint kBackBlue = {240.f, 640.f * 0.16f};
constexpr layout::DesignPoint kBackPink = {720.f, 640.f * 0.16f};
constexpr layout::DesignPoint kFrontBlue = {240.f, 640.f * 0.15f};
constexpr layout::DesignPoint kFrontPink = {720.f, 640.f * 0.15f};
constexpr layout::DesignPoint kCheck = {480.f, 640.f * 0.87f};
constexpr layout::DesignPoint kWeightBlue = {960.f * 0.24f, 640.f * 0.35f};
constexpr layout::DesignPoint kWeightPink = {960.f * 0.74f, 640.f * 0.35f};

/// The bottle tilts this far towards the bottle it pours into.
constexpr float kTiltDegrees = 120.f;
constexpr float kTiltSeconds = 0.2f;
/// The weighing shows this long before it is judged.
constexpr float kWeighingSeconds = 2.f;

// Drawing order: the box backs, the bottles, the box fronts (a boxed bottle shows between
// them), then the weighing's veil, its icons and its blocker.
constexpr int Z_BOX_BACK = 1;
constexpr int Z_BOTTLE = 2;
constexpr int Z_BOX_FRONT = 3;
constexpr int Z_CHECK = 3;
constexpr int Z_VEIL = 4;
constexpr int Z_WEIGHT = 5;
constexpr int Z_BLOCKER = 6;
constexpr int TAG_BLOCKER = 1928;
constexpr int TAG_ALERT = 8252;

}  // namespace bottles_layout
