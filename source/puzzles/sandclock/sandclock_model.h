// SandClockModel: the rules of Logic level 8, boiling eggs for 15 minutes with a 7-minute and an
// 11-minute sandglass, with no engine in sight.
//
// Boiling starts both sandglasses; the run lasts until the first glass that holds sand runs out
// (a glass with an empty upper bulb does not run). Then the boiling pauses: the glass that ran
// out is empty above, the other keeps what it had left. While paused the player may turn either
// glass (its upper bulb then holds what the lower one held) and boil again. The level is won when
// a run ends with exactly 15 minutes boiled and lost when one ends past 15; a run that ends short
// of 15 decides nothing.
//
// How the scene uses it
// - A tap on a glass is turn(): refused while the glass turns or while a run goes on; the time
//   left changes at once and the glass is "turning" until the scene reports turnEnded().
// - A tap on the boiler is boil(): BothEmpty asks the player to turn a glass first; Started gives
//   the run's length in minutes (one minute lasts one second on screen).
// - The scene's once-a-second timer calls tick(); the tick that ends the run says so and carries
//   the outcome. Every count the scene shows comes from here.
//
// Decisions
// - Boiling is refused while a glass is still turning: the run would start the glass's sand in
//   the middle of its half-turn, and it would be left lying on its side.
// - The hint is data: hintScript() holds the taps (pieces LEFT_GLASS, RIGHT_GLASS, BOILER) with a
//   pause where a text is shown (hintText()); hint() joins them into the script the framework
//   plays, one step per tick, waiting while a run goes on.
#pragma once

#include <array>
#include <vector>

#include "source/framework/puzzle_hint.h"

namespace sandclock {

constexpr int LEFT_GLASS = 0;   ///< the 7-minute glass
constexpr int RIGHT_GLASS = 1;  ///< the 11-minute glass
constexpr int BOILER = 2;       ///< the hint's third piece
constexpr int NUM_GLASSES = 2;
constexpr std::array<int, NUM_GLASSES> TOTALS = {7, 11};
constexpr int TARGET_MINUTES = 15;

/// What a tap on a glass did.
struct Turn {
    enum class Refusal { None, NoSuchGlass, Busy };
    Refusal refusal = Refusal::NoSuchGlass;
    int glass = -1;
    int timeLeft = 0;  ///< after the turn
    bool allowed() const { return refusal == Refusal::None; }
};

/// What a tap on the boiler did.
struct Boil {
    enum class Kind {
        Started,    ///< a run of `minutes` has begun
        BothEmpty,  ///< neither glass holds sand above: turn one first; nothing changed
        Refused,    ///< a glass is turning: the refusal sound
        Ignored,    ///< a run goes on already, or the level is decided
    };
    Kind kind = Kind::Ignored;
    int minutes = 0;
    std::array<int, NUM_GLASSES> timeLeftAtStart{};
};

/// One minute of a run.
struct Tick {
    bool counted = false;    ///< false when no run goes on
    int minutesBoiled = 0;
    bool runEnded = false;
    std::array<bool, NUM_GLASSES> ranOut{};  ///< run ended: the glasses that emptied
    bool overTarget = false;                 ///< the counter shows the warning colour
    puzzle::Outcome outcome;
};

/// The glasses as puzzle::LevelRules sees them: the sand above in each, then the minutes boiled.
using SandPosition = std::array<int, NUM_GLASSES + 1>;

class SandClockModel : public puzzle::LevelRules<SandPosition, int> {
public:
    /// Both glasses full, nothing boiled, nothing moving.
    SandClockModel() = default;
    /// A paused position for tests and tools.
    static SandClockModel paused(int leftTimeLeft, int rightTimeLeft, int minutesBoiled);

    static int total(int glass) { return valid(glass) ? TOTALS[idx(glass)] : 0; }
    int timeLeft(int glass) const { return valid(glass) ? timeLeft_[idx(glass)] : 0; }
    bool turning(int glass) const { return valid(glass) && turning_[idx(glass)]; }
    /// Turning, or in a run (a glass with no sand above is busy through a run too).
    bool busy(int glass) const { return turning(glass) || running_; }
    bool running() const { return running_; }
    int minutesBoiled() const { return minutesBoiled_; }
    /// Minutes left in the current run.
    int countdown() const { return countdown_; }
    puzzle::Outcome outcome() const override { return outcome_; }

    // ---- puzzle::LevelRules: a move is a tap on a glass or on the boiler ---------------------------------
    /// During a run: the position that run ends in.
    Position position() const override;
    /// Paused where the position says, with the verdict of its minutes.
    void restore(const Position& position) override;
    /// Either glass, and the boiler while a glass holds sand above.
    std::vector<Move> legalMoves() const override;
    /// The turn with its end, or the whole run.
    void playMove(const Move& piece) override;

    Turn turn(int glass);
    void turnEnded(int glass);
    Boil boil();
    Tick tick();

    /// The hint's taps, with a pause where a text is shown.
    static const puzzle::HintScript& hintScript();
    /// The text shown at a step of the hint script, "" where none.
    static const char* hintText(int step);
    /// The hint as the scene runs it: the script with each pause saying its text.
    static puzzle::Hint hint();

private:
    static bool valid(int glass) { return glass >= 0 && glass < NUM_GLASSES; }
    static std::size_t idx(int glass) { return static_cast<std::size_t>(glass); }

    std::array<int, NUM_GLASSES> timeLeft_{TOTALS[0], TOTALS[1]};
    std::array<bool, NUM_GLASSES> turning_{};
    std::array<int, NUM_GLASSES> atStart_{};
    bool running_ = false;
    int countdown_ = 0;
    int runLength_ = 0;
    int minutesBoiled_ = 0;
    puzzle::Outcome outcome_;
};

}  // namespace sandclock
