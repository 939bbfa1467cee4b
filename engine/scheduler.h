// The scheduler: per-frame updates and timers of nodes.
//
// Frame order: per-frame updates run first (in the order they were scheduled), then timers
// (in the order they were first scheduled, so two timers with the same interval set in the same
// frame fire in the same frame, in that order).
//
// Timing rule: a timer scheduled during frame k starts counting in frame k+1. It fires in the
// first frame where the time accumulated since it started (or since it last fired) reaches its
// delay (first firing, when a delay is given) or its interval, within kTimeEpsilon. At most one
// firing per frame; the overshoot carries over so long runs do not drift. The dt handed to the
// callback is the time since it last fired (or since it started). A timer of interval 0 fires
// every frame.
//
// Scheduling a selector that is already scheduled on the node changes its interval, repeat and
// delay and restarts its count; it is never duplicated. Unscheduling is allowed from inside the
// timer's own callback. Timers of a paused node (not running) wait without counting.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/node.h"

namespace engine {

/// Describes one scheduled timer (for inspection in tests).
struct TimerInfo {
    const Node* target;
    ScheduleSelector selector;
    float interval;
    unsigned repeat;       ///< remaining repeats after the next firing (kRepeatForever for ever)
    float delay;
};

/// Per-node timers; one instance, owned by the director.
class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Calls target->update(dt) every frame from the next frame on.
    void scheduleUpdate(Node* target, uint64_t frame);
    /// Stops the per-frame update of target.
    void unscheduleUpdate(Node* target);
    /// Schedules (or reschedules) target->*sel; see the header comment for timing.
    void schedule(Node* target, ScheduleSelector sel, float interval, unsigned repeat, float delay, uint64_t frame);
    /// Removes one timer; a no-op when it is not scheduled.
    void unschedule(Node* target, ScheduleSelector sel);
    /// Removes every timer and the update of target.
    void unscheduleAll(Node* target);
    /// True when sel is scheduled on target.
    bool isScheduled(const Node* target, ScheduleSelector sel) const;
    /// True when target has a per-frame update.
    bool isUpdateScheduled(const Node* target) const;
    /// The timers of target, in firing order.
    std::vector<TimerInfo> timersOf(const Node* target) const;
    /// Runs the per-frame updates of this frame.
    void runUpdates(float dt, uint64_t frame);
    /// Runs the timers of this frame.
    void runTimers(float dt, uint64_t frame);
    /// Drops everything (used when the director is reset).
    void clear();
    /// Number of timers and per-frame updates still scheduled.
    std::size_t size() const;

private:
    struct Timer {
        Node* target;
        ScheduleSelector selector;
        float interval;
        unsigned repeat;
        float delay;
        double elapsed;
        double sinceLast;
        bool firstDone;
        uint64_t startFrame;
        bool removed;
    };
    struct Update {
        Node* target;
        uint64_t startFrame;
        bool removed;
    };
    void compact();
    std::vector<Timer> timers_;
    std::vector<Update> updates_;
    int iterating_ = 0;
};

}  // namespace engine
