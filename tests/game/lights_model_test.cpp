// Lights out's rules alone: what a touch switches, the touch budget and its loss, each board
// proven solvable within the budget by a solver written here, and the guided hint.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "source/puzzles/lights_out/lights_model.h"

namespace {

using lights::LightsModel;
using lights::Touch;

// Independent of the model: the board after touching `cell` on `board` (both as '0'/'1' strings,
// row-major, row 0 at the bottom).
void press(std::string& board, int cell) {
    const int r = cell / 5, c = cell % 5;
    const int around[][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& d : around) {
        const int rr = r + d[0], cc = c + d[1];
        if (rr < 0 || rr > 4 || cc < 0 || cc > 4) continue;
        char& ch = board[static_cast<std::size_t>(rr * 5 + cc)];
        ch = ch == '1' ? '0' : '1';
    }
}

// Every set of touches that lights the whole board: choose the touches of the bottom row, then
// each dark diamond can only be lit from the row above it; keep the choices that end all lit.
std::vector<std::string> solutions(const std::string& start) {
    std::vector<std::string> found;
    for (int first = 0; first < 32; ++first) {
        std::string b = start, touches(25, '0');
        for (int c = 0; c < 5; ++c)
            if (first >> c & 1) {
                press(b, c);
                touches[static_cast<std::size_t>(c)] = '1';
            }
        for (int r = 1; r < 5; ++r)
            for (int c = 0; c < 5; ++c)
                if (b[static_cast<std::size_t>((r - 1) * 5 + c)] == '0') {
                    press(b, r * 5 + c);
                    touches[static_cast<std::size_t>(r * 5 + c)] = '1';
                }
        if (b.find('0') == std::string::npos) found.push_back(touches);
    }
    return found;
}

int ones(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '1')); }

TEST(LightsModelTest, ATouchSwitchesTheDiamondAndItsNeighbours) {
    struct Row {
        const char* name;
        int row, column;
        std::vector<int> cells;  // the touched one first, then above, below, right, left
    };
    const Row rows[] = {
        {"bottom-left corner", 0, 0, {0, 5, 1}},
        {"top-right corner", 4, 4, {24, 19, 23}},
        {"bottom edge", 0, 2, {2, 7, 3, 1}},
        {"left edge", 3, 0, {15, 20, 10, 16}},
        {"inside", 2, 2, {12, 17, 7, 13, 11}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        LightsModel m(0);
        std::string want = m.lights();
        const Touch t = m.touch(r.row, r.column);
        EXPECT_EQ(t.kind, Touch::Kind::Switched);
        EXPECT_EQ(t.cells, r.cells);
        press(want, LightsModel::cell(r.row, r.column));
        EXPECT_EQ(m.lights(), want);
        EXPECT_EQ(m.touchesLeft(), 14);
        for (int c : r.cells) EXPECT_NE(m.isLit(c / 5, c % 5), m.wasLit(c / 5, c % 5));
    }
    LightsModel m(2);
    EXPECT_EQ(m.touch(5, 0).kind, Touch::Kind::Ignored);
    EXPECT_EQ(m.touch(0, -1).kind, Touch::Kind::Ignored);
    EXPECT_EQ(m.touchesLeft(), 15) << "a touch off the board costs nothing";
    m.touch(1, 3);
    m.touch(1, 3);
    EXPECT_EQ(m.lights(), LightsModel::pattern(2)) << "twice restores the board";
    EXPECT_EQ(m.touchesLeft(), 13) << "and costs two";
}

// The fifteenth touch decides the level: a win when it lights the board, a loss otherwise; the
// counter stops at zero and every later touch is ignored, so the verdict cannot change.
TEST(LightsModelTest, TheLastTouchOfTheBudgetDecidesTheLevel) {
    struct Case {
        const char* what;
        bool lightIt;  // the last touch completes the board
        puzzle::Outcome outcome;
    };
    const Case cases[] = {
        {"spent on a board still dark", false, puzzle::Outcome::lost("LIGHTSOUT_NO_MORE_MOVES")},
        {"spent lighting the board", true, puzzle::Outcome::won(3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LightsModel m(0);  // seven touches solve it
        if (c.lightIt) {
            for (int i = 0; i < 8; ++i) m.touch(0, 0);  // eight spent on one diamond first
            const std::string s = LightsModel::solution(0);
            for (int cell = 0; cell < lights::CELLS; ++cell)
                if (s[static_cast<std::size_t>(cell)] == '1') {
                    ASSERT_EQ(m.touch(cell / 5, cell % 5).kind, Touch::Kind::Switched);
                }
        } else {
            for (int i = 0; i < 14; ++i) m.touch(2, 2);
            EXPECT_TRUE(m.outcome().isPlaying()) << "one touch left";
            ASSERT_EQ(m.touch(2, 2).kind, Touch::Kind::Switched) << "the fifteenth switches";
        }
        EXPECT_EQ(m.touchesLeft(), 0);
        EXPECT_EQ(m.outcome(), c.outcome);
        const std::string before = m.lights();
        EXPECT_EQ(m.touch(1, 1).kind, Touch::Kind::Ignored) << "nothing past the budget";
        EXPECT_EQ(m.touchesLeft(), 0) << "never below zero";
        EXPECT_EQ(m.lights(), before);
        EXPECT_EQ(m.outcome(), c.outcome);
    }
}

TEST(LightsModelTest, EveryBoardIsSolvableWithinTheBudget) {
    // The fewest touches that light each board, found by the solver above; the stored solutions
    // need 7, 11, 11, 14 and 6.
    const int fewest[lights::BOARDS] = {7, 9, 11, 10, 6};
    for (int b = 0; b < lights::BOARDS; ++b) {
        SCOPED_TRACE("board " + std::to_string(b));
        const std::string start = LightsModel::pattern(b);
        ASSERT_EQ(start.size(), 25u);
        EXPECT_NE(start.find('0'), std::string::npos) << "not lit to begin with";
        const std::vector<std::string> all = solutions(start);
        ASSERT_FALSE(all.empty());
        int best = 25;
        for (const std::string& s : all) best = std::min(best, ones(s));
        EXPECT_EQ(best, fewest[b]);
        EXPECT_LE(best, lights::TOUCHES);
        const std::string stored = LightsModel::solution(b);
        EXPECT_NE(std::find(all.begin(), all.end(), stored), all.end()) << "the stored solution lights it";
        EXPECT_LE(ones(stored), lights::TOUCHES);

        // Played on the model, in row order, the stored touches win.
        LightsModel m(b);
        for (int c = 0; c < lights::CELLS; ++c)
            if (stored[static_cast<std::size_t>(c)] == '1') m.touch(c / 5, c % 5);
        EXPECT_EQ(m.outcome(), puzzle::Outcome::won(3));
        EXPECT_EQ(m.touchesLeft(), lights::TOUCHES - ones(stored));
    }
    EXPECT_STREQ(LightsModel::pattern(5), "");
    EXPECT_STREQ(LightsModel::pattern(-1), "");
}

TEST(LightsModelTest, RandomDrawsPickEveryBoard) {
    const unsigned long draws[] = {0, 1, 2, 3, 4, 5, 9, 4294967295ul, 2147483648ul};
    const int boards[] = {0, 1, 2, 3, 4, 0, 4, 0, 3};
    for (std::size_t i = 0; i < std::size(draws); ++i) EXPECT_EQ(LightsModel::pickBoard(draws[i]), boards[i]);
}

// The hint is the stored solution, last in row order first: touched in that order from the start
// it lights every board within the budget.
TEST(LightsModelTest, TheHintSolvesEveryBoard) {
    for (int b = 0; b < lights::BOARDS; ++b) {
        SCOPED_TRACE("board " + std::to_string(b));
        LightsModel m(b);
        const puzzle::HintScript script = LightsModel::hintScript(b);
        ASSERT_EQ(static_cast<int>(script.size()), ones(LightsModel::solution(b)));
        ASSERT_LE(static_cast<int>(script.size()), lights::TOUCHES);
        for (std::size_t i = 0; i < script.size(); ++i) {
            const int target = script[i].piece;
            if (i > 0) {
                EXPECT_LT(target, script[i - 1].piece) << "offered from the last cell back";
            }
            EXPECT_EQ(m.outcome(), puzzle::Outcome::playing());
            EXPECT_EQ(m.touch(target / 5, target % 5).kind, Touch::Kind::Switched);
        }
        EXPECT_EQ(m.outcome(), puzzle::Outcome::won(3));
    }
}

}  // namespace
