// Where the bent pond's stones are, in design points (layout::at converts them), and the frogs'
// z order. The background picture (frogs/frogs_fondo.png) draws its stones at these points:
// 0 to 4 along the front from the right to the bend on the left, 5 to 8 along the back to the
// right.
#pragma once

#include <algorithm>

#include "engine/types.h"
#include "source/framework/puzzle_layout.h"

namespace five_frogs_layout {

constexpr layout::DesignPoint kStones[] = {{840.f, 170.f}, {680.f, 190.f}, {510.f, 210.f},
                                           {330.f, 230.f}, {180.f, 260.f}, {300.f, 330.f},
                                           {480.f, 340.f}, {650.f, 360.f}, {820.f, 375.f}};
constexpr int kStoneCount = 9;

/// The pond picture is drawn in 960 x 720 of these units and covers the screen (layout::
/// coverScreen), so it grows with the width and wide screens cut off its top and bottom. The
/// stones are points of the picture, not of the screen: they grow with it about the screen's
/// centre. Where that would leave the front row's frogs lower than kLowestFrogY (its stones cut
/// off at the bottom edge), the picture and the stones are lifted together by pondLift().
constexpr float kPictureWidth = 960.f;
constexpr float kPictureHeight = 720.f;
constexpr float kLowestFrogY = 150.f;

/// How much larger the picture is than at 960 x 640, for a visible area.
inline float pondScale(float visibleWidth, float visibleHeight) {
    const float atDesign = std::max(960.f / kPictureWidth, 640.f / kPictureHeight);
    return std::max(visibleWidth / kPictureWidth, visibleHeight / kPictureHeight) / atDesign;
}

/// How far the picture and the stones are raised on a visible area (0 up to 3:2).
inline float pondLift(float visibleWidth, float visibleHeight) {
    float lowest = 640.f;
    for (const layout::DesignPoint& p : kStones) lowest = std::min(lowest, p.y);
    const float k = pondScale(visibleWidth, visibleHeight);
    return std::max(0.f, kLowestFrogY - (0.5f * visibleHeight + (lowest - 320.f) * k));
}

/// Where a frog on a stone stands, relative to the visible area's lower-left corner.
inline engine::Vec2 stoneOnScreen(int stone, float visibleWidth, float visibleHeight) {
    const layout::DesignPoint p = kStones[stone];
    const float k = pondScale(visibleWidth, visibleHeight);
    return engine::Vec2(0.5f * visibleWidth + (p.x - 480.f) * k,
                        0.5f * visibleHeight + (p.y - 320.f) * k + pondLift(visibleWidth, visibleHeight));
}
/// A jump rises this share of the window's height.
constexpr float kJumpHeight = 0.1f;

// The background is the base's, at LogicPuzzleScene::BACKGROUND_Z (0).
constexpr int Z_FROGS_BACK = 1;   // frogs on the back row (stones 5 to 8)
constexpr int Z_FROGS_FRONT = 2;  // frogs on the front row and the bend
constexpr int Z_JUMPING = 3;

/// The z of a frog standing on a stone: the front row is drawn over the back row.
constexpr int zOn(int stone) { return stone >= 5 ? Z_FROGS_BACK : Z_FROGS_FRONT; }

}  // namespace five_frogs_layout
