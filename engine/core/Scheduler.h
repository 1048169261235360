#pragma once

#include "engine/base/KeyTable.h"

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class ActionManager;

// Receives the time the schedule stands for: the interval (or the delay on the first firing
// of a delayed schedule), or the frame time for an interval of 0.
using TimerCallback = std::function<void(double dt)>;
// Names one schedule; 0 is never used.
using TimerId = std::uint64_t;

// Drives everything that ticks once per frame. update(dt) runs, in this order:
//  1. the actions (ActionManager::update),
//  2. the interval schedules and one-shot delays, in the order they were made,
//  3. the per-frame callbacks, by priority (lower first), then in the order they were made.
// A schedule is bound to a target (any object, usually a Node; nullptr for free-standing
// ones) and named by a key unique for its target. Scheduling a key that the target already
// uses replaces the old schedule. A schedule made during update() starts counting time in
// the next update(). Callbacks may schedule and unschedule anything, themselves included;
// every callback runs inside engine::guardedCall, so a throwing one is logged and the tick
// goes on. Time accumulates in double precision with no skipped first tick: at dt = 1/64 a
// delay of 0.25 s fires in the 16th update after it was made.
class Scheduler {
public:
    static constexpr unsigned kRepeatForever = UINT_MAX;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // `paused` holds that one schedule back until setPaused(id, false); see also pauseTarget.
    // Fires every `interval` seconds (every update when 0), after an optional first `delay`
    // (when delay > 0 the first firing comes at the delay, the following ones every interval).
    // `repeat` counts the firings after the first one: 0 fires once, kRepeatForever never stops.
    // A frame longer than the interval fires the schedule more than once.
    TimerId schedule(TimerCallback callback, const void* target, std::string key, double interval,
                     unsigned repeat = kRepeatForever, double delay = 0.0, bool paused = false);
    // Fires once after `delay` seconds (in the next update when the delay is 0).
    TimerId scheduleOnce(TimerCallback callback, const void* target, std::string key, double delay,
                         bool paused = false);
    // Called every update with the frame time, after all interval schedules, by priority.
    TimerId schedulePerFrame(TimerCallback callback, const void* target, std::string key, int priority = 0,
                             bool paused = false);

    // Answer whether something was scheduled under that name.
    bool unschedule(const void* target, const std::string& key);
    bool unschedule(TimerId id);
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    bool isScheduled(const void* target, const std::string& key) const;
    bool isScheduled(TimerId id) const;

    // A paused schedule keeps its elapsed time and does not fire. Answers whether it exists.
    bool setPaused(TimerId id, bool paused);
    bool isPaused(TimerId id) const;

    // Pausing a target holds back all of its schedules, also those made for it later, until
    // it is resumed (nodes out of the running scene are paused targets).
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // One frame: actions, interval schedules, per-frame callbacks.
    void update(double dt);

    // Actions tick first in update(); the director connects its action manager here.
    void setActionManager(ActionManager* actionManager) { _actionManager = actionManager; }
    ActionManager* getActionManager() const { return _actionManager; }

    // Live schedules (interval, one-shot and per-frame), for tests and diagnostics.
    std::size_t scheduledCount() const;

private:
    struct Entry;
    struct TargetRecord {
        const void* target = nullptr;
        std::uint32_t slot = 0;
        bool live = false;
        bool paused = false;
        std::vector<Entry*> entries;
    };

    TimerId add(std::unique_ptr<Entry> entry);
    void kill(Entry* entry);
    void fireTimer(Entry& entry, double dt);
    void sweep();
    void mergePending();
    Entry* find(const void* target, const std::string& key) const;
    TargetRecord* recordOf(const void* target) const;
    TargetRecord& recordFor(const void* target);
    void dropRecord(TargetRecord& record);

    std::vector<std::unique_ptr<Entry>> _timers;
    std::vector<std::unique_ptr<Entry>> _perFrame; // kept sorted by (priority, id)
    std::vector<std::unique_ptr<Entry>> _pending; // made during update(), merged after it
    // Nodes pause and resume here each time they leave and join the tree: records by target
    // in a flat table, their storage reused (no allocation as pooled nodes come and go).
    KeyTable _targets; // target -> slot in _records
    std::vector<std::unique_ptr<TargetRecord>> _records;
    std::vector<std::uint32_t> _freeRecords;
    std::unordered_map<TimerId, Entry*> _byId;
    TimerId _nextId = 1;
    bool _updating = false;
    bool _needsSweep = false;
    ActionManager* _actionManager = nullptr;
};

} // namespace engine
