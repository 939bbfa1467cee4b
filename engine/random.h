// Random numbers: the POSIX 48-bit linear congruential generator (the drand48 family),
// implemented here so that a seed gives the same sequence on every platform and C library.
//
//   X <- (0x5DEECE66D * X + 0xB) mod 2^48
//
// The game draws all of its gameplay numbers from one stream, Rand48::game(); visual effects
// draw from Rand48::particles(), so adding or removing an effect never changes the game's
// numbers (and a seeded run replays exactly). Tests can queue forced values that the next
// draws return instead of the generator's; forced draws do not advance the generator.
// The shared streams belong to the main thread.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

namespace engine {

/// A 48-bit linear congruential generator with the drand48 family's outputs.
class Rand48 {
public:
    /// Starts where glibc's unseeded lrand48 starts (X = 0: 0, 2116118, 89401895, ...).
    Rand48() = default;
    /// Like srand48: X's high 32 bits become the low 32 bits of s, its low 16 bits 0x330E.
    void seed(long s);
    /// Like lrand48: a number in [0, 2^31), the top 31 bits of X.
    long nextNonNegative();
    /// Like mrand48: a number in [-2^31, 2^31), the top 32 bits of X as a signed value.
    long nextSigned();
    /// Like drand48: a number in [0, 1), X / 2^48.
    double nextDouble();
    /// The raw 48-bit state (for tests and save files).
    uint64_t state() const { return x_; }

    /// Test hook: the next nextDouble() calls return these values, in order (after any still queued).
    void forceNext(std::vector<double> values);
    /// Test hook: the next nextNonNegative()/nextSigned() calls return these values, in order (after any still queued).
    void forceNextInts(std::vector<long> values);
    /// Test hook: drops every forced value still queued, so one test's leftovers never reach the next.
    void clearForced() {
        forcedDoubles_.clear();
        forcedInts_.clear();
    }

    /// The game's one stream, seeded from the clock at first use unless seedGame() came first.
    static Rand48& game();
    /// Seeds the game's stream (replays, tests); later game() calls keep this seed.
    static void seedGame(long s);
    /// A separate stream for visual effects, so they never change the game's numbers.
    static Rand48& particles();

private:
    void advance();

    uint64_t x_ = 0;
    std::deque<double> forcedDoubles_;
    std::deque<long> forcedInts_;
};

}  // namespace engine
