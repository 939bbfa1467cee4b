/*
 * Keeps a flat list of entries, each tying an action to its target and holding a reference to
 * both. update() steps them in insertion order. Stopping an action only marks its entry as
 * removed; compact() erases the marked entries and drops their references. The iterating_ depth
 * puts that off while an indexed loop walks the list, because a step or a stop may call back into
 * the manager.
 */
#include "engine/action_manager.h"

#include <algorithm>

#include "engine/action.h"
#include "engine/actions.h"
#include "engine/node.h"

namespace engine {

ActionManager::~ActionManager() { removeAll(); }

void ActionManager::addAction(Action* action, Node* target, uint64_t frame) {
    if (!action || !target) return;
    action->retain();
    target->retain();
    // The entry goes in before the start, so code run by the start can already find or stop this
    // action.
    entries_.push_back({action, target, frame, false});
    action->startWithTarget(target);
}

void ActionManager::markRemoved(Entry& e) {
    if (e.removed) return;
    // Set before stop(), so a nested removal of the same entry returns at once.
    e.removed = true;
    if (e.action->getTarget()) e.action->stop();
    if (iterating_ == 0) compact();
}

void ActionManager::compact() {
    // The dead entries move to a local list, so entries_ is already consistent when the releases
    // below run.
    std::vector<Entry> dead;
    auto it = std::stable_partition(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; });
    dead.assign(it, entries_.end());
    entries_.erase(it, entries_.end());
    // Releasing may delete targets, whose destructors may touch the manager again.
    for (Entry& e : dead) {
        e.action->release();
        e.target->release();
    }
}

void ActionManager::removeActionFromTarget(Action* action, Node* target) {
    for (Entry& e : entries_)
        if (!e.removed && e.action == action && e.target == target) {
            markRemoved(e);
            // markRemoved() may have compacted the list, which invalidates the loop's iterators,
            // so the loop cannot go on.
            return;
        }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    ++iterating_;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].removed && entries_[i].target == target) markRemoved(entries_[i]);
    --iterating_;
    if (iterating_ == 0) compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (Entry& e : entries_)
        if (!e.removed && e.target == target && e.action->getTag() == tag) {
            markRemoved(e);
            return;
        }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& e : entries_)
        if (!e.removed && e.target == target && e.action->getTag() == tag) return e.action;
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return !e.removed && e.target == target; }));
}

std::vector<Action*> ActionManager::actionsOf(const Node* target) const {
    std::vector<Action*> out;
    for (const Entry& e : entries_)
        if (!e.removed && e.target == target) out.push_back(e.action);
    return out;
}

void ActionManager::update(float dt, uint64_t frame) {
    ++iterating_;
    const std::size_t count = entries_.size();  // actions added while stepping wait for the next frame
    for (std::size_t i = 0; i < count; ++i) {
        // An action added in frame 7 is skipped in frame 7 and first steps in frame 8. Entries are
        // looked up by index each time, since a step may add actions and reallocate the vector.
        if (entries_[i].removed || entries_[i].startFrame >= frame || entries_[i].target->isPausedForUpdates()) continue;
        Action* action = entries_[i].action;
        action->step(dt);
        // The step may have stopped this very action (a call-back that stops its target's actions).
        if (!entries_[i].removed && action->isDone()) markRemoved(entries_[i]);
    }
    --iterating_;
    if (iterating_ == 0) compact();
}

void ActionManager::removeAll() {
    ++iterating_;
    for (std::size_t i = 0; i < entries_.size(); ++i) markRemoved(entries_[i]);
    --iterating_;
    compact();
}

bool ActionManager::onlyEndless() const {
    return std::all_of(entries_.begin(), entries_.end(), [](const Entry& e) {
        return e.removed || e.target->isPausedForUpdates() || dynamic_cast<const RepeatForever*>(e.action) != nullptr;
    });
}

std::size_t ActionManager::size() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; }));
}

}  // namespace engine
