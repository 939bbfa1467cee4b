// Clock: the wall clock the game reads (daily rewards, time stamps) and a monotonic clock for
// frame pacing. They are kept apart because frame time is stepped by the director while the
// wall clock must follow the real world; tests can shift or pin the wall clock to jump a day
// ahead without running frames. A pinned time is returned exactly (the offset does not apply).
#pragma once

#include <cstdint>
#include <optional>

namespace engine {

/// Wall clock and monotonic clock (static functions; process-wide, thread-safe).
class Clock {
public:
    /// Seconds since 1970-01-01 UTC: the pinned time if one is set, else real time plus the offset.
    static int64_t nowSeconds();
    /// Shifts the wall clock by the given seconds (0 restores real time).
    static void setOffsetForTesting(int64_t seconds);
    /// Pins the wall clock to a fixed time; std::nullopt releases it.
    static void setFixedForTesting(std::optional<int64_t> seconds);
    /// Seconds since the first call in this process, never going backwards; for frame pacing.
    static double monotonicSeconds();
};

}  // namespace engine
