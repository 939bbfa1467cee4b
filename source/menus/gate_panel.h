// The panel of the level gates: the 9-slice "ui/levels/panel.png" at 0.7 x 0.7 of the window,
// sliding in from the left to the window's centre in 0.35 s (ease in-out, rate 3).
#pragma once
#include "engine/nine_slice.h"
#include "engine/node.h"
#include "engine/types.h"

/// Adds the sliding panel to `parent` with `tag`; null (nothing added) if the picture is missing.
engine::NineSliceSprite* addSlidingGatePanel(engine::Node* parent, const engine::Size& win, int tag);
