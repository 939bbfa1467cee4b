// Where the bent pond's stones are, in design points (layout::at converts them), and the frogs'
// z order. The background picture (frogs/frogs_fondo.png) draws its stones at these points:
// 0 to 4 along the front from the right to the bend on the left, 5 to 8 along the back to the
// right.
#pragma once

#include "source/framework/puzzle_layout.h"

namespace five_frogs_layout {

constexpr layout::DesignPoint kStones[] = {{840.f, 170.f}, {680.f, 190.f}, {510.f, 210.f},
                                           {330.f, 230.f}, {180.f, 260.f}, {300.f, 330.f},
                                           {480.f, 340.f}, {650.f, 360.f}, {820.f, 375.f}};
constexpr int kStoneCount = 9;
/// A jump rises this share of the window's height.
constexpr float kJumpHeight = 0.1f;

// The background is the base's, at LogicPuzzleScene::BACKGROUND_Z (0).
constexpr int Z_FROGS_BACK = 1;   // frogs on the back row (stones 5 to 8)
constexpr int Z_FROGS_FRONT = 2;  // frogs on the front row and the bend
constexpr int Z_JUMPING = 3;

/// The z of a frog standing on a stone: the front row is drawn over the back row.
constexpr int zOn(int stone) { return stone >= 5 ? Z_FROGS_BACK : Z_FROGS_FRONT; }

}  // namespace five_frogs_layout
