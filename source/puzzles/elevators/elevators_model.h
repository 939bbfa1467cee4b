// ElevatorsModel: the rules of Logic level 5, the paired elevators, with no engine in sight.
//
// Five elevators stand side by side in a building of floors 0 to 49, at floors 17, 26, 20, 19
// and 31. The player picks exactly two and presses up (both rise 8 floors) or down (both sink
// 13). All five between floors 21 and 25 inclusive solve the level; there is no losing state,
// and a move that would leave the building is refused.
//
// How the scene uses it
// - A tap on an elevator goes to tap(): it selects, deselects, or is refused (a third pick) or
//   ignored (anything moves). The answer says which, so the scene picks the sound and the tint.
// - A press on an arrow goes to moveFor() (ask) and move() (do). A refused move names every
//   elevator that would leave the building, one alert each; a move with the wrong number of
//   picks, or during a move, is refused quietly.
// - A move changes the floors at once: floor() is where an elevator is going. The scene counts
//   its plate from `from` to `to` and reports the end with arrived(); until every elevator has
//   arrived the model is busy() and judges nothing.
//
// Decisions
// - The win is judged on settled positions only: outcome() says "playing" while any elevator
//   is moving, so the two partners of a move are judged together once both stand still, never
//   while one of them is still a floor short of where it goes.
// - The building, the moves and the goal are parameters (Building), so a small building can
//   be explored exhaustively in a test; the level plays Building::level().
// - The hint is data (hintScript()): taps on elevators and on the two arrows, eight moves that
//   solve the level from the start. Each tick of the scene's hint timer performs one step; a
//   tick that finds an elevator moving waits and does not consume a step.
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "source/framework/puzzle_rules.h"

namespace elevators {

/// The shape of the puzzle.
struct Building {
    int topFloor = 49;             ///< floors 0..topFloor
    int up = 8;                    ///< floors an up move rises
    int down = 13;                 ///< floors a down move sinks
    int goalLow = 21, goalHigh = 25;  ///< every elevator in [goalLow, goalHigh] wins
    std::vector<int> start{17, 26, 20, 19, 31};  ///< the starting floors, left to right

    /// Logic level 5.
    static Building level() { return {}; }
    int count() const { return static_cast<int>(start.size()); }
};

/// What a tap on an elevator did.
struct Pick {
    enum class Kind {
        Selected,    ///< now selected (pulse, select sound)
        Deselected,  ///< was selected, now not (refusal sound)
        Refused,     ///< two are already selected (refusal sound)
        Ignored,     ///< an elevator is moving, or no such elevator: nothing at all
    };
    Kind kind = Kind::Ignored;
    int elevator = -1;
};

/// Why a move may not happen.
enum class MoveRefusal {
    None,        ///< allowed
    Busy,        ///< a move is still running (quiet)
    NotTwo,      ///< not exactly two elevators selected (quiet)
    OutOfRange,  ///< a selected elevator would leave the building (one alert per elevator)
};

/// One move as the model decided it.
struct Move {
    bool up = true;
    MoveRefusal refusal = MoveRefusal::NotTwo;
    std::vector<int> elevators;  ///< the two moved, in selection order (allowed moves)
    std::vector<int> from, to;   ///< their floors before and after, same order
    std::vector<int> failing;    ///< OutOfRange: the selected elevators that would leave, in order

    bool allowed() const { return refusal == MoveRefusal::None; }
};

/// A move as puzzle::LevelRules sees it: two elevators (lower number first) and the direction, up or not.
using PairMove = std::tuple<int, int, bool>;

class ElevatorsModel : public puzzle::LevelRules<std::vector<int>, PairMove> {
public:
    static constexpr int UP_BUTTON = 100;    ///< hint piece number of the up arrow
    static constexpr int DOWN_BUTTON = 101;  ///< hint piece number of the down arrow

    explicit ElevatorsModel(Building building = Building::level());
    /// A position at rest with the given floors (as many as the building has elevators).
    static ElevatorsModel at(const std::vector<int>& floors, Building building = Building::level());

    /// Back to the starting floors, nothing selected, nothing moving.
    void reset();

    const Building& building() const { return building_; }
    int count() const { return building_.count(); }
    /// Where an elevator is, or is going while it moves; -1 for no such elevator.
    int floor(int elevator) const;
    std::vector<int> floors() const { return floors_; }
    bool isSelected(int elevator) const;
    /// The selected elevators, in the order they were picked.
    const std::vector<int>& selection() const { return selection_; }
    bool isMoving(int elevator) const;
    /// Some elevator is still travelling: taps and arrows do nothing.
    bool busy() const;

    /// A tap on an elevator.
    Pick tap(int elevator);
    /// What a press on up (true) or down (false) would do, without doing it.
    elevators::Move moveFor(bool up) const;
    /// Makes the move moveFor() allows: floors change, the selection empties, the two elevators
    /// start moving. A refusal changes nothing (the selection stays).
    elevators::Move move(bool up);
    /// An elevator's travel has ended.
    void arrived(int elevator);

    /// Every elevator within the goal floors.
    bool inGoal() const;
    /// Won (3 stars) when every elevator stands still within the goal floors; else playing.
    puzzle::Outcome outcome() const override;

    // ---- puzzle::LevelRules: the position is the floors; picking is no move ---------------------------------
    Position position() const override { return floors_; }
    /// The floors as given, nothing selected, nothing moving; a wrong count is ignored.
    void restore(const Position& floors) override;
    /// Every pair in both directions that stays inside the building.
    std::vector<PairMove> legalMoves() const override;
    /// The two taps, the arrow and both arrivals.
    void playMove(const PairMove& pair) override;

    /// The text key of the prompt at the top: what to do next, or wait.
    std::string promptKey() const;
    /// The alert title for an elevator that would leave the building going up or down.
    static const char* alertKey(bool up);

    /// The taps that solve level 5 from the start: elevators by number (0..4 from the left),
    /// the arrows as UP_BUTTON and DOWN_BUTTON.
    static const puzzle::HintScript& hintScript();

private:
    bool valid(int elevator) const { return elevator >= 0 && elevator < count(); }

    Building building_;
    std::vector<int> floors_;
    std::vector<bool> moving_;
    std::vector<int> selection_;
};

}  // namespace elevators
