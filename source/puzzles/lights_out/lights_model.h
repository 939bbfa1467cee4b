// LightsModel: the rules of Logic level 14, lights out, with no engine in sight.
//
// A five-by-five board of diamonds, each lit or dark. Touching a diamond switches it and its up to
// four orthogonal neighbours. The board starts as one of five fixed patterns; the player has 15
// touches to light all 25 diamonds, and the sixteenth touch loses without switching anything.
//
// How the scene uses it
// - A touch goes to touch(row, column); the answer lists the diamonds it switched (the touched one
//   first, then its neighbours above, below, right and left), or says it lost, or that it was
//   ignored. The scene turns the switched cells into their new pictures and sounds.
// - outcome() is the win and loss check: the scene runs it a second after a touch, and right away
//   after the losing one.
// - The hint is the stored solution's cells (hintScript()), which the scene's guide has the player
//   touch one by one from the start.
//
// Decisions
// - A loss is final: once the counter has gone below zero every touch is ignored and outcome()
//   stays lost, even if the board had been lit a moment before. The win is judged when the
//   scene's delayed check runs, on the board as it is then; a touch in between counts.
// - Cells are numbered row × 5 + column, row 0 at the bottom; the patterns are strings of '1'
//   (lit) and '0' (dark) in that order, and a solution's '1's mark the cells to touch.
// - The pattern is picked from a non-negative random number (pickBoard), so the index is never
//   negative whatever the generator gives.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "source/framework/puzzle_rules.h"

namespace lights {

constexpr int SIZE = 5;
constexpr int CELLS = SIZE * SIZE;
constexpr int TOUCHES = 15;
constexpr int BOARDS = 5;

/// What a touch did.
struct Touch {
    enum class Kind {
        Ignored,   ///< off the board, or after the loss: nothing at all
        Switched,  ///< `cells` switched, one touch spent
        Lost,      ///< the touch past the last one: the counter shows -1 and the level is lost
    };
    Kind kind = Kind::Ignored;
    std::vector<int> cells;  ///< Switched: the touched cell first, then its neighbours
};

/// The board as puzzle::LevelRules sees it: the lights as a pattern string and the touches left.
using LightsPosition = std::pair<std::string, int>;

class LightsModel : public puzzle::LevelRules<LightsPosition, int> {
public:
    /// The starting pattern and stored solution of a board (0..4); "" for any other index.
    static const char* pattern(int board);
    static const char* solution(int board);
    /// The board a random draw picks.
    static int pickBoard(unsigned long draw) { return static_cast<int>(draw % BOARDS); }
    static int cell(int row, int column) { return row * SIZE + column; }
    static int rowOf(int cell) { return cell / SIZE; }
    static int columnOf(int cell) { return cell % SIZE; }

    explicit LightsModel(int board = 0);

    int board() const { return board_; }
    bool isLit(int row, int column) const;
    bool wasLit(int row, int column) const;  ///< lit in the starting pattern
    /// The whole board as a pattern string.
    std::string lights() const;
    int touchesLeft() const { return left_; }
    bool allLit() const;

    /// A touch on a diamond.
    Touch touch(int row, int column);

    /// Lost ("LIGHTSOUT_NO_MORE_MOVES") past the last touch, else won (3 stars) with every diamond
    /// lit, else playing.
    puzzle::Outcome outcome() const override;

    // ---- puzzle::LevelRules: a move is the cell touched ---------------------------------------------------
    Position position() const override { return {lit_, left_}; }
    /// The lights and the counter as given; a pattern of another size is ignored.
    void restore(const Position& position) override;
    /// Every cell while the level is undecided.
    std::vector<Move> legalMoves() const override;
    void playMove(const Move& cell) override;

    /// The fewest touches that light every diamond of a pattern, or -1 when none do. The board has
    /// too many positions for a search, so this solves the touches as a linear system over the
    /// two-element field (a touch twice is no touch; the order does not matter).
    static int fewestPresses(const std::string& pattern);
    /// Touches left fewer than the fewest that light the board.
    bool deadEnd() const;

    /// The hint as the player plays it: the stored solution's cells in the order they are offered.
    static puzzle::HintScript hintScript(int board);

private:
    static bool inside(int row, int column) { return row >= 0 && row < SIZE && column >= 0 && column < SIZE; }

    int board_ = 0;
    std::string start_;
    std::string lit_;
    int left_ = TOUCHES;
};

}  // namespace lights
