// Where the tower's things are, in design points (layout::at converts them), and their z order.
// The first disk of a stick rests at 0.15 of the stick's height above the bottom edge, where the
// ground strip's top edge is (the strip is that tall), so the tower stands on the ground on
// every screen; each disk above rests 0.6 of a disk's height higher.
#pragma once

#include "source/framework/puzzle_layout.h"

namespace disks_layout {

/// The sticks' centres, left to right.
constexpr layout::DesignPoint kSticks[] = {{192.f, 224.f}, {480.f, 224.f}, {768.f, 224.f}};
/// The moves-left counter.
constexpr layout::DesignPoint kCounter = {480.f, 576.f};
constexpr float kCounterWidth = 400.f;  // design points
/// The first disk's foot, as a share of the stick's height; the step between two disks, as a
/// share of a disk's height.
constexpr float kFootOnStick = 0.15f;
constexpr float kStackStep = 0.6f;

// The background is the base's, at LogicPuzzleScene::BACKGROUND_Z (0).
constexpr int Z_STICKS = 1;
constexpr int Z_GROUND = 2;
constexpr int Z_DISKS = 3;  // plus the disk's place on its stick, bottom first
constexpr int Z_COUNTER = 15;
constexpr int Z_LIFTED = 20;

}  // namespace disks_layout
