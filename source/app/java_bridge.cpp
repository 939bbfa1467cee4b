/*
 * Holds the one bridge through which the game calls Java, and implements the recorder that stands
 * in for it. Each recorder request goes through record, which stores a line under the mutex and
 * then logs it; calls, clear and count take the same mutex.
 */
#include "source/app/java_bridge.h"

#include "engine/analytics.h"

namespace {
std::unique_ptr<JavaBridge>& slot() {
    // Built on first use, so a bridge exists however early current() is called.
    static std::unique_ptr<JavaBridge> bridge = std::make_unique<RecordingJavaBridge>();
    return bridge;
}
}  // namespace

JavaBridge::~JavaBridge() = default;

JavaBridge& JavaBridge::current() { return *slot(); }

std::unique_ptr<JavaBridge> JavaBridge::install(std::unique_ptr<JavaBridge> bridge) {
    std::unique_ptr<JavaBridge> old = std::move(slot());
    // Null is replaced by a new recorder, so current() has an object to return. The old bridge
    // passes to the caller and dies with the returned pointer, along with the use of references
    // taken from it.
    slot() = bridge ? std::move(bridge) : std::make_unique<RecordingJavaBridge>();
    return old;
}

RecordingJavaBridge* recordingJavaBridge() { return dynamic_cast<RecordingJavaBridge*>(&JavaBridge::current()); }

void RecordingJavaBridge::record(const std::string& method, const std::string& args, long value) {
    {
        // The lock covers only the list; the inner block ends it before the analytics call, so
        // logging does not run with the mutex held.
        std::lock_guard<std::mutex> lock(mutex_);
        calls_.push_back(args.empty() ? method : method + " " + args);
    }
    engine::Analytics::logEvent("JAVA_BRIDGE", method, args, value);
}

void RecordingJavaBridge::showIntersitial() { record("showIntersitial", "", 0); }
void RecordingJavaBridge::cacheIntersitial() { record("cacheIntersitial", "", 0); }
void RecordingJavaBridge::shareAmigos(const std::string& path) { record("shareAmigos", path, 0); }

void RecordingJavaBridge::showLocalNotification(const std::string& message, int seconds, int id) {
    record("showLocalNotification", std::to_string(seconds) + " " + std::to_string(id) + " " + message, id);
}

void RecordingJavaBridge::cancelLocalNotification(int id) { record("cancelLocalNotification", std::to_string(id), id); }

std::vector<std::string> RecordingJavaBridge::calls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
}

void RecordingJavaBridge::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.clear();
}

int RecordingJavaBridge::count(const std::string& line) const {
    std::lock_guard<std::mutex> lock(mutex_);
    int n = 0;
    // The whole line must match: "cancelLocalNotification 10" counts cancellations of id 10, while
    // the bare method name counts none of them.
    for (const auto& c : calls_) n += (c == line);
    return n;
}
