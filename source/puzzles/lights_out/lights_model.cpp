// LightsModel: see the header for the rules and the decisions.
#include "source/puzzles/lights_out/lights_model.h"

#include <algorithm>
#include <cstddef>

namespace lights {

namespace {

std::size_t idx(int i) { return static_cast<std::size_t>(i); }

// The five starting patterns and, at the same index, a set of touches that lights each.
const char* const PATTERNS[BOARDS] = {
    "0110010001010110111101001", "0101000011110111100011100", "1111111001101001011111110",
    "0101111110001101110000011", "0100010010101110100111011",
};
const char* const SOLUTIONS[BOARDS] = {
    "0110000001000011011000000", "1000001101111010000011010", "0100011100001001100101011",
    "0000010100101111111111010", "0100101000110000010000000",
};

}  // namespace

const char* LightsModel::pattern(int board) { return board >= 0 && board < BOARDS ? PATTERNS[board] : ""; }
const char* LightsModel::solution(int board) { return board >= 0 && board < BOARDS ? SOLUTIONS[board] : ""; }

LightsModel::LightsModel(int board) : board_(std::clamp(board, 0, BOARDS - 1)) {
    start_ = pattern(board_);
    lit_ = start_;
}

bool LightsModel::isLit(int row, int column) const {
    return inside(row, column) && lit_[idx(cell(row, column))] == '1';
}

bool LightsModel::wasLit(int row, int column) const {
    return inside(row, column) && start_[idx(cell(row, column))] == '1';
}

std::string LightsModel::lights() const { return lit_; }

bool LightsModel::allLit() const { return lit_.find('0') == std::string::npos; }

Touch LightsModel::touch(int row, int column) {
    Touch t;
    if (!inside(row, column) || left_ <= 0 || allLit()) return t;
    --left_;
    t.kind = Touch::Kind::Switched;
    const int around[][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& d : around) {
        const int r = row + d[0], k = column + d[1];
        if (!inside(r, k)) continue;
        char& ch = lit_[idx(cell(r, k))];
        ch = ch == '1' ? '0' : '1';
        t.cells.push_back(cell(r, k));
    }
    return t;
}

puzzle::Outcome LightsModel::outcome() const {
    if (allLit()) return puzzle::Outcome::won(3);
    if (left_ <= 0) return puzzle::Outcome::lost("LIGHTSOUT_NO_MORE_MOVES");
    return puzzle::Outcome::playing();
}

puzzle::HintScript LightsModel::hintScript(int board) {
    puzzle::HintScript script;
    const std::string s = solution(board);
    for (int c = static_cast<int>(s.size()) - 1; c >= 0; --c)
        if (s[idx(c)] == '1') script.push_back(puzzle::HintStep::tap(c));
    return script;
}

}  // namespace lights
