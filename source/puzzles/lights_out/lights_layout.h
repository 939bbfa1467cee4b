// Where lights out's things are, in design points (layout::at converts them), and their z order.
// The board fills half the width and four fifths of the height: cells 96 design points wide and
// 102.4 high, columns centred from 288 to 672, rows from 166.4 (row 0, at the bottom) to 576.
#pragma once

#include "source/framework/puzzle_layout.h"

namespace lights_layout {

constexpr float kCellWidth = 96.f;
constexpr float kCellHeight = 102.4f;
/// The centre of the cell of row 0, column 0.
constexpr layout::DesignPoint kFirstCell = {288.f, 166.4f};
/// The touches-left counter.
constexpr layout::DesignPoint kCounter = {144.f, 320.f};

/// The centre of a cell.
constexpr layout::DesignPoint cell(int row, int column) {
    return {kFirstCell.x + static_cast<float>(column) * kCellWidth, kFirstCell.y + static_cast<float>(row) * kCellHeight};
}

// The background is the base's, at LogicPuzzleScene::BACKGROUND_Z (0).
constexpr int Z_DIAMONDS = 1;
constexpr int Z_COUNTER = 1;
constexpr int Z_COUNTER_LABEL = 2;

}  // namespace lights_layout
