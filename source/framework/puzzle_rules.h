// The small vocabulary a Logic puzzle's rules model shares with the scene that plays it. No
// engine header here: a model includes this and stays testable on its own.
//
// - Outcome: what the position is worth after a finished movement: still playing, won (with the
//   stars it earns), or lost (with the text key that explains why).
// - HintStep / HintScript: a hint is data, a list of steps the scene replays one per tick of a
//   single timer. A step is either a tap on a piece (the model's own number for it, with an
//   optional target for puzzles whose moves go from one place to another: a disk dragged onto a
//   stick, a bottle poured into another) or a pause of some ticks, so that waiting is never
//   encoded as a tap that happens to be refused.
// - LevelRules<Position, Move>: the level as a game of positions, the one interface every Logic
//   level's model speaks. The Position is a plain value (comparable, ordered) of everything that
//   decides the rest of the game: where the pieces stand and the counters and clocks that limit
//   it, never what is moving or selected on screen. The Move is the level's own unit of play (a
//   frog, a disk to a stick, two elevators and a direction). A model keeps its own calls that
//   apply a tap and return the record of what changed; playMove() goes through those same calls
//   and then lets every movement they started end, so the solver and the scene cannot disagree.
//   The Undo of the scenes and the solver (puzzle_solver.h) are built on it.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace puzzle {

struct Outcome {
    enum class State { Playing, Won, Lost };

    State state = State::Playing;
    int stars = 0;          ///< when won: 1..3
    std::string lossText;   ///< when lost: the text key of the reason

    static Outcome playing() { return {}; }
    static Outcome won(int stars = 3) { return {State::Won, stars, {}}; }
    static Outcome lost(std::string textKey) { return {State::Lost, 0, std::move(textKey)}; }

    bool isPlaying() const { return state == State::Playing; }
    bool isWon() const { return state == State::Won; }
    bool isLost() const { return state == State::Lost; }
    bool operator==(const Outcome& o) const {
        return state == o.state && stars == o.stars && lossText == o.lossText;
    }
    bool operator!=(const Outcome& o) const { return !(*this == o); }
};

struct HintStep {
    enum class Kind { Tap, Pause };

    Kind kind = Kind::Pause;
    int piece = -1;    ///< Tap: the model's number of the piece touched
    int target = -1;   ///< Tap: where it goes, for puzzles whose moves have a target; else -1
    int ticks = 1;     ///< Pause: how many ticks to wait

    static HintStep tap(int piece, int target = -1) { return {Kind::Tap, piece, target, 0}; }
    static HintStep pause(int ticks = 1) { return {Kind::Pause, -1, -1, ticks}; }

    bool isPause() const { return kind == Kind::Pause; }
    bool operator==(const HintStep& o) const {
        return kind == o.kind && piece == o.piece && target == o.target && ticks == o.ticks;
    }
};

using HintScript = std::vector<HintStep>;

template <class PositionT, class MoveT>
class LevelRules {
public:
    using Position = PositionT;
    using Move = MoveT;

    virtual ~LevelRules() = default;
    /// The position as a value, as if every movement under way had already ended.
    virtual Position position() const = 0;
    /// Puts the model at a position, at rest: nothing moving, nothing selected.
    virtual void restore(const Position& position) = 0;
    /// The moves the rules accept from here (none once the level is decided).
    virtual std::vector<Move> legalMoves() const = 0;
    /// Makes a move through the model's own calls and lets what it started end.
    virtual void playMove(const Move& move) = 0;
    /// What the position is worth.
    virtual Outcome outcome() const = 0;

protected:
    LevelRules() = default;
    LevelRules(const LevelRules&) = default;
    LevelRules(LevelRules&&) = default;
    LevelRules& operator=(const LevelRules&) = default;
    LevelRules& operator=(LevelRules&&) = default;
};

}  // namespace puzzle
