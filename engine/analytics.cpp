#include "engine/analytics.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "engine/clock.h"
#include "engine/files.h"

namespace engine {

namespace {

// Events kept in memory: when there are this many, the oldest quarter goes.
constexpr std::size_t kKeptEvents = 1000;

struct State {
    std::mutex mutex;
    bool initialized = false;
    bool failing = false;  // the last write failed and was reported
    std::vector<AnalyticsEvent> events;
};

State& state() {
    static State s;
    return s;
}

std::string escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

// Appends the line; the reason on failure.
bool append(const std::string& path, const std::string& line, std::string& why) {
    std::FILE* f = std::fopen(path.c_str(), "a");
    if (!f) {
        why = std::strerror(errno);
        return false;
    }
    const bool wrote = std::fwrite(line.data(), 1, line.size(), f) == line.size();
    const int err = errno;
    const bool closed = std::fclose(f) == 0;
    if (!wrote || !closed) {
        why = std::strerror(wrote ? errno : err);
        return false;
    }
    return true;
}

// A log that has grown to the cap becomes the one old log (replacing the last one), and a new
// one starts: the two together stay under twice the cap however long the game is played.
void rotateIfFull(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < static_cast<off_t>(Analytics::kLogCapBytes)) return;
    std::rename(path.c_str(), (path + ".1").c_str());
}

}  // namespace

void Analytics::init() {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().initialized = true;
}

bool Analytics::isInitialized() {
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().initialized;
}

std::string Analytics::logPath() { return Files::writableDirectory() + "analytics.log"; }

std::string Analytics::formatLine(const AnalyticsEvent& e) {
    return std::to_string(e.time) + '\t' + escape(e.category) + '\t' + escape(e.action) + '\t' + escape(e.label) +
           '\t' + std::to_string(e.value);
}

void Analytics::logEvent(const std::string& category, const std::string& action, const std::string& label, long value) {
    AnalyticsEvent e{Clock::nowSeconds(), category, action, label, value};
    const std::string line = formatLine(e) + '\n';
    const std::string path = logPath();
    std::lock_guard<std::mutex> lock(state().mutex);
    State& s = state();
    if (s.events.size() >= kKeptEvents) s.events.erase(s.events.begin(), s.events.begin() + kKeptEvents / 4);
    s.events.push_back(std::move(e));
    rotateIfFull(path);
    std::string why;
    if (append(path, line, why)) {
        s.failing = false;
    } else if (!s.failing) {
        s.failing = true;
        std::fprintf(stderr, "analytics: cannot write %s: %s (events are kept in memory only)\n", path.c_str(),
                     why.c_str());
    }
}

const std::vector<AnalyticsEvent>& Analytics::events() { return state().events; }

void Analytics::clearEvents() {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().events.clear();
}

void Analytics::resetForTesting() {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().initialized = false;
    state().failing = false;
    state().events.clear();
}

}  // namespace engine
