// Where a puzzle's things go, in one unit: points of the 960 x 640 design.
//
// The visible height is always 640 points; the visible width follows the window (960 at 3:2,
// about 1387 at 19.5:9). A design point keeps its share of the screen: x is stretched with the
// visible width, y stays as designed. A puzzle writes its positions once, in a table of design
// points, and converts them here when it places a piece; tests read the same table.
//
// The content scale factor (texture pixels per point) is the puzzle's business too: pictures
// are drawn for a 960-point-wide screen, so 960 / visible width keeps each picture's share of
// the width on every shape. It is set once, before anything of the scene is built.
#pragma once

#include "engine/sprite.h"
#include "engine/types.h"

namespace layout {

/// A point of the 960 x 640 design.
struct DesignPoint {
    float x = 0.f;
    float y = 0.f;
};

constexpr float kDesignWidth = 960.f;
constexpr float kDesignHeight = 640.f;

/// A design point on the visible area, origin included.
engine::Vec2 at(DesignPoint p);
inline engine::Vec2 at(float x, float y) { return at(DesignPoint{x, y}); }
/// The design's horizontal length on the visible area (widths, horizontal offsets).
float width(float designPoints);
/// Sets the content scale factor every puzzle draws with.
void applyContentScale();
/// Centres a background on the visible area, scaled by the larger ratio so it covers the screen.
void coverScreen(engine::Sprite* background);

}  // namespace layout
