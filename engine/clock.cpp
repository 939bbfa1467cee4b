/*
 * Wall time is computed from process-wide atomics on each call, while monotonic time ignores them.
 */
#include "engine/clock.h"

#include <atomic>
#include <chrono>

namespace engine {

namespace {

std::atomic<int64_t> g_offset{0};
std::atomic<bool> g_fixedSet{false};
std::atomic<int64_t> g_fixed{0};

}  // namespace

int64_t Clock::nowSeconds() {
    if (g_fixedSet.load()) return g_fixed.load();
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // The cast drops the fraction: 99.9 s with offset 86400 gives 86499.
    return std::chrono::duration_cast<std::chrono::seconds>(now).count() + g_offset.load();
}

void Clock::setOffsetForTesting(int64_t seconds) {
    g_offset.store(seconds);
}

void Clock::setFixedForTesting(std::optional<int64_t> seconds) {
    // Stored before the flag, so a reader seeing the flag never gets an older pin.
    if (seconds) g_fixed.store(*seconds);
    g_fixedSet.store(seconds.has_value());
}

double Clock::monotonicSeconds() {
    using clock = std::chrono::steady_clock;
    // Initialised once, even when threads race on the first call.
    static const clock::time_point start = clock::now();
    return std::chrono::duration<double>(clock::now() - start).count();
}

}  // namespace engine
