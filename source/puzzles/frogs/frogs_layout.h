// Where the pond's things are, in design points (layout::at converts them), and their z order.
// The background picture draws its stones at these points.
#pragma once

#include "source/framework/puzzle_layout.h"

namespace frogs_layout {

/// The stones' centres, left to right; the frogs stand on them.
constexpr layout::DesignPoint kStones[] = {{180.f, 224.f}, {330.f, 224.f}, {480.f, 224.f}, {680.f, 224.f},
                                           {840.f, 224.f}};
constexpr int kStoneCount = 5;
/// A jump rises this share of the window's height: enough to clear a frog (about 85 points tall)
/// it jumps over.
constexpr float kJumpHeight = 0.15f;

constexpr int Z_FROGS = 1;  // over the background (LogicPuzzleScene::BACKGROUND_Z)

}  // namespace frogs_layout
