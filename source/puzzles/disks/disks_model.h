// DisksModel: the rules of Logic level 10, the tower of disks, with no engine in sight.
//
// Three sticks; five disks start on the left stick, largest at the bottom. The player lifts the
// top disk of a stick and drops it on a stick; a disk may never rest on a smaller one. Every disk
// that lands on a different stick costs one of 44 moves. All five on the right stick win; the
// counter reaching 0 loses, even on the move that completes the tower.
//
// How the scene uses it
// - A touch on a disk goes to lift(): only the top disk of its stick, and only one disk at a
//   time, may be lifted. The lifted disk belongs to no stick until it is dropped.
// - Releasing it goes to drop(stick): it lands there if the rule allows, else it goes back
//   home; the answer says where it went and whether the move was counted.
// - A drag that is cancelled (the back key, the system taking the touch) goes to cancel(): the
//   disk goes home, at no cost. reset() puts the tower back and forgets any lifted disk, so no
//   disk is ever left on no stick.
// - outcome() is the win and loss check, run after each counted move.
//
// Decisions
// - Disks are numbered 0 (largest) to count() - 1 (smallest); a disk's width scale is
//   1.0 - 0.1 × its number. A disk may rest on one of equal width; only a strictly wider one is
//   refused (the numbers are all different, so this only matters for tools and tests).
// - The number of disks and the moves allowed are parameters, so every position of a small tower
//   can be checked in a test; the level plays five disks and 44 moves.
// - stickAt(x, width) turns a touch's x into a stick: the left third, the middle third (up to
//   0.66 of the width) and the rest.
// - The hint is data (hintScript()): 31 moves, each a tap(disk, stick), then a pause of four
//   ticks before the hint ends.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "source/framework/puzzle_rules.h"

namespace disks {

/// The tower as puzzle::LevelRules sees it: the disks on each stick (bottom first) and the moves left.
struct TowerPosition {
    std::array<std::vector<int>, 3> sticks;
    int movesLeft = 0;
    bool operator==(const TowerPosition& o) const { return sticks == o.sticks && movesLeft == o.movesLeft; }
    bool operator<(const TowerPosition& o) const {
        return sticks != o.sticks ? sticks < o.sticks : movesLeft < o.movesLeft;
    }
};
/// A move of the tower: a disk and the stick it is dropped on.
using TowerMove = std::pair<int, int>;

constexpr int STICKS = 3;
constexpr int LEFT = 0, MIDDLE = 1, RIGHT = 2;

/// Why a disk may not be lifted.
enum class LiftRefusal {
    None,         ///< lifted
    NoDisk,       ///< no such disk
    NotOnTop,     ///< a disk lies on it (the refusal sound)
    AlreadyHeld,  ///< another disk is being dragged (the touch is not claimed, silently)
    GameOver,     ///< the level has ended
};

/// What releasing or cancelling a drag did.
struct Drop {
    int disk = -1;       ///< -1: nothing was held
    int from = -1;       ///< the stick it was lifted from
    int to = -1;         ///< the stick it now rests on
    bool refused = false;  ///< the chosen stick had a smaller disk on top: back home
    bool counted = false;  ///< it landed on a different stick: one move spent

    bool operator==(const Drop& o) const {
        return disk == o.disk && from == o.from && to == o.to && refused == o.refused && counted == o.counted;
    }
};

class DisksModel : public puzzle::LevelRules<TowerPosition, TowerMove> {
public:
    static constexpr int NONE = -1;

    explicit DisksModel(int disks = 5, int moves = 44);

    /// The tower back on the left stick, the counter full, nothing held.
    void reset();

    int count() const { return disks_; }
    int movesAllowed() const { return moves_; }
    int movesLeft() const { return left_; }
    /// A disk's width scale (1.0 for the largest, 0.1 less for each smaller one).
    static float width(int disk) { return 1.0f - 0.1f * static_cast<float>(disk); }

    /// The disks on a stick, bottom first (the held disk is on none).
    const std::vector<int>& disksOn(int stick) const;
    /// The top disk of a stick, or NONE.
    int topOf(int stick) const;
    /// The stick a disk rests on, or NONE while it is held (or for no such disk).
    int stickOf(int disk) const;
    /// The disk being dragged, or NONE.
    int held() const { return held_; }
    /// The stick the held disk came from, or NONE.
    int heldFrom() const { return heldFrom_; }

    /// Whether a disk could rest on top of a stick (ignoring where it is now).
    bool mayRestOn(int disk, int stick) const;

    /// A touch on a disk: it is lifted if it is the top of its stick and nothing else is held.
    LiftRefusal lift(int disk);
    /// The held disk is released over a stick (an index outside 0..2 counts as its home).
    Drop drop(int stick);
    /// The drag is abandoned: the held disk goes home at no cost.
    Drop cancel();

    /// Lost ("HANOI_GAMEOVER") with no moves left, else won (3 stars) with the whole tower on
    /// the right stick, else playing.
    puzzle::Outcome outcome() const override;

    // ---- puzzle::LevelRules ----------------------------------------------------------------------------
    Position position() const override;
    /// The tower and the counter as given, nothing held; a position with other disks is ignored.
    void restore(const Position& position) override;
    /// Every top disk onto every other stick that may take it.
    std::vector<Move> legalMoves() const override;
    /// lift(disk) then drop(stick).
    void playMove(const Move& move) override;

    /// The stick under a touch at x on a window `width` wide.
    static int stickAt(float x, float width);

    /// The script of the hint: 31 moves of the five-disk tower, tap(disk, stick), then a pause.
    static const puzzle::HintScript& hintScript();

private:
    bool validDisk(int d) const { return d >= 0 && d < disks_; }
    bool validStick(int s) const { return s >= 0 && s < STICKS; }

    int disks_;
    int moves_;
    int left_ = 0;
    std::array<std::vector<int>, STICKS> sticks_;
    int held_ = NONE;
    int heldFrom_ = NONE;
};

}  // namespace disks
