/*
 * Calls nodes back once per frame or on timers, from two flat lists of records walked in order.
 * Removing a record only marks it; compact erases the marked ones once iterating_ is back to 0, so
 * indices stay valid while callbacks add and remove entries in mid-pass. Targets are held as bare
 * pointers, so a node has to be unscheduled before it is destroyed.
 */
#include "engine/scheduler.h"

#include <algorithm>

#include "engine/action.h"

namespace engine {

void Scheduler::scheduleUpdate(Node* target, uint64_t frame) {
    // Marked records do not count as duplicates, so a node that unschedules and reschedules itself
    // during a pass gets a new record at the end of the list.
    for (Update& u : updates_)
        if (!u.removed && u.target == target) return;
    updates_.push_back({target, frame, false});
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (Update& u : updates_)
        if (u.target == target) u.removed = true;
    if (iterating_ == 0) compact();
}

void Scheduler::schedule(Node* target, ScheduleSelector sel, float interval, unsigned repeat, float delay,
                         uint64_t frame) {
    interval = std::max(0.f, interval);
    delay = std::max(0.f, delay);
    // A live timer is rewritten in place, so it keeps its turn in the firing order.
    for (Timer& t : timers_)
        if (!t.removed && t.target == target && t.selector == sel) {
            t.interval = interval;
            t.repeat = repeat;
            t.delay = delay;
            t.elapsed = 0.0;
            t.sinceLast = 0.0;
            t.firstDone = false;
            t.startFrame = frame;
            return;
        }
    timers_.push_back({target, sel, interval, repeat, delay, 0.0, 0.0, false, frame, false});
}

void Scheduler::unschedule(Node* target, ScheduleSelector sel) {
    for (Timer& t : timers_)
        if (t.target == target && t.selector == sel) t.removed = true;
    if (iterating_ == 0) compact();
}

void Scheduler::unscheduleAll(Node* target) {
    for (Timer& t : timers_)
        if (t.target == target) t.removed = true;
    for (Update& u : updates_)
        if (u.target == target) u.removed = true;
    if (iterating_ == 0) compact();
}

bool Scheduler::isScheduled(const Node* target, ScheduleSelector sel) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return !t.removed && t.target == target && t.selector == sel; });
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
    return std::any_of(updates_.begin(), updates_.end(), [&](const Update& u) { return !u.removed && u.target == target; });
}

std::vector<TimerInfo> Scheduler::timersOf(const Node* target) const {
    std::vector<TimerInfo> out;
    for (const Timer& t : timers_)
        if (!t.removed && t.target == target) out.push_back({t.target, t.selector, t.interval, t.repeat, t.delay});
    return out;
}

void Scheduler::runUpdates(float dt, uint64_t frame) {
    ++iterating_;
    // Records appended by callbacks lie beyond this count and wait for a later frame. Access goes
    // by index because push_back may move the array.
    const std::size_t count = updates_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (updates_[i].removed || updates_[i].startFrame >= frame) continue;
        Node* target = updates_[i].target;
        if (target->isPausedForUpdates()) continue;
        RefPtr<Node> keep(target);
        target->update(dt);
    }
    --iterating_;
    if (iterating_ == 0) compact();
}

void Scheduler::runTimers(float dt, uint64_t frame) {
    ++iterating_;
    const std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        {
            Timer& t = timers_[i];
            if (t.removed || t.startFrame >= frame || t.target->isPausedForUpdates()) continue;
            t.elapsed += static_cast<double>(dt);
            t.sinceLast += static_cast<double>(dt);
            // With delay 0.5 and interval 0.1, a first firing at elapsed 0.52 leaves 0.02, so the
            // next comes after 0.08 more. A frame of 0.35 s on a 0.1 s interval still fires once
            // and leaves 0.25 for the following frames.
            const double due = (!t.firstDone && t.delay > 0.f) ? static_cast<double>(t.delay) : static_cast<double>(t.interval);
            if (t.elapsed < due - kTimeEpsilon) continue;
            // Within the epsilon, elapsed can be just short of due; the floor at 0 keeps that from
            // becoming a debt.
            t.elapsed = std::max(0.0, t.elapsed - due);
            t.firstDone = true;
        }
        // Copy what the call needs: the callback may reschedule or add timers (reallocating).
        Node* target = timers_[i].target;
        const ScheduleSelector sel = timers_[i].selector;
        const float passed = static_cast<float>(timers_[i].sinceLast);
        timers_[i].sinceLast = 0.0;
        // A repeat of 2 fires three times: 2, 1, 0, then removed. This is settled before the call,
        // so a callback that schedules itself again on its last firing adds a fresh record.
        if (timers_[i].repeat == 0)
            timers_[i].removed = true;
        else if (timers_[i].repeat != kRepeatForever)
            --timers_[i].repeat;
        RefPtr<Node> keep(target);
        (target->*sel)(passed);
    }
    --iterating_;
    if (iterating_ == 0) compact();
}

void Scheduler::compact() {
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.removed; }), timers_.end());
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), [](const Update& u) { return u.removed; }),
                   updates_.end());
}

std::size_t Scheduler::size() const {
    std::size_t n = 0;
    for (const Timer& t : timers_) n += t.removed ? 0 : 1;
    for (const Update& u : updates_) n += u.removed ? 0 : 1;
    return n;
}

void Scheduler::clear() {
    // Marks instead of emptying the vectors, so it can be called from within a callback.
    for (Timer& t : timers_) t.removed = true;
    for (Update& u : updates_) u.removed = true;
    if (iterating_ == 0) compact();
}

}  // namespace engine
