#include "engine/core/ActionManager.h"

#include "engine/base/Log.h"
#include "engine/core/Action.h"

#include <algorithm>

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager()
{
    // Stop everything before the actions go, so nothing points back at a node.
    _updating = true;
    removeAllActions();
    _updating = false;
}

ActionManager::TargetRecord* ActionManager::record(const Node* target) const
{
    const auto it = _byTarget.find(target);
    return it == _byTarget.end() ? nullptr : it->second;
}

Action* ActionManager::addAction(std::unique_ptr<Action> action, Node* target, bool paused)
{
    if (action == nullptr || target == nullptr) {
        logError("ActionManager addAction: no %s", action == nullptr ? "action" : "target");
        return nullptr;
    }
    TargetRecord* rec = record(target);
    if (rec == nullptr) {
        auto created = std::make_unique<TargetRecord>();
        created->target = target;
        const auto pausedIt = _pausedWithoutActions.find(target);
        created->paused = paused || pausedIt != _pausedWithoutActions.end();
        if (pausedIt != _pausedWithoutActions.end()) {
            _pausedWithoutActions.erase(pausedIt);
        }
        rec = created.get();
        rec->index = _records.size();
        _byTarget.emplace(target, rec);
        _records.push_back(std::move(created));
    } else if (paused) {
        rec->paused = true;
    }
    Action* raw = action.get();
    rec->actions.push_back({std::move(action), false, _updating ? _updateSerial : 0});
    ++rec->live;
    ++_live;
    raw->startWithTarget(target);
    return raw;
}

void ActionManager::removeAt(TargetRecord& rec, std::size_t index)
{
    Running& running = rec.actions[index];
    if (running.removed) {
        return;
    }
    running.removed = true;
    --rec.live;
    --_live;
    running.action->stop();
    if (!rec.dirty) {
        rec.dirty = true;
        _dirty.push_back(&rec);
    }
    if (rec.live == 0) {
        rec.removed = true;
        ++_shells;
        // Stays alive (a step or a caller may still hold it) until the next sweep.
        _removed.push_back(std::move(_records[rec.index]));
        _byTarget.erase(rec.target);
        if (rec.paused) {
            _pausedWithoutActions[rec.target] = true;
        }
    }
    _needsSweep = true; // the public callers sweep when they are done with the lists
}

void ActionManager::removeAction(Action* action)
{
    if (action == nullptr) {
        return;
    }
    for (auto& rec : _records) {
        if (rec == nullptr || rec->removed) {
            continue;
        }
        for (std::size_t i = 0; i < rec->actions.size(); ++i) {
            if (rec->actions[i].action.get() == action && !rec->actions[i].removed) {
                removeAt(*rec, i);
                sweep();
                return;
            }
        }
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target)
{
    TargetRecord* rec = record(target);
    if (rec == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < rec->actions.size(); ++i) {
        if (!rec->actions[i].removed && rec->actions[i].action->getTag() == tag) {
            removeAt(*rec, i);
            sweep();
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target)
{
    TargetRecord* rec = record(target);
    if (rec == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < rec->actions.size() && !rec->removed; ++i) {
        if (!rec->actions[i].removed && rec->actions[i].action->getTag() == tag) {
            removeAt(*rec, i);
        }
    }
    sweep();
}

void ActionManager::removeAllActionsFromTarget(const Node* target)
{
    _pausedWithoutActions.erase(target);
    TargetRecord* rec = record(target);
    if (rec == nullptr) {
        return;
    }
    rec->paused = false;
    // Stopping an action can run code that edits this record; go by index and re-check.
    for (std::size_t i = 0; i < rec->actions.size() && !rec->removed; ++i) {
        removeAt(*rec, i);
    }
    _pausedWithoutActions.erase(target);
    sweep();
}

void ActionManager::removeAllActions()
{
    for (std::size_t r = 0; r < _records.size(); ++r) {
        if (_records[r] == nullptr) {
            continue;
        }
        TargetRecord& rec = *_records[r];
        rec.paused = false;
        for (std::size_t i = 0; i < rec.actions.size() && !rec.removed; ++i) {
            removeAt(rec, i);
        }
    }
    _pausedWithoutActions.clear();
    sweep();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    const TargetRecord* rec = record(target);
    if (rec == nullptr) {
        return nullptr;
    }
    for (const Running& running : rec->actions) {
        if (!running.removed && running.action->getTag() == tag) {
            return running.action.get();
        }
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    const TargetRecord* rec = record(target);
    return rec == nullptr ? 0 : rec->live;
}

std::size_t ActionManager::getNumberOfRunningActions() const { return _live; }

void ActionManager::pauseTarget(const Node* target)
{
    if (TargetRecord* rec = record(target)) {
        rec->paused = true;
    } else {
        _pausedWithoutActions[target] = true;
    }
}

void ActionManager::resumeTarget(const Node* target)
{
    if (TargetRecord* rec = record(target)) {
        rec->paused = false;
    }
    _pausedWithoutActions.erase(target);
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    if (const TargetRecord* rec = record(target)) {
        return rec->paused;
    }
    return _pausedWithoutActions.count(target) != 0;
}

void ActionManager::update(double dt)
{
    if (_updating) {
        return;
    }
    _updating = true;
    ++_updateSerial;
    const std::size_t recordCount = _records.size();
    for (std::size_t r = 0; r < recordCount; ++r) {
        if (_records[r] == nullptr) {
            continue;
        }
        TargetRecord& rec = *_records[r];
        const std::size_t actionCount = rec.actions.size();
        for (std::size_t i = 0; i < actionCount; ++i) {
            if (rec.removed || rec.paused) {
                break;
            }
            if (rec.actions[i].removed || rec.actions[i].addedInUpdate == _updateSerial) {
                continue;
            }
            // The action stays alive through its step even if it is stopped inside it; the
            // list itself may grow, so it is indexed again afterwards.
            Action* action = rec.actions[i].action.get();
            action->step(dt);
            if (!rec.actions[i].removed && action->isDone()) {
                removeAt(rec, i);
            }
        }
    }
    _updating = false;
    sweep();
}

void ActionManager::sweep()
{
    if (!_needsSweep || _updating) {
        return;
    }
    _needsSweep = false;
    // Only the records that lost actions are walked, so stopping one target's actions costs
    // that target alone; the stopped actions go now, as before.
    for (TargetRecord* rec : _dirty) {
        rec->dirty = false;
        std::erase_if(rec->actions, [](const Running& running) { return running.removed; });
    }
    _dirty.clear();
    _removed.clear();
    // The places of removed targets are closed up once they are as many as the live ones.
    if (_shells > 0 && _shells * 2 >= _records.size()) {
        std::erase(_records, nullptr);
        for (std::size_t r = 0; r < _records.size(); ++r) {
            _records[r]->index = r;
        }
        _shells = 0;
    }
}

} // namespace engine
