#include "engine/core/ActionManager.h"

#include "engine/base/Log.h"
#include "engine/core/Action.h"
#include "engine/core/Node.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace engine {

namespace {

// Marks are never reused, so a node marked by a manager that is gone, or before a
// removeAllActions, reads as unmarked.
std::uint64_t freshHeldMark()
{
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1);
}

} // namespace

ActionManager::ActionManager() : _heldMark(freshHeldMark()) {}

ActionManager::~ActionManager()
{
    // Stop everything before the actions go, so nothing points back at a node.
    _updating = true;
    removeAllActions();
    _updating = false;
}

ActionManager::TargetRecord* ActionManager::record(const Node* target)
{
    return const_cast<TargetRecord*>(std::as_const(*this).record(target));
}

const ActionManager::TargetRecord* ActionManager::record(const Node* target) const
{
    if (target == nullptr || target->_actionSlot == 0 || target->_actionSlot > _records.size()) {
        return nullptr;
    }
    const TargetRecord& rec = _records[target->_actionSlot - 1];
    return rec.target == target && !rec.removed ? &rec : nullptr;
}

bool ActionManager::heldWithoutActions(const Node* target) const
{
    return target != nullptr && target->_actionsHeld == _heldMark;
}

void ActionManager::setHeldWithoutActions(const Node* target, bool held) const
{
    if (target != nullptr) {
        target->_actionsHeld = held ? _heldMark : 0;
    }
}

Action* ActionManager::addAction(std::unique_ptr<Action> action, Node* target, bool paused)
{
    if (action == nullptr || target == nullptr) {
        logError("ActionManager addAction: no %s", action == nullptr ? "action" : "target");
        return nullptr;
    }
    TargetRecord* rec = record(target);
    if (rec == nullptr) {
        const bool held = heldWithoutActions(target);
        setHeldWithoutActions(target, false);
        rec = &_records.emplace_back();
        rec->target = target;
        rec->paused = paused || held;
        target->_actionSlot = static_cast<std::uint32_t>(_records.size());
    } else if (paused) {
        rec->paused = true;
    }
    Action* raw = action.get();
    Running running{std::move(action), false, _updating ? _updateSerial : 0};
    if (rec->first.action == nullptr) {
        rec->first = std::move(running);
    } else {
        rec->more.push_back(std::move(running));
    }
    ++rec->live;
    ++_live;
    raw->startWithTarget(target);
    return raw;
}

void ActionManager::removeAt(std::size_t recordIndex, std::size_t index)
{
    Running& running = _records[recordIndex].at(index);
    if (running.removed) {
        return;
    }
    running.removed = true;
    --_records[recordIndex].live;
    --_live;
    _needsSweep = true; // the public callers sweep when they are done with the lists
    // Stopping may run code that adds actions (the records may move, so they are read again
    // by index) or removes some; no sweep closes up the places meanwhile.
    Action* stopping = running.action.get();
    ++_stopping;
    stopping->stop();
    --_stopping;
    TargetRecord& rec = _records[recordIndex];
    if (!rec.dirty) {
        rec.dirty = true;
        _dirty.push_back(recordIndex);
    }
    if (rec.live == 0 && !rec.removed) {
        // Stays in its place (a step or a caller may still hold its actions) until the next
        // sweep; the node forgets it now, so an action run on it from here starts a new one.
        rec.removed = true;
        ++_shells;
        if (rec.target->_actionSlot == recordIndex + 1) {
            rec.target->_actionSlot = 0;
        }
        if (rec.paused) {
            setHeldWithoutActions(rec.target, true);
        }
    }
}

void ActionManager::removeAction(Action* action)
{
    if (action == nullptr) {
        return;
    }
    for (std::size_t r = 0; r < _records.size(); ++r) {
        const TargetRecord& rec = _records[r];
        if (rec.removed) {
            continue;
        }
        for (std::size_t i = 0; i < rec.count(); ++i) {
            if (rec.at(i).action.get() == action && !rec.at(i).removed) {
                removeAt(r, i);
                sweep();
                return;
            }
        }
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target)
{
    const TargetRecord* rec = record(target);
    if (rec == nullptr) {
        return;
    }
    const std::size_t r = target->_actionSlot - 1;
    for (std::size_t i = 0; i < rec->count(); ++i) {
        if (!rec->at(i).removed && rec->at(i).action->getTag() == tag) {
            removeAt(r, i);
            sweep();
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target)
{
    if (record(target) == nullptr) {
        return;
    }
    const std::size_t r = target->_actionSlot - 1;
    // Stopping an action can run code that edits the records; go by index and re-check.
    for (std::size_t i = 0; i < _records[r].count() && !_records[r].removed; ++i) {
        const Running& running = _records[r].at(i);
        if (!running.removed && running.action->getTag() == tag) {
            removeAt(r, i);
        }
    }
    sweep();
}

void ActionManager::removeAllActionsFromTarget(const Node* target)
{
    setHeldWithoutActions(target, false);
    TargetRecord* rec = record(target);
    if (rec == nullptr) {
        return;
    }
    rec->paused = false;
    const std::size_t r = target->_actionSlot - 1;
    // Stopping an action can run code that edits the records; go by index and re-check.
    for (std::size_t i = 0; i < _records[r].count() && !_records[r].removed; ++i) {
        removeAt(r, i);
    }
    setHeldWithoutActions(target, false);
    sweep();
}

void ActionManager::removeAllActions()
{
    for (std::size_t r = 0; r < _records.size(); ++r) {
        _records[r].paused = false;
        for (std::size_t i = 0; i < _records[r].count() && !_records[r].removed; ++i) {
            removeAt(r, i);
        }
    }
    _heldMark = freshHeldMark();
    sweep();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    const TargetRecord* rec = record(target);
    if (rec == nullptr) {
        return nullptr;
    }
    for (std::size_t i = 0; i < rec->count(); ++i) {
        const Running& running = rec->at(i);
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
        setHeldWithoutActions(target, true);
    }
}

void ActionManager::resumeTarget(const Node* target)
{
    if (TargetRecord* rec = record(target)) {
        rec->paused = false;
    }
    setHeldWithoutActions(target, false);
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    if (const TargetRecord* rec = record(target)) {
        return rec->paused;
    }
    return heldWithoutActions(target);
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
        const std::size_t actionCount = _records[r].count();
        for (std::size_t i = 0; i < actionCount; ++i) {
            // A step may add records (moving them all) or actions; read the record afresh.
            TargetRecord& rec = _records[r];
            if (rec.removed || rec.paused) {
                break;
            }
            Running& running = rec.at(i);
            if (running.removed || running.addedInUpdate == _updateSerial) {
                continue;
            }
            // The action stays alive through its step even if it is stopped inside it.
            Action* action = running.action.get();
            action->step(dt);
            if (!_records[r].at(i).removed && action->isDone()) {
                removeAt(r, i);
            }
        }
    }
    _updating = false;
    sweep();
}

void ActionManager::sweep()
{
    if (!_needsSweep || _updating || _stopping > 0) {
        return;
    }
    _needsSweep = false;
    // Only the records that lost actions are walked, so stopping one target's actions costs
    // that target alone. Destroying an action runs no code of ours, so the lists hold still.
    for (const std::size_t r : _dirty) {
        TargetRecord& rec = _records[r];
        rec.dirty = false;
        std::erase_if(rec.more, [](const Running& running) { return running.removed; });
        if (rec.first.removed) {
            rec.first = {};
            if (!rec.more.empty()) {
                rec.first = std::move(rec.more.front());
                rec.more.erase(rec.more.begin());
            }
        }
    }
    _dirty.clear();
    // The places of removed targets are closed up once they are as many as the live ones.
    if (_shells > 0 && _shells * 2 >= _records.size()) {
        std::erase_if(_records, [](const TargetRecord& rec) { return rec.removed; });
        for (std::size_t r = 0; r < _records.size(); ++r) {
            _records[r].target->_actionSlot = static_cast<std::uint32_t>(r + 1);
        }
        _shells = 0;
    }
}

} // namespace engine
