// Where level 12's things are, in design points (layout::at converts them), and its one z table.
// The background's packed-earth band lies under the sacks; the posts stand in the grass below.
#pragma once

#include <array>

#include "source/framework/puzzle_layout.h"
#include "source/puzzles/sacks/sacks_model.h"

namespace sacks_layout {

/// Sacks 1..6 (index 0 is sack 1).
constexpr std::array<float, sacks::NUM_SACKS> kSackX = {96.f, 240.f, 432.f, 528.f, 720.f, 864.f};
constexpr float kSackY = 640.f * 0.4f;
/// Posts 1..3 and the signs resting on them.
constexpr std::array<float, sacks::NUM_POSTS> kPostX = {144.f, 480.f, 768.f};
constexpr float kPostY = 640.f * 0.15f;
constexpr float kSignY = 640.f * 0.25f;
/// Where the signs wait, swinging, once a sack is open.
constexpr float kSignRaisedY = 640.f * 0.75f;
/// The stage badges, 1..4.
constexpr float badgeX(int i) { return 960.f * (0.3f + 0.07f * static_cast<float>(i)); }
constexpr float kBadgeY = 640.f * 0.9f;
/// An opened sack's filling sits on its mouth.
constexpr float kFillingX = 0.5f;
constexpr float kFillingY = 0.95f;
/// A sign's two item icons, as shares of the sign, drawn at half size.
constexpr float kItem1X = 0.27f, kItem1Y = 0.52f, kItem2X = 0.7f, kItem2Y = 0.5f, kItemScale = 0.5f;

constexpr float kMoveSeconds = 0.5f;
constexpr float kTipDelay = 0.5f;
/// The tip box's close button, as large as the help board's (the box draws it at half size).
constexpr float kTipCloseScale = 0.85f;
constexpr float kFinishDelay = 1.f;

/// Model numbers of the pieces: sacks are 1..6, sign s is SIGN_PIECE + s.
constexpr int SIGN_PIECE = 10;

constexpr int Z_POST = 1;
constexpr int Z_SACK = 2;
constexpr int Z_SIGN = 3;
constexpr int Z_BADGE = 4;
constexpr int TAG_BADGE_BASE = 234;
constexpr int TAG_PULSE = 41;
constexpr int TAG_BLINK = 42;
constexpr int TAG_SWING = 43;

}  // namespace sacks_layout
