/*
 * Keeps timers and per-frame callbacks and fires them from update(). An entry is owned by one of
 * three lists, while its target's record and the id map hold plain pointers for lookup. Ending an
 * entry has two stages: kill() marks it dead and unlinks it from both lookups at once, and sweep()
 * frees it later, when no update is running. Entries made during an update wait in _pending, so
 * the lists being walked neither grow nor change order. update() therefore ends with sweep(), then
 * mergePending().
 */
#include "engine/core/Scheduler.h"

#include "engine/base/ErrorBoundary.h"
#include "engine/core/ActionManager.h"

#include <algorithm>

namespace engine {

struct Scheduler::Entry {
    enum class Kind { Timer, PerFrame };

    Kind kind = Kind::Timer;
    TimerId id = 0;
    const void* target = nullptr;
    std::string key;
    TimerCallback callback;
    double interval = 0.0;
    double delay = 0.0;
    // Time since the last firing, or since the start while the delay still runs; what exceeds an
    // interval carries over.
    double elapsed = 0.0;
    unsigned repeat = kRepeatForever;
    unsigned timesFired = 0;
    int priority = 0;
    bool useDelay = false;
    bool paused = false;
    bool dead = false;
    // Null once the entry is dead, so test dead before following it.
    TargetRecord* record = nullptr;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() = default;

TimerId Scheduler::schedule(TimerCallback callback, const void* target, std::string key, double interval,
                            unsigned repeat, double delay, bool paused)
{
    auto entry = std::make_unique<Entry>();
    entry->kind = Entry::Kind::Timer;
    entry->target = target;
    entry->key = std::move(key);
    entry->callback = std::move(callback);
    // Negative values count as 0. Without a delay the first firing waits a whole interval:
    // interval 2 and delay 0 fire at 2, 4 and 6 seconds.
    entry->interval = interval > 0.0 ? interval : 0.0;
    entry->delay = delay > 0.0 ? delay : 0.0;
    entry->useDelay = delay > 0.0;
    entry->repeat = repeat;
    entry->paused = paused;
    return add(std::move(entry));
}

TimerId Scheduler::scheduleOnce(TimerCallback callback, const void* target, std::string key, double delay, bool paused)
{
    // Repeat 0 ends the entry after one firing, whether fireTimer reaches it through the delay or,
    // with no delay, through the zero interval.
    return schedule(std::move(callback), target, std::move(key), 0.0, 0, delay, paused);
}

TimerId Scheduler::schedulePerFrame(TimerCallback callback, const void* target, std::string key, int priority,
                                    bool paused)
{
    auto entry = std::make_unique<Entry>();
    entry->kind = Entry::Kind::PerFrame;
    entry->target = target;
    entry->key = std::move(key);
    entry->callback = std::move(callback);
    entry->priority = priority;
    entry->paused = paused;
    return add(std::move(entry));
}

TimerId Scheduler::add(std::unique_ptr<Entry> entry)
{
    // Must come before recordFor: killing the target's last entry can drop the very record that
    // the new entry needs.
    if (Entry* old = find(entry->target, entry->key)) {
        kill(old);
    }
    entry->id = _nextId++;
    TargetRecord& record = recordFor(entry->target);
    entry->record = &record;
    record.entries.push_back(entry.get());
    _byId.emplace(entry->id, entry.get());
    const TimerId id = entry->id;
    if (_updating) {
        _pending.push_back(std::move(entry));
    } else if (entry->kind == Entry::Kind::Timer) {
        _timers.push_back(std::move(entry));
    } else {
        _perFrame.push_back(std::move(entry));
        mergePending(); // keeps the priority order
    }
    if (!_updating && _needsSweep) {
        sweep();
    }
    return id;
}

void Scheduler::kill(Entry* entry)
{
    if (entry->dead) {
        return;
    }
    // Only a mark, since update() or fireTimer may be in the middle of this entry's callback.
    entry->dead = true;
    _byId.erase(entry->id);
    auto& list = entry->record->entries;
    list.erase(std::find(list.begin(), list.end(), entry));
    // A paused record stays without entries, so that schedules made later for the target are still
    // held back.
    if (list.empty() && !entry->record->paused) {
        dropRecord(*entry->record);
    }
    entry->record = nullptr;
    _needsSweep = true; // the public callers sweep when they are done with the lists
}

namespace {

std::uint64_t keyOf(const void* target) { return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(target)); }

} // namespace

Scheduler::TargetRecord* Scheduler::recordOf(const void* target) const
{
    const std::uint32_t slot = _targets.find(keyOf(target));
    return slot == KeyTable::kNone ? nullptr : _records[slot].get();
}

Scheduler::TargetRecord& Scheduler::recordFor(const void* target)
{
    if (TargetRecord* record = recordOf(target)) {
        return *record;
    }
    // Records sit behind pointers, so references to them stay valid when _records grows.
    std::uint32_t slot = 0;
    if (!_freeRecords.empty()) {
        slot = _freeRecords.back();
        _freeRecords.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(_records.size());
        _records.push_back(std::make_unique<TargetRecord>());
    }
    TargetRecord& record = *_records[slot];
    record.target = target;
    record.slot = slot;
    record.live = true;
    record.paused = false;
    record.entries.clear();
    _targets.insert(keyOf(target), slot);
    return record;
}

void Scheduler::dropRecord(TargetRecord& record)
{
    _targets.erase(keyOf(record.target));
    record.live = false;
    record.entries.clear();
    _freeRecords.push_back(record.slot);
}

Scheduler::Entry* Scheduler::find(const void* target, const std::string& key) const
{
    const TargetRecord* record = recordOf(target);
    if (record == nullptr) {
        return nullptr;
    }
    for (Entry* entry : record->entries) {
        if (entry->key == key) {
            return entry;
        }
    }
    return nullptr;
}

bool Scheduler::unschedule(const void* target, const std::string& key)
{
    Entry* entry = find(target, key);
    if (entry == nullptr) {
        return false;
    }
    kill(entry);
    sweep();
    return true;
}

bool Scheduler::unschedule(TimerId id)
{
    const auto it = _byId.find(id);
    if (it == _byId.end()) {
        return false;
    }
    kill(it->second);
    sweep();
    return true;
}

void Scheduler::unscheduleAllForTarget(const void* target)
{
    TargetRecord* record = recordOf(target);
    if (record == nullptr) {
        return;
    }
    // kill() edits the record's list, and drops the record with its last entry.
    const std::vector<Entry*> entries = record->entries;
    // Unscheduling everything also lifts the pause, which lets the last kill() drop the record.
    record->paused = false;
    for (Entry* entry : entries) {
        kill(entry);
    }
    if (TargetRecord* left = recordOf(target)) {
        dropRecord(*left); // a pause without entries
    }
    sweep();
}

void Scheduler::unscheduleAll()
{
    // Targets are gathered first, as the second loop changes which records are live. Records that
    // hold only a pause are included.
    std::vector<const void*> targets;
    targets.reserve(_targets.size());
    for (const auto& record : _records) {
        if (record->live) {
            targets.push_back(record->target);
        }
    }
    for (const void* target : targets) {
        unscheduleAllForTarget(target);
    }
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const { return find(target, key) != nullptr; }

bool Scheduler::isScheduled(TimerId id) const { return _byId.count(id) != 0; }

bool Scheduler::setPaused(TimerId id, bool paused)
{
    const auto it = _byId.find(id);
    if (it == _byId.end()) {
        return false;
    }
    it->second->paused = paused;
    return true;
}

bool Scheduler::isPaused(TimerId id) const
{
    const auto it = _byId.find(id);
    return it != _byId.end() && it->second->paused;
}

// Makes a record if there is none, so a target can be paused before it has schedules.
void Scheduler::pauseTarget(const void* target) { recordFor(target).paused = true; }

void Scheduler::resumeTarget(const void* target)
{
    TargetRecord* record = recordOf(target);
    if (record == nullptr) {
        return;
    }
    record->paused = false;
    if (record->entries.empty()) {
        dropRecord(*record);
    }
}

bool Scheduler::isTargetPaused(const void* target) const
{
    const TargetRecord* record = recordOf(target);
    return record != nullptr && record->paused;
}

std::size_t Scheduler::scheduledCount() const { return _byId.size(); }

// Adds the frame's time and fires as often as it covers. With delay 0.5, interval 0.25 and a dt of
// 1.125, the first call fires at the delay, leaving 0.625, then twice for the interval, leaving
// 0.125 for the next update.
void Scheduler::fireTimer(Entry& entry, double dt)
{
    entry.elapsed += dt;
    const auto fire = [this, &entry](double passed) {
        // The callback may unschedule itself; keep it alive for the call.
        guardedCall("Scheduler::update", entry.callback, passed);
        ++entry.timesFired;
        // timesFired already counts this firing: with repeat 2 the third makes 3 > 2 and ends the
        // entry. If the callback unscheduled itself, kill() finds it dead and returns.
        if (entry.repeat != kRepeatForever && entry.timesFired > entry.repeat) {
            kill(&entry);
        }
    };
    if (entry.useDelay) {
        if (entry.elapsed < entry.delay) {
            return;
        }
        entry.useDelay = false;
        entry.elapsed -= entry.delay;
        fire(entry.delay);
        if (entry.dead || entry.interval <= 0.0) {
            // A delayed per-update schedule starts firing with the next update.
            entry.elapsed = 0.0;
            return;
        }
    }
    // An interval of 0 must leave here, because the loop below would subtract nothing and never
    // end.
    if (entry.interval <= 0.0) {
        const double passed = entry.elapsed;
        entry.elapsed = 0.0;
        fire(passed);
        return;
    }
    while (!entry.dead && entry.elapsed >= entry.interval) {
        entry.elapsed -= entry.interval;
        fire(entry.interval);
        // record is null if the callback ended the entry, hence the test before reading the pause.
        if (entry.paused || (entry.record != nullptr && entry.record->paused)) {
            break; // paused by its own callback
        }
    }
}

void Scheduler::update(double dt)
{
    if (_updating) {
        return; // an update from inside a callback would tick twice
    }
    _updating = true;
    if (_actionManager != nullptr) {
        _actionManager->update(dt);
    }
    const std::size_t timerCount = _timers.size();
    for (std::size_t i = 0; i < timerCount; ++i) {
        Entry& entry = *_timers[i];
        // Skipped before any time is added, so a paused entry resumes where it stopped. dead comes
        // first because a dead entry has no record.
        if (entry.dead || entry.paused || entry.record->paused) {
            continue;
        }
        fireTimer(entry, dt);
    }
    const std::size_t perFrameCount = _perFrame.size();
    for (std::size_t i = 0; i < perFrameCount; ++i) {
        Entry& entry = *_perFrame[i];
        if (entry.dead || entry.paused || entry.record->paused) {
            continue;
        }
        guardedCall("Scheduler::update", entry.callback, dt);
    }
    // Cleared first, as sweep() does nothing while it is set. Sweeping before the merge drops
    // pending entries that were already unscheduled.
    _updating = false;
    sweep();
    mergePending();
}

void Scheduler::sweep()
{
    if (!_needsSweep || _updating) {
        return;
    }
    _needsSweep = false;
    const auto isDead = [](const std::unique_ptr<Entry>& entry) { return entry->dead; };
    std::erase_if(_timers, isDead);
    std::erase_if(_perFrame, isDead);
    std::erase_if(_pending, isDead);
}

void Scheduler::mergePending()
{
    bool perFrameAdded = false;
    for (auto& entry : _pending) {
        if (entry->kind == Entry::Kind::Timer) {
            _timers.push_back(std::move(entry));
        } else {
            _perFrame.push_back(std::move(entry));
            perFrameAdded = true;
        }
    }
    _pending.clear();
    // Also run by add() for a single new entry, which lands at the back and may be out of order.
    // Ids break ties: with (0, id 5) and (10, id 3) present, a new (0, id 9) goes between them.
    if (perFrameAdded || !std::is_sorted(_perFrame.begin(), _perFrame.end(), [](const auto& l, const auto& r) {
            return l->priority < r->priority || (l->priority == r->priority && l->id < r->id);
        })) {
        std::stable_sort(_perFrame.begin(), _perFrame.end(), [](const auto& l, const auto& r) {
            return l->priority < r->priority || (l->priority == r->priority && l->id < r->id);
        });
    }
}

} // namespace engine
