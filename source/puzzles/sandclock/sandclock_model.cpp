/*
 * Keeps the state of two sandglasses and a boil counter, and moves it on in whole minutes. boil()
 * fixes a run's length from the sand above and copies that sand aside; tick() counts the run down,
 * and just its last tick writes the new sand levels and decides the outcome. Runs and turns shut
 * each other out: a run refuses turn(), and a glass still waiting for its turnEnded() stops
 * boil(). playMove() goes through the same calls with no clock, while position() and restore()
 * reduce the state to three numbers.
 */
#include "source/puzzles/sandclock/sandclock_model.h"

#include <cstddef>
#include <utility>
#include <vector>

#include <algorithm>

namespace sandclock {

SandClockModel SandClockModel::paused(int leftTimeLeft, int rightTimeLeft, int minutesBoiled) {
    SandClockModel m;
    m.timeLeft_ = {std::clamp(leftTimeLeft, 0, TOTALS[0]), std::clamp(rightTimeLeft, 0, TOTALS[1])};
    m.minutesBoiled_ = std::max(0, minutesBoiled);
    return m;
}

Turn SandClockModel::turn(int glass) {
    Turn t;
    t.glass = glass;
    if (!valid(glass)) return t;
    if (busy(glass) || !outcome_.isPlaying()) {
        t.refusal = Turn::Refusal::Busy;
        t.timeLeft = timeLeft_[idx(glass)];
        return t;
    }
    t.refusal = Turn::Refusal::None;
    // Upper and lower sand add up to the glass's total, so a turn swaps the shares: the 7-minute
    // glass with 3 left holds 7 - 3 = 4 afterwards.
    timeLeft_[idx(glass)] = total(glass) - timeLeft_[idx(glass)];
    turning_[idx(glass)] = true;
    t.timeLeft = timeLeft_[idx(glass)];
    return t;
}

void SandClockModel::turnEnded(int glass) {
    if (valid(glass)) turning_[idx(glass)] = false;
}

Boil SandClockModel::boil() {
    Boil b;
    if (running_ || !outcome_.isPlaying()) return b;  // Ignored
    // Tested before the turning check, and turn() changes the sand at once: a full glass turned
    // while the other is empty gives BothEmpty even in mid-turn.
    if (timeLeft_[0] <= 0 && timeLeft_[1] <= 0) {
        b.kind = Boil::Kind::BothEmpty;
        return b;
    }
    if (turning_[0] || turning_[1]) {
        b.kind = Boil::Kind::Refused;
        return b;
    }
    // The run lasts until the first glass that holds sand runs out.
    int minutes = 0;
    // Here 0 means no glass found yet, so an empty glass can't shorten the run: {0, 4} gives 4,
    // {7, 11} gives 7. The check for two empty glasses ensures at least one minute.
    for (int t : timeLeft_)
        if (t > 0) minutes = minutes == 0 ? t : std::min(minutes, t);
    running_ = true;
    runLength_ = minutes;
    countdown_ = minutes;
    atStart_ = timeLeft_;
    b.kind = Boil::Kind::Started;
    b.minutes = minutes;
    b.timeLeftAtStart = timeLeft_;
    return b;
}

Tick SandClockModel::tick() {
    Tick t;
    t.minutesBoiled = minutesBoiled_;
    t.outcome = outcome_;
    if (!running_) return t;
    t.counted = true;
    countdown_ -= 1;
    minutesBoiled_ += 1;
    t.minutesBoiled = minutesBoiled_;
    t.overTarget = minutesBoiled_ > TARGET_MINUTES;
    if (countdown_ <= 0) {
        running_ = false;
        countdown_ = 0;
        t.runEnded = true;
        for (int g = 0; g < NUM_GLASSES; ++g) {
            const int before = atStart_[idx(g)];
            // timeLeft_ keeps its starting values until this point. A 7-minute run from {7, 11}
            // leaves {0, 4}; the floor of 0 is for a glass that was empty from the start, which
            // ranOut leaves out too.
            timeLeft_[idx(g)] = std::max(0, before - runLength_);
            t.ranOut[idx(g)] = before > 0 && timeLeft_[idx(g)] == 0;
        }
        if (minutesBoiled_ == TARGET_MINUTES)
            outcome_ = puzzle::Outcome::won(3);
        else if (minutesBoiled_ > TARGET_MINUTES)
            outcome_ = puzzle::Outcome::lost("SANDCLOCK_GAMEOVER");
    }
    t.outcome = outcome_;
    return t;
}

// ---- puzzle::LevelRules ------------------------------------------------------------------------------

SandPosition SandClockModel::position() const {
    if (!running_) return {timeLeft_[0], timeLeft_[1], minutesBoiled_};
    // Three ticks into a run from {7, 11} this gives {0, 4, 3 + 4 = 7}, the same result as after
    // the last tick.
    return {std::max(0, atStart_[0] - runLength_), std::max(0, atStart_[1] - runLength_), minutesBoiled_ + countdown_};
}

void SandClockModel::restore(const Position& position) {
    *this = paused(position[0], position[1], position[2]);
    if (minutesBoiled_ == TARGET_MINUTES) outcome_ = puzzle::Outcome::won(3);
    if (minutesBoiled_ > TARGET_MINUTES) outcome_ = puzzle::Outcome::lost("SANDCLOCK_GAMEOVER");
}

std::vector<int> SandClockModel::legalMoves() const {
    if (!outcome_.isPlaying() || running_) return {};
    std::vector<int> out{LEFT_GLASS, RIGHT_GLASS};
    if (timeLeft_[0] > 0 || timeLeft_[1] > 0) out.push_back(BOILER);
    return out;
}

// The loop ends because each tick takes one off the countdown. A piece that is neither a glass nor
// the boiler is refused by turn() and changes nothing.
void SandClockModel::playMove(const Move& piece) {
    if (piece == BOILER) {
        if (boil().kind == Boil::Kind::Started)
            while (running_) tick();
    } else if (turn(piece).allowed()) {
        turnEnded(piece);
    }
}

const puzzle::HintScript& SandClockModel::hintScript() {
    using puzzle::HintStep;
    static const puzzle::HintScript script = {
        HintStep::pause(),           // "start boiling: the 7 runs out first"
        HintStep::tap(BOILER),       // 7 minutes: counter 7, the 11 keeps 4
        HintStep::pause(),           // "turn the 7 and boil until the 11 runs out"
        HintStep::tap(LEFT_GLASS),   // 0 becomes 7
        HintStep::tap(BOILER),       // 4 minutes: counter 11, the 7 keeps 3
        HintStep::pause(),           // "turn the 7 again: it holds the last 4"
        HintStep::tap(LEFT_GLASS),   // 3 becomes 4
        HintStep::tap(BOILER),       // 4 minutes: counter 15
    };
    return script;
}

const char* SandClockModel::hintText(int step) {
    switch (step) {
        case 0: return "SANDCLOCK_HINT_0";
        case 2: return "SANDCLOCK_HINT_2";
        case 5: return "SANDCLOCK_HINT_5";
        default: return "";
    }
}

puzzle::Hint SandClockModel::hint() {
    std::vector<puzzle::Hint::Step> steps;
    const puzzle::HintScript& script = hintScript();
    for (std::size_t i = 0; i < script.size(); ++i) steps.push_back({script[i], hintText(static_cast<int>(i))});
    return puzzle::Hint::script(std::move(steps));
}

}  // namespace sandclock
