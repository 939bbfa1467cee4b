// Where level 2's things are, in design points (layout::at converts them), and its one z table.
// The background and island pictures draw their beaches and the open water at these points.
#pragma once

#include "source/framework/puzzle_layout.h"
#include "source/puzzles/goat/goat_rules.h"

namespace goat_layout {

/// An animal's spots on the left and the right bank (the right one mirrors the left).
struct Spots {
    goat::Piece piece;
    layout::DesignPoint left, right;
    const char* image;
};
constexpr Spots kAnimals[] = {
    {goat::Piece::Goat, {65.f, 300.f}, {895.f, 300.f}, "lobocabralechuga/sheep.png"},
    {goat::Piece::Wolf, {70.f, 170.f}, {890.f, 170.f}, "lobocabralechuga/wolf.png"},
    // Low on the beach, clear of the boat at its berth, so that it never looks aboard.
    {goat::Piece::Lettuce, {200.f, 110.f}, {760.f, 110.f}, "lobocabralechuga/lettuce.png"},
};

constexpr layout::DesignPoint kIslands = {480.f, 192.f};
/// The boat's berths; its seat lies 0.2 of its width left of its centre, at its middle height.
constexpr layout::DesignPoint kBerthLeft = {290.f, 240.f};
constexpr layout::DesignPoint kBerthRight = {640.f, 240.f};
constexpr float kSeatOffset = 0.2f;
/// A jump rises this share of the window's height.
constexpr float kJumpHeight = 0.1f;

// Drawing order: a seated passenger sits inside the hull (under it), the islands cover the boat's
// lower edge, and ashore the animals stand in front, the wolf before the lettuce before the goat.
constexpr int Z_SEATED = 1;  // over the background (LogicPuzzleScene::BACKGROUND_Z)
constexpr int Z_BOAT = 2;
constexpr int Z_ISLANDS = 3;
constexpr int zAshore(goat::Piece piece) {
    switch (piece) {
        case goat::Piece::Goat: return 4;
        case goat::Piece::Lettuce: return 10;
        case goat::Piece::Wolf: return 12;
    }
    return 4;
}

}  // namespace goat_layout
