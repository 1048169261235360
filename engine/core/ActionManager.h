#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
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
    struct TargetRecord {
        const Node* target = nullptr;
        bool paused = false;
        bool removed = false;
        bool dirty = false; // holds removed actions not yet swept
        std::vector<Running> actions;
        std::size_t live = 0;
        std::size_t index = 0; // its place in _records
    };

    TargetRecord* record(const Node* target) const;
    void removeAt(TargetRecord& record, std::size_t index);
    void sweep();

    // In order of their first action. A removed target leaves an empty place (its record goes
    // to _removed until the next sweep), so the frame's walk skips it without reading it; the
    // places are closed up once they are as many as the live ones.
    std::vector<std::unique_ptr<TargetRecord>> _records;
    std::vector<std::unique_ptr<TargetRecord>> _removed;
    std::vector<TargetRecord*> _dirty;
    std::size_t _shells = 0;
    std::unordered_map<const Node*, TargetRecord*> _byTarget;
    std::unordered_map<const Node*, bool> _pausedWithoutActions;
    std::size_t _live = 0;
    bool _updating = false;
    std::uint64_t _updateSerial = 0;
    bool _needsSweep = false;
};

} // namespace engine
