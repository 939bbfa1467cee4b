// LightsModel: see the header for the rules and the decisions.
#include "source/puzzles/lights_out/lights_model.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace lights {

namespace {

// Holds the board as a 25-character string and the touches left as a counter, and derives the
// outcome from these two alone, so restoring a Position brings back all that play changes. Both
// the player's touches and playMove() go through touch(), which spends a touch and switches cells.
// Hints come from the stored solutions, while the dead-end check solves the current lights afresh
// as equations over bits.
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

// Clamped because an index outside 0..4 would give an empty pattern, and isLit() and touch() index
// the string without checking its length.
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
    if (!inside(row, column) || left_ < 0) return t;
    // The counter goes from 0 to -1 on the losing touch; that negative value is itself the record
    // of the loss, read above and by outcome().
    --left_;
    if (left_ < 0) {
        t.kind = Touch::Kind::Lost;
        return t;
    }
    t.kind = Touch::Kind::Switched;
    const int around[][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& d : around) {
        const int r = row + d[0], k = column + d[1];
        // Testing row and column keeps edges from wrapping: from row 0, column 4, the step to
        // column 5 would number cell 5, the first of row 1.
        if (!inside(r, k)) continue;
        char& ch = lit_[idx(cell(r, k))];
        ch = ch == '1' ? '0' : '1';
        t.cells.push_back(cell(r, k));
    }
    return t;
}

puzzle::Outcome LightsModel::outcome() const {
    if (left_ < 0) return puzzle::Outcome::lost("LIGHTSOUT_NO_MORE_MOVES");
    if (allLit()) return puzzle::Outcome::won(3);
    return puzzle::Outcome::playing();
}

puzzle::HintScript LightsModel::hintScript(int board) {
    puzzle::HintScript script;
    const std::string s = solution(board);
    // Runs from the highest cell down: board 0 gives taps 18, 17, 15, 14, 9, 2, 1. An unknown
    // board has an empty solution and yields no taps.
    for (int c = static_cast<int>(s.size()) - 1; c >= 0; --c)
        if (s[idx(c)] == '1') script.push_back(puzzle::HintStep::tap(c));
    return script;
}

// ---- puzzle::LevelRules ------------------------------------------------------------------------------

void LightsModel::restore(const Position& position) {
    if (position.first.size() != static_cast<std::size_t>(CELLS)) return;
    lit_ = position.first;
    left_ = position.second;
}

std::vector<int> LightsModel::legalMoves() const {
    std::vector<int> out;
    if (!outcome().isPlaying()) return out;
    for (int c = 0; c < CELLS; ++c) out.push_back(c);
    return out;
}

void LightsModel::playMove(const Move& c) { touch(rowOf(c), columnOf(c)); }

int LightsModel::fewestPresses(const std::string& pattern) {
    if (pattern.size() != static_cast<std::size_t>(CELLS)) return -1;
    // Row c of the system: the touches that switch cell c (bits 0..24), and whether it must switch
    // (bit 25: it is dark now).
    using Row = std::uint32_t;
    constexpr Row RHS = Row{1} << CELLS;
    std::vector<Row> rows(static_cast<std::size_t>(CELLS), 0);
    for (int c = 0; c < CELLS; ++c) {
        const int r = rowOf(c), k = columnOf(c);
        // Touching is symmetric, so the touches that switch c are those on c and its neighbours.
        // Cell 0, if dark, gets bits 0, 1 and 5 plus bit 25.
        Row row = pattern[idx(c)] == '1' ? 0 : RHS;
        const int around[][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& d : around)
            if (inside(r + d[0], k + d[1])) row |= Row{1} << cell(r + d[0], k + d[1]);
        rows[idx(c)] = row;
    }
    // Gauss-Jordan elimination; the columns without a pivot are the free touches.
    std::vector<int> pivotOf(static_cast<std::size_t>(CELLS), -1);
    int rank = 0;
    for (int col = 0; col < CELLS; ++col) {
        int pick = -1;
        for (int i = rank; i < CELLS && pick < 0; ++i)
            if (rows[idx(i)] & (Row{1} << col)) pick = i;
        if (pick < 0) continue;
        std::swap(rows[idx(pick)], rows[idx(rank)]);
        // Clears the column above the pivot as well as below, so a pivot row ends up holding its
        // own touch and free touches only.
        for (int i = 0; i < CELLS; ++i)
            if (i != rank && (rows[idx(i)] & (Row{1} << col))) rows[idx(i)] ^= rows[idx(rank)];
        pivotOf[idx(col)] = rank++;
    }
    for (int i = rank; i < CELLS; ++i)
        if (rows[idx(i)] & RHS) return -1;  // 0 = 1: no touches light this pattern
    std::vector<int> freeCols;
    for (int col = 0; col < CELLS; ++col)
        if (pivotOf[idx(col)] < 0) freeCols.push_back(col);
    int best = -1;
    // Tries every setting of the free touches. The 5×5 system has rank 23, which leaves two free
    // touches and so four solutions to compare.
    for (Row choice = 0; choice < (Row{1} << freeCols.size()); ++choice) {
        int presses = 0;
        for (std::size_t f = 0; f < freeCols.size(); ++f) presses += (choice >> f) & 1u;
        for (int col = 0; col < CELLS; ++col) {
            const int pr = pivotOf[idx(col)];
            if (pr < 0) continue;
            // With the free touches fixed, the pivot touch is the right-hand bit, flipped once for
            // each chosen free touch in its row.
            Row v = (rows[idx(pr)] & RHS) ? 1u : 0u;
            for (std::size_t f = 0; f < freeCols.size(); ++f)
                if ((choice >> f) & 1u) v ^= (rows[idx(pr)] >> freeCols[f]) & 1u;
            presses += static_cast<int>(v);
        }
        if (best < 0 || presses < best) best = presses;
    }
    return best;
}

bool LightsModel::deadEnd() const {
    if (!outcome().isPlaying()) return false;
    const int need = fewestPresses(lit_);
    // Equality can still win: needing 7 with 7 left is no dead end, with 6 left it is.
    return need < 0 || left_ < need;
}

}  // namespace lights
