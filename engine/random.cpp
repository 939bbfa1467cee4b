/*
 * Produces random numbers from a 48-bit state that each unforced draw first advances and then cuts
 * down to the result's width. Every draw checks its forced queue first; the two integer draws
 * share one queue, and the doubles have their own. The game stream and the particle stream are
 * function-local statics, and g_gameSeeded decides whether game() still has to seed from the
 * clock.
 */
#include "engine/random.h"

#include <chrono>
#include <cstdint>
#include <utility>

#include "engine/clock.h"

namespace engine {

namespace {

constexpr uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr uint64_t kIncrement = 0xB;
constexpr uint64_t kMask = (1ULL << 48) - 1;
constexpr double kTwoTo48 = 281474976710656.0;

// A seed from the clock that still differs between two runs started in the same second.
long clockSeed(uint64_t salt) {
    const auto ticks = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const auto secs = static_cast<uint64_t>(Clock::nowSeconds());
    return static_cast<long>((secs ^ (ticks * 0x9E3779B97F4A7C15ULL) ^ salt) & 0xFFFFFFFFULL);
}

bool g_gameSeeded = false;

}  // namespace

void Rand48::seed(long s) {
    // The cast to 32 bits drops the higher bits of a wider long, so seed(1) gives 0x1330E and
    // seed(-1) gives 0xFFFFFFFF330E.
    x_ = (static_cast<uint64_t>(static_cast<uint32_t>(s)) << 16) | 0x330EULL;
}

void Rand48::advance() {
    // The product may wrap at 2^64, which is harmless because the mask keeps only the low 48 bits.
    x_ = (kMultiplier * x_ + kIncrement) & kMask;
}

long Rand48::nextNonNegative() {
    if (!forcedInts_.empty()) {
        const long v = forcedInts_.front();
        forcedInts_.pop_front();
        return v;
    }
    advance();
    return static_cast<long>(x_ >> 17);
}

long Rand48::nextSigned() {
    if (!forcedInts_.empty()) {
        const long v = forcedInts_.front();
        forcedInts_.pop_front();
        return v;
    }
    advance();
    return static_cast<long>(static_cast<int32_t>(static_cast<uint32_t>(x_ >> 16)));
}

double Rand48::nextDouble() {
    if (!forcedDoubles_.empty()) {
        const double v = forcedDoubles_.front();
        forcedDoubles_.pop_front();
        return v;
    }
    advance();
    // 48 bits fit a double's mantissa, so this is exact, bit for bit what drand48 returns.
    return static_cast<double>(x_) / kTwoTo48;
}

void Rand48::forceNext(std::vector<double> values) {
    forcedDoubles_.insert(forcedDoubles_.end(), values.begin(), values.end());
}

void Rand48::forceNextInts(std::vector<long> values) {
    forcedInts_.insert(forcedInts_.end(), values.begin(), values.end());
}

Rand48& Rand48::game() {
    static Rand48 stream;
    if (!g_gameSeeded) {
        stream.seed(clockSeed(0));
        g_gameSeeded = true;
    }
    return stream;
}

void Rand48::seedGame(long s) {
    // Set before game() runs, so that game() skips its clock seed. Forced values already queued
    // stay queued.
    g_gameSeeded = true;
    game().seed(s);
}

Rand48& Rand48::particles() {
    static Rand48 stream = [] {
        Rand48 r;
        // The salt keeps this seed apart from the game's even when both clock readings are equal.
        r.seed(clockSeed(0xA5A5A5A5ULL));
        return r;
    }();
    return stream;
}

}  // namespace engine
