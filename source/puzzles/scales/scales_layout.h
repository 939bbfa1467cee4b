// Where level 13's things are, in design points (layout::at converts them), and its one z table.
#pragma once

#include <array>

#include "source/framework/puzzle_layout.h"
#include "source/puzzles/scales/scales_model.h"

namespace scales_layout {

/// Cake n's place off the pans: the top row (0..4) stands on 0.3 of the height, the bottom row
/// (5..8) on 0.15; a cake's centre is half its height above that line.
constexpr std::array<layout::DesignPoint, scales::NUM_CAKES> kCakeLine = {{
    {96.f, 192.f}, {288.f, 192.f}, {480.f, 192.f}, {672.f, 192.f}, {864.f, 192.f},
    {192.f, 96.f}, {384.f, 96.f}, {576.f, 96.f}, {768.f, 96.f}}};
constexpr layout::DesignPoint kPanLeft = {240.f, 384.f};
constexpr layout::DesignPoint kPanRight = {720.f, 384.f};
/// Places on a pan, as shares of its width; cakes stand 1.4 pan heights above its centre.
constexpr std::array<float, scales::SLOTS_PER_PAN> kSlotX = {0.07f, 0.29f, 0.5f, 0.71f, 0.93f};
constexpr float kSlotRise = 1.4f;
/// The stand's height as a share of the screen's, at most: lower where the weigh button on its
/// top, swinging kSwingDegrees from upright, would pass kTopMargin below the screen's top.
constexpr float kStandHeight = 0.9f;
constexpr float kSwingDegrees = 10.f;
constexpr float kTopMargin = 4.f;
/// The band that asks for the odd cake.
constexpr float kBandY = 640.f * 0.8f;
constexpr float kBandHeight = 0.2f;

constexpr float kPanDown = 25.f;     ///< a balanced scale dips this far
constexpr float kPanTip = 75.f;      ///< the heavier pan goes this far down
constexpr float kPanSeconds = 0.5f;
constexpr float kPanHold = 1.5f;
constexpr float kNeedleDegrees = 50.f;
constexpr float kFallDistance = 200.f;

constexpr int Z_STAND = 1;
constexpr int Z_CAKE = 4;
constexpr int Z_PAN = 5;
constexpr int Z_BUTTON = 6;
constexpr int Z_BAND = 7;
constexpr int Z_BLOCKER = 8;
constexpr int TAG_BLOCKER = 1928;
constexpr int TAG_DIAL = 666;
constexpr int TAG_NEEDLE = 667;
constexpr int TAG_BAND = 572;
constexpr int TAG_SWING = 31;
constexpr int TAG_JUMP = 32;

}  // namespace scales_layout
