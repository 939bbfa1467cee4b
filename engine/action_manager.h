// The action manager: steps every running action once a frame, in the order they were run.
//
// Each running action is retained, and so is its target, until the action ends or is stopped.
// Actions of a paused target (a node that is not running) wait without advancing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/ref.h"

namespace engine {

class Action;
class Node;

/// Steps actions; one instance, owned by the director.
class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    /// Starts action on target; it first advances in the frame after `frame`.
    void addAction(Action* action, Node* target, uint64_t frame);
    /// Stops action if target runs it; a no-op otherwise.
    void removeActionFromTarget(Action* action, Node* target);
    /// Stops every action of target.
    void removeAllActionsFromTarget(Node* target);
    /// Stops the first action of target with this tag.
    void removeActionByTag(int tag, Node* target);
    /// The first action of target with this tag, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    /// Number of actions of target that have not ended.
    std::size_t numberOfRunningActionsInTarget(const Node* target) const;
    /// The actions of target, in run order.
    std::vector<Action*> actionsOf(const Node* target) const;
    /// Advances every action that was started before `frame` and whose target is not paused.
    void update(float dt, uint64_t frame);
    /// Stops everything (used when the director is reset).
    void removeAll();
    /// True when every action that advances repeats for ever (a pulse, a walker going to and
    /// fro): the motion of a screen left alone, not of something under way.
    bool onlyEndless() const;
    /// Total number of running actions.
    std::size_t size() const;

private:
    struct Entry {
        Action* action;
        Node* target;
        uint64_t startFrame;
        bool removed;
    };
    void markRemoved(Entry& e);
    void compact();
    std::vector<Entry> entries_;
    int iterating_ = 0;
};

}  // namespace engine
