// SandClock: one sandglass of Logic level 8 (7 or 11 minutes), tapped to turn it over.
//
// The glass shows what the model says: the sand left above (upper bulb) and the rest below.
// It turns in half a second, runs its sand during a boiling run, freezes when the run stops,
// and breathes gently while it waits. Its tap goes to the scene through its binding.
#pragma once

#include <functional>

#include "engine/label.h"
#include "engine/progress.h"
#include "source/framework/puzzle_piece.h"

class SandClock : public PuzzlePiece {
public:
    static constexpr const char* IMAGE = "sandclock/sanclock.png";
    static constexpr const char* IMAGE_SAND = "sandclock/sandclock_filled.png";

    /// Glass `piece` of `total` minutes at a base scale, showing `timeLeft` above.
    static SandClock* create(const Boton::Binding& onTap, int piece, int total, float baseScale, int timeLeft);
    const char* typeName() const override { return "SandClock"; }

    int getTotal() const { return total_; }
    float getBaseScale() const { return baseScale_; }
    /// Rebuilds both bulbs for the sand left above, then breathes (bounce-out).
    void initClocks(int timeLeft);
    /// The half-turn; `done` runs at its end (the scene tells the model).
    void toggleVerticalPosition(int newTimeLeft, std::function<void()> done);
    /// Runs the sand for `timeLeft` seconds (nothing moves when it is 0).
    void startTime(int timeLeft);
    /// The run stopped: the bulbs show `timeLeft`, frozen; the glass breathes again (back-in).
    void stopTime(int timeLeft);
    void resetAppearance();
    float upperPercentage() const { return upper_ ? upper_->getPercentage() : 0.f; }
    float lowerPercentage() const { return lower_ ? lower_->getPercentage() : 0.f; }
    engine::ProgressTimer* getUpper() const { return upper_; }
    engine::ProgressTimer* getLower() const { return lower_; }

    SandClock() = default;

protected:
    ~SandClock() override = default;

private:
    void breathe(bool afterRun);

    int total_ = 0;
    float baseScale_ = 1.f;
    engine::ProgressTimer* upper_ = nullptr;  // children of the glass
    engine::ProgressTimer* lower_ = nullptr;
};
