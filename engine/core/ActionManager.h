#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Action;
class Node;

// Owns the running actions, per target node, and steps them once per frame (the scheduler
// calls update() first in its own). Targets are stepped in the order in which they got
// their first action, their actions in the order they were run. An action that ends is
// stopped and dropped. Actions may be added or stopped from inside a step (a CallFunc);
// stopped ones are detached at once and destroyed after the step, and an action added
// during update() takes its first step in the next update().
//
// A target node keeps the place of its record here (and a pause set while it has no
// actions), so a look-up by node reads the node instead of a table. A node's actions are
// driven by one manager at a time (the director's).
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the target at once; a paused target's actions wait.
    Action* addAction(std::unique_ptr<Action> action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();

    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(double dt);

private:
    struct Running {
        std::unique_ptr<Action> action;
        bool removed = false;
        std::uint64_t addedInUpdate = 0; // the update it was added in, 0 outside one
    };
    // One target's actions. The first is kept in the record itself: most targets run one
    // action (a floating number's timeline), and the frame's walk then reads no list.
    struct TargetRecord {
        const Node* target = nullptr;
        bool paused = false;
        bool removed = false;
        bool dirty = false; // holds removed actions not yet swept
        std::size_t live = 0;
        Running first;
        std::vector<Running> more;

        std::size_t count() const { return first.action ? 1 + more.size() : 0; }
        Running& at(std::size_t i) { return i == 0 ? first : more[i - 1]; }
        const Running& at(std::size_t i) const { return i == 0 ? first : more[i - 1]; }
    };

    // The target's live record, or nullptr.
    TargetRecord* record(const Node* target);
    const TargetRecord* record(const Node* target) const;
    void removeAt(std::size_t recordIndex, std::size_t index);
    void sweep();
    bool heldWithoutActions(const Node* target) const;
    void setHeldWithoutActions(const Node* target, bool held) const;

    // In order of their first action. A removed target stays in its place, marked, until
    // the next sweep frees its actions; the places are closed up once they are as many as
    // the live ones. Records move when the list grows, so they are named by their index.
    std::vector<TargetRecord> _records;
    std::vector<std::size_t> _dirty;
    std::size_t _shells = 0;
    // Marks the nodes paused without actions; a new value forgets them all at once.
    std::uint64_t _heldMark = 0;
    std::size_t _live = 0;
    bool _updating = false;
    int _stopping = 0; // inside an action's stop(), called by removeAt
    std::uint64_t _updateSerial = 0;
    bool _needsSweep = false;
};

} // namespace engine
