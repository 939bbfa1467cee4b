// BridgeModel: the rules of Logic level 9, five people crossing a bridge at night with one lamp
// against a 30-second clock, with no engine in sight.
//
// Five people stand on the left. At most two walk at a time and they carry the lamp, so a
// crossing starts from the lamp's side; a pair walks at the pace of the slower. The clock starts
// at 00:30 and loses one second per second of walking. A crossing of T seconds ticks the clock
// exactly T times; the tick that would take it below zero loses. All five on the right win, even
// with the clock at 00:00. The best schedule takes 29 seconds.
//
// How the scene uses it
// - A tap on a person goes to tap(), the GO button to go(); the answer is a Change that the scene
//   turns into the bounce and green pulse of a selection, the pictures of the selection panel,
//   the walk and the lamp's trip, and their sounds. Nothing changes on a refusal.
// - A crossing changes the state when it starts: the walkers are on the far side at once and the
//   lamp's side flips, so during the walk they already count as being where they go. The walkers
//   and the lamp are "moving" until the scene reports the end of their walk (walkEnded) and the
//   lamp's arrival (lampArrived).
// - The scene ticks the clock once a second during a crossing (tick()). A tick outside a crossing
//   (a timer left over from before a reset) is not counted.
// - outcome() is read after each tick and after the lamp's arrival.
//
// Decisions
// - The clock's last tick and the lamp's arrival fall due in the same frame. Which runs first must
//   not decide the level, so the crossing's cost is charged when it starts: go() remembers the
//   clock value the crossing will leave, and the arrival loses when that value is below zero
//   instead of judging the win. The tick that takes the clock below zero loses too, so whichever of
//   the two comes first, a schedule of 30 seconds wins and one of 31 loses. Once the level is
//   decided it stays decided; the remaining ticks still count the display down (a 30-second win
//   still shows 00:00).
// - After the level is decided, taps and GO do nothing.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "source/framework/puzzle_rules.h"

namespace bridge {

/// The five people; the numbers index the model's arrays and are the hint's piece numbers.
enum class Person { Bebe = 0, Atleta = 1, Chico = 2, Chica = 3, Pirata = 4 };
constexpr int NUM_PEOPLE = 5;
constexpr std::array<Person, NUM_PEOPLE> PEOPLE = {Person::Bebe, Person::Atleta, Person::Chico, Person::Chica,
                                                   Person::Pirata};
/// The hint's piece number of the GO button.
constexpr int GO_PIECE = 5;

/// A side of the bridge (the person's `lado`).
enum class Side { Left = 0, Right = 1 };

/// What a tap on a person or on GO did.
struct Change {
    enum class Kind {
        None,         ///< nothing, silently (a person away from the lamp, GO during a crossing)
        Refused,      ///< the refusal sound, nothing else (a tap while someone walks)
        Select,       ///< `person` joins the selection in `slot`; `dropped` left slot 0 for it
        Deselect,     ///< `person` leaves the selection (with the refusal sound)
        NoSelection,  ///< GO with nobody chosen: the "choose people" box and the refusal sound
        Cross,        ///< `walkers` cross to `to` in `seconds`, with the lamp
    };
    Kind kind = Kind::None;
    Person person = Person::Bebe;
    int slot = -1;
    std::optional<Person> dropped;
    std::vector<Person> walkers;
    int seconds = 0;
    Side to = Side::Right;
};

/// What a clock tick did.
struct Tick {
    bool counted = false;  ///< false for a tick outside a crossing: nothing changed
    int segundos = 0;      ///< the clock after the tick
    bool lostNow = false;  ///< this tick lost the level
};

/// The bridge as puzzle::LevelRules sees it: each person's side, the lamp's side and the clock.
struct BridgePosition {
    std::array<Side, NUM_PEOPLE> sides{};
    bool lampLeft = true;
    int segundos = 0;
    auto tied() const { return std::tie(sides, lampLeft, segundos); }
    bool operator==(const BridgePosition& o) const { return tied() == o.tied(); }
    bool operator<(const BridgePosition& o) const { return tied() < o.tied(); }
};

class BridgeModel : public puzzle::LevelRules<BridgePosition, unsigned> {
public:
    static constexpr int START_SECONDS = 30;
    static constexpr int SLOTS = 2;

    /// Everybody on the left with the lamp, nobody chosen, the clock at 00:30.
    BridgeModel() = default;

    /// A person's crossing time in seconds (`tiempo`).
    static int tiempo(Person person);
    /// The text key of the time-out loss.
    static const char* lossText() { return "GAME_OVER_BRIDGE"; }
    /// The clock's text for a number of seconds: "00:%d" from 10 up, "00:0%d" below (never
    /// below zero).
    static std::string clockText(int segundos);
    /// The hint: taps on people (their numbers) and on GO (GO_PIECE), in order, each GO followed
    /// by a pause that outlasts its walk at one step per HINT_TICK_SECONDS. The crossings take
    /// 3, 1, 12, 3, 6, 1 and 3 seconds and leave the clock at 00:01.
    static const puzzle::HintScript& hintScript();
    static constexpr int HINT_TICK_SECONDS = 2;

    // ---- questions -----------------------------------------------------------------------------
    Side lado(Person person) const { return lado_[index(person)]; }
    bool estaEnIzquierda(Person person) const { return lado(person) == Side::Left; }
    bool isSelected(Person person) const;
    bool isMoving(Person person) const { return moving_[index(person)]; }
    /// Who sits in a selection slot (0 or 1).
    std::optional<Person> slot(int n) const { return slots_[static_cast<std::size_t>(n)]; }
    bool estaAntorchaEnIzquierda() const { return lampLeft_; }
    bool isAntorchaMoving() const { return lampMoving_; }
    /// The clock: whole seconds left (below zero once the time is up).
    int segundos() const { return segundos_; }
    /// The largest crossing time among the chosen people, 0 when nobody is chosen.
    int getMaxTimeOfMove() const;
    /// Ticks still due for the crossing under way.
    int ticksPending() const { return ticksPending_; }
    /// Nobody walks and the lamp is still.
    bool still() const;
    puzzle::Outcome outcome() const override;

    // ---- puzzle::LevelRules: a move is the walkers as a bit set (bit n: person n); choosing is no move --
    /// The sides and the clock as they will be once the crossing under way has ended.
    Position position() const override { return {lado_, lampLeft_, clockAfterCrossing_}; }
    /// Everybody standing where the position says, nobody chosen, the verdict of that clock.
    void restore(const Position& position) override;
    /// Every one or two people on the lamp's side.
    std::vector<Move> legalMoves() const override;
    /// The taps, GO, every tick of the walk, the walkers' and the lamp's arrival.
    void playMove(const Move& walkers) override;

    // ---- moves -----------------------------------------------------------------------------------
    /// A tap on a person: refused while anyone walks; a chosen person leaves the selection; a
    /// person on the lamp's side joins it (a third choice replaces whoever sits in slot 0); a
    /// person away from the lamp is ignored.
    Change tap(Person person);
    /// The GO button: with nobody chosen, the "choose people" box; during a crossing nothing;
    /// otherwise the chosen people cross with the lamp.
    Change go();
    /// One second of the clock.
    Tick tick();
    /// The lamp has reached the far end: the crossing is judged. Returns the outcome after it.
    puzzle::Outcome lampArrived();
    /// A walker has arrived: it stops moving and leaves the selection.
    void walkEnded(Person person);

private:
    static std::size_t index(Person person) { return static_cast<std::size_t>(person); }
    bool decided() const { return won_ || lost_; }
    void removeFromSlots(Person person);

    std::array<Side, NUM_PEOPLE> lado_{Side::Left, Side::Left, Side::Left, Side::Left, Side::Left};
    std::array<bool, NUM_PEOPLE> moving_{};
    std::array<std::optional<Person>, SLOTS> slots_{};
    bool lampLeft_ = true;
    bool lampMoving_ = false;
    int segundos_ = START_SECONDS;
    int ticksPending_ = 0;
    int clockAfterCrossing_ = START_SECONDS;
    bool won_ = false;
    bool lost_ = false;
};

}  // namespace bridge
