// Analytics: the game's usage events, kept in a local log.
//
// - Every event is appended as one line to Files::writableDirectory() + "analytics.log":
//   time (Unix seconds from Clock::nowSeconds), category, action, label, value, separated by
//   tabs. In the text fields '\' is written "\\", a tab "\t", a newline "\n", a carriage
//   return "\r", so a line is always one event and always five fields.
// - The file is opened in append mode for each event and closed again, so a crash loses at
//   most the event being written and the log never holds half a line from an earlier run.
//   The directory is looked up per event, so a changed writable directory applies at once.
// - The log is capped: once it has reached kLogCapBytes it is renamed "analytics.log.1"
//   (replacing the older one) before the next event, so the two files hold the recent events
//   in less than twice the cap.
// - Analytics never stops the game: a write that fails is reported by one stderr line, and
//   further failures stay silent until a write succeeds again. The event is kept in memory
//   either way; memory keeps the most recent events only (at most 1000, at least 750 once that
//   many were logged), so a long session does not grow.
// - init() is optional: events logged before it are written all the same.
// - Thread-safe; events() is meant for one reading thread (tests).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// One logged event.
struct AnalyticsEvent {
    int64_t time = 0;      ///< Unix seconds when it was logged.
    std::string category;  ///< Event category.
    std::string action;    ///< Event action.
    std::string label;     ///< Event label.
    long value = 0;        ///< Event value.
};

/// The analytics log (static functions; process-wide state).
class Analytics {
public:
    /// Starts the session (idempotent); events work without it.
    static void init();
    /// True once init() ran.
    static bool isInitialized();
    /// Logs one event to memory and to the log file.
    static void logEvent(const std::string& category, const std::string& action, const std::string& label, long value);
    /// The log file: the writable directory + "analytics.log".
    static std::string logPath();
    /// The event's line as written to the file, without the newline.
    static std::string formatLine(const AnalyticsEvent& event);
    /// The size at which the log file is set aside as the old log.
    static constexpr long kLogCapBytes = 256 * 1024;
    /// The recent events logged since the last clearEvents() (see above), oldest first.
    static const std::vector<AnalyticsEvent>& events();
    /// Forgets the events in memory (the file is left alone).
    static void clearEvents();
    /// Back to the starting state: not initialised, no events, failures reported again.
    static void resetForTesting();
};

}  // namespace engine
