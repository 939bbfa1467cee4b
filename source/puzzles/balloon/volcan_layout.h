// Where level 3's things are, in design points (layout::at converts them), and its z table. The
// volcano picture draws a ground on each side under these spots, the lava between them, and the
// crater under the balloon's moorings.
#pragma once

#include "source/framework/puzzle_layout.h"
#include "source/puzzles/balloon/bears_model.h"

namespace volcan_layout {

/// An animal's picture, its spots on the two sides and its drawing order on the ground.
struct Spots {
    int animal;
    const char* image;
    layout::DesignPoint left, right;
    int zOrden;
};
constexpr Spots kAnimals[balloon::ANIMALS] = {
    {balloon::Bear1, "volcan/bear_r.png", {48.f, 256.f}, {912.f, 256.f}, 10},
    {balloon::Bear2, "volcan/bear_m.png", {192.f, 288.f}, {796.8f, 294.4f}, 10},
    {balloon::Bear3, "volcan/bear_b.png", {316.8f, 236.8f}, {643.2f, 262.4f}, 10},
    {balloon::Baby1, "volcan/baby_r.png", {67.2f, 179.2f}, {892.8f, 179.2f}, 11},
    {balloon::Baby2, "volcan/baby_m.png", {192.f, 185.6f}, {816.f, 224.f}, 11},
    {balloon::Baby3, "volcan/baby_b.png", {288.f, 160.f}, {633.6f, 192.f}, 11},
};

/// The balloon's moorings, as far either side of the crater as each other, so that where it
/// stands says which bank it serves.
constexpr layout::DesignPoint kMooringLeft = {384.f, 576.f};
constexpr layout::DesignPoint kMooringRight = {576.f, 608.f};
/// The seats on the balloon's picture, as shares of its width and height.
constexpr layout::DesignPoint kSeats[2] = {{0.25f, 0.15f}, {0.5f, 0.15f}};
/// A boarding jump rises this many points.
constexpr float kBoardingHeight = 100.f;
/// The balloon answers taps from this share of its height below its centre up to its top (and
/// as far again above): the basket and the animals in it are left to the animals.
constexpr float kTouchBelowCentre = 0.2f;
constexpr unsigned char kBalloonOpacity = 200;

/// Cubs stand in front of mothers; every animal is drawn under the balloon, so those aboard sit
/// behind the basket.
constexpr int Z_BEAR = 10;
constexpr int Z_BABY = 11;
constexpr int Z_BALLOON = 12;
/// The balloon's label, on the balloon.
constexpr int Z_LABEL = 2;

}  // namespace volcan_layout
