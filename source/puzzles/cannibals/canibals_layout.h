// Where level 4's things are, in design points (layout::at converts them), and its z table. The
// river picture draws the banks under these spots and open water along the canoe's lane.
#pragma once

#include "source/framework/puzzle_layout.h"
#include "source/puzzles/cannibals/canibals_model.h"

namespace canibals_layout {

/// A person's spots on the two banks, its drawing order when created and the one it takes each
/// time it is set on a bank.
struct Spots {
    int person;
    layout::DesignPoint left, right;
    int zCreated;
    int zOrden;
};
constexpr Spots kPeople[cannibals::PEOPLE] = {
    {cannibals::Explorer1, {65.f, 160.f}, {915.f, 160.f}, 4, 5},
    {cannibals::Explorer2, {145.f, 140.f}, {835.f, 140.f}, 6, 6},
    {cannibals::Explorer3, {200.f, 170.f}, {780.f, 170.f}, 4, 5},
    {cannibals::Cannibal1, {65.f, 390.f}, {930.f, 270.f}, 4, 4},
    {cannibals::Cannibal2, {165.f, 380.f}, {863.f, 250.f}, 4, 4},
    {cannibals::Cannibal3, {265.f, 375.f}, {800.f, 240.f}, 4, 4},
};

/// The canoe's berths.
constexpr layout::DesignPoint kBerthLeft = {370.f, 150.f};
constexpr layout::DesignPoint kBerthRight = {600.f, 150.f};
/// The seats on the canoe's picture: x as a share of its width, y in points above its bottom.
constexpr float kSeatX[2] = {0.33f, 0.66f};
constexpr float kSeatY = 100.f;
/// The hull's rim, as a share of the picture's height from its bottom.
constexpr float kHullTop = 0.67f;
/// A boarding jump rises this many points.
constexpr float kBoardingHeight = 100.f;

/// Every person is drawn under the canoe: in it they sit behind the hull.
constexpr int Z_CANOE = 7;
/// The canoe's label, on the canoe.
constexpr int Z_LABEL = 1;

}  // namespace canibals_layout
