// FrogsModel: the rules of the frog puzzles, with no engine in sight.
//
// A row of 2k + 1 stones (k = 2 on Logic level 1). Green frogs start on the k left stones and
// only ever move to higher stones; brown frogs start on the k right stones and only move to lower
// ones; the middle stone starts free. A frog slides onto the next stone when it is free, or jumps
// over the frog standing there (of either colour) when the stone beyond is free. The puzzle is
// solved when the browns hold the k left stones and the greens the k right ones.
//
// Decisions
// - A frog is named by the stone it starts on (0, 1, 3, 4 on level 1), the way the scene and
//   its hint script address the frogs wherever they stand by then. A layout built for a test
//   ("G.GBB") names each frog by the stone it stands on in that layout.
// - Asking and moving are separate: moveFor() answers "may this frog move, and where to" without
//   changing anything; apply() makes the same move and returns it, so the scene turns the very
//   answer it acted on into its jump and its sounds. A refused move says why.
// - There is no losing state in these puzzles: a position in which no frog can move (isStuck)
//   simply waits for the player's retry. The question is answered for tests and tools only.
// - A frog is moving from the take-off that apply() starts until the scene reports its landing
//   (landed); a moving frog may not move again, but the others may, and they already see the
//   stone it is bound for.
// - As puzzle::LevelRules the position is the frog on each stone (NONE for a free one); a move is
//   the frog tapped.
// - isSettled() is the gate of the win check: only with every stone but the middle one taken is
//   the position worth judging, so the outcome flow runs only then.
#pragma once

#include <string>
#include <vector>

#include "source/framework/puzzle_rules.h"

/// Why a frog may not move.
enum class FrogRefusal {
    None,     ///< the move is allowed
    NoFrog,   ///< no such frog
    Blocked,  ///< the next stone and the one beyond are both taken
    Edge,     ///< the target would lie off the row
    Moving,   ///< the frog is still in the air
};

/// One move as the model decided it.
struct FrogMove {
    int frog = -1;
    int from = -1;
    int to = -1;
    bool jump = false;  ///< over the frog on the next stone
    FrogRefusal refusal = FrogRefusal::NoFrog;

    bool allowed() const { return refusal == FrogRefusal::None; }
};

class FrogsModel : public puzzle::LevelRules<std::vector<int>, int> {
public:
    static constexpr int NONE = -1;

    /// The starting position of a row with `perSide` frogs of each colour (at least 1).
    explicit FrogsModel(int perSide = 2);
    /// A position written left to right: 'G' green, 'B' brown, anything else a free stone. Each
    /// frog is named by its stone in the layout. An even length gets one free stone added on the
    /// right, so the row always has a middle.
    static FrogsModel fromLayout(const std::string& layout);

    /// Back to the starting position.
    void reset();

    int stoneCount() const { return static_cast<int>(occupant_.size()); }
    int perSide() const { return perSide_; }
    /// The stone that starts free.
    int middle() const { return perSide_; }
    /// The frog on a stone, or NONE (free, or off the row).
    int frogAt(int stone) const;
    /// Where a frog stands, or NONE for no such frog.
    int stoneOf(int frog) const;
    bool isFrog(int frog) const { return stoneOf(frog) != NONE; }
    bool isGreen(int frog) const;
    /// The position as a layout string ("GG.BB" at the start of level 1).
    std::string layout() const;

    /// What a tap on a frog would do, without doing it.
    FrogMove moveFor(int frog) const;
    /// Makes the move moveFor() allows and returns it; a refusal changes nothing.
    FrogMove apply(int frog);

    /// The jump of a frog has ended.
    void landed(int frog);
    bool isMoving(int frog) const;
    /// Won (3 stars) when solved; these puzzles have no losing position.
    puzzle::Outcome outcome() const override;

    // ---- puzzle::LevelRules ----------------------------------------------------------------------------
    /// The frog on each stone, NONE where it is free.
    Position position() const override { return occupant_; }
    /// Every frog where the position puts it, at rest; a position of another length is ignored.
    void restore(const Position& occupants) override;
    /// The frogs that may move.
    std::vector<Move> legalMoves() const override;
    /// apply(frog), then its landing.
    void playMove(const Move& frog) override;
    /// Every stone but the middle one holds a frog.
    bool isSettled() const;
    /// The browns hold the left stones, the greens the right ones, the middle is free.
    bool isSolved() const;
    /// No frog can move and the puzzle is not solved.
    bool isStuck() const;

    /// Logic level 1's hint: eight taps on frogs named by their starting stone, with one pause
    /// after the third (ten steps in all, the last a pause before the end).
    static const puzzle::HintScript& twoFrogsHintScript();

private:
    /// Every stone free.
    void clear();
    bool taken(int stone) const { return frogAt(stone) != NONE; }

    int perSide_ = 2;
    std::vector<int> occupant_;  // per stone: the frog on it, or NONE
    std::vector<int> stoneOf_;   // per frog name: its stone, or NONE when no frog has that name
    std::vector<bool> green_;    // per frog name
    std::vector<bool> moving_;   // per frog name
};
