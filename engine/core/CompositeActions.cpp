/*
 * Combines actions into larger ones that run in a row, side by side, or repeatedly. Each composite
 * owns its parts, starts and stops them itself and passes them the frame time. Time left over when
 * a part ends is read from its overflow and given to the next part or pass, so chains do not drift
 * with the frame rate. A part may run a callback that stops the composite, so _target is checked
 * again after calls into a part, and a null there ends the work at once.
 */
#include "engine/core/CompositeActions.h"

#include "engine/base/ErrorBoundary.h"

#include <algorithm>

namespace engine {
namespace {

double sumOfDurations(const FiniteActionList& actions)
{
    double total = 0.0;
    for (const auto& action : actions) {
        total += action->getDuration();
    }
    return total;
}

double longestDuration(const FiniteActionList& actions)
{
    double longest = 0.0;
    for (const auto& action : actions) {
        longest = std::max(longest, action->getDuration());
    }
    return longest;
}

FiniteActionList cloneAll(const FiniteActionList& actions)
{
    FiniteActionList copies;
    copies.reserve(actions.size());
    for (const auto& action : actions) {
        copies.push_back(action->cloneFinite());
    }
    return copies;
}

// Run on the list before anything else sees it, which lets the loops below dereference parts
// without a check.
FiniteActionList withoutNulls(FiniteActionList actions)
{
    std::erase_if(actions, [](const auto& action) { return action == nullptr; });
    return actions;
}

} // namespace

// ---- Sequence

Sequence::Sequence(FiniteActionList actions) : FiniteTimeAction(0.0), _actions(withoutNulls(std::move(actions)))
{
    // Set in the body because the base is built before _actions exists, so the sum can only be
    // taken afterwards.
    _duration = sumOfDurations(_actions);
}

// Starts no part yet. step() starts each one when its turn comes, so it reads the node as the part
// before left it.
void Sequence::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    _index = 0;
    _partStarted = false;
}

// One step can finish several parts. With parts of 0.5 and 1.0 s, a step of 0.7 ends the first
// with 0.2 left over and moves the second on by 0.2. An empty list is done at its first step, with
// the whole step as overflow.
void Sequence::step(double dt)
{
    if (_done || _target == nullptr) {
        return;
    }
    _elapsed += dt;
    double remaining = dt;
    while (_index < _actions.size()) {
        FiniteTimeAction& part = *_actions[_index];
        if (!_partStarted) {
            part.startWithTarget(_target);
            _partStarted = true;
        }
        part.step(remaining);
        if (_target == nullptr) {
            return; // stopped from inside the part
        }
        if (!part.isDone()) {
            return;
        }
        // Read before the part is stopped, so that the leftover cannot be lost with its state.
        remaining = part.getOverflow();
        part.stop();
        ++_index;
        _partStarted = false;
    }
    _done = true;
    _overflow = remaining;
}

void Sequence::stop()
{
    // Only the current part can be running: earlier ones were stopped when they ended and later
    // ones were not started.
    if (_partStarted && _index < _actions.size()) {
        _actions[_index]->stop();
        _partStarted = false;
    }
    FiniteTimeAction::stop();
}

std::unique_ptr<Action> Sequence::clone() const { return std::make_unique<Sequence>(cloneAll(_actions)); }

// ---- Spawn

Spawn::Spawn(FiniteActionList actions) : FiniteTimeAction(0.0), _actions(withoutNulls(std::move(actions)))
{
    _duration = longestDuration(_actions);
}

void Spawn::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    for (auto& part : _actions) {
        part->startWithTarget(target);
        // A part's start may already have stopped the whole spawn; the remaining parts must then
        // not be started.
        if (_target == nullptr) {
            return;
        }
    }
}

void Spawn::step(double dt)
{
    if (_done || _target == nullptr) {
        return;
    }
    _elapsed += dt;
    bool allDone = true;
    for (auto& part : _actions) {
        // A finished part was stopped in the step that ended it, so it is neither stepped nor
        // stopped a second time.
        if (part->isDone()) {
            continue;
        }
        part->step(dt);
        if (_target == nullptr) {
            return;
        }
        if (part->isDone()) {
            part->stop();
        } else {
            allDone = false;
        }
    }
    if (allDone) {
        // With parts of 0.3 and 1.0 s and 1.1 s elapsed, the overflow is 0.1, counted from the
        // longer part.
        _done = true;
        // Every part has seen the same steps, so this equals the longest part's overflow.
        _overflow = std::max(0.0, _elapsed - _duration);
    }
}

void Spawn::stop()
{
    for (auto& part : _actions) {
        if (!part->isDone()) {
            part->stop();
        }
    }
    FiniteTimeAction::stop();
}

std::unique_ptr<Action> Spawn::clone() const { return std::make_unique<Spawn>(cloneAll(_actions)); }

// ---- Repeat

Repeat::Repeat(std::unique_ptr<FiniteTimeAction> action, unsigned times)
    : FiniteTimeAction(action ? action->getDuration() * times : 0.0), _inner(std::move(action)), _times(times)
{}

// Marking a missing action or a count of zero as done also protects step(), which uses _inner
// without a null check.
void Repeat::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    _count = 0;
    if (_inner == nullptr || _times == 0) {
        _done = true;
        return;
    }
    _inner->startWithTarget(target);
}

// Carries the leftover from pass to pass. For 3 passes of 0.4 s, a step of 1.0 ends the first with
// 0.6 left and the second with 0.2, and the third has run for 0.2 when the step is used up.
void Repeat::step(double dt)
{
    if (_done || _target == nullptr) {
        return;
    }
    _elapsed += dt;
    double remaining = dt;
    while (true) {
        _inner->step(remaining);
        if (_target == nullptr) {
            return;
        }
        if (!_inner->isDone()) {
            return;
        }
        remaining = _inner->getOverflow();
        _inner->stop();
        ++_count;
        if (_count >= _times) {
            _done = true;
            _overflow = remaining;
            return;
        }
        // A full restart, so the inner action reads its start values again: a repeated MoveBy goes
        // on from where the last pass ended.
        _inner->startWithTarget(_target);
        if (_target == nullptr) {
            return;
        }
    }
}

void Repeat::stop()
{
    // Once done, the inner action was either stopped after its last pass or never started, so it
    // is left alone.
    if (_inner != nullptr && !_done) {
        _inner->stop();
    }
    FiniteTimeAction::stop();
}

std::unique_ptr<Action> Repeat::clone() const
{
    // Copies the action and the number of passes, not the passes already made.
    return std::make_unique<Repeat>(_inner ? _inner->cloneFinite() : nullptr, _times);
}

// ---- RepeatForever

RepeatForever::RepeatForever(std::unique_ptr<FiniteTimeAction> action) : _inner(std::move(action)) {}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    _count = 0;
    if (_inner != nullptr) {
        _inner->startWithTarget(target);
    }
}

// Does not mark itself done, so it runs until stopped. A step of 1.0 over a 0.3 s action completes
// three passes and enters the fourth by 0.1.
void RepeatForever::step(double dt)
{
    if (_target == nullptr || _inner == nullptr) {
        return;
    }
    double remaining = dt;
    while (true) {
        _inner->step(remaining);
        if (_target == nullptr || !_inner->isDone()) {
            return;
        }
        remaining = _inner->getOverflow();
        _inner->stop();
        ++_count;
        _inner->startWithTarget(_target);
        // A part of length 0 would never use up the step.
        if (_target == nullptr || _inner->getDuration() <= 0.0) {
            return;
        }
    }
}

void RepeatForever::stop()
{
    // No test for done is needed here, since step() restarts the inner action right after each
    // finished pass.
    if (_inner != nullptr) {
        _inner->stop();
    }
    Action::stop();
}

std::unique_ptr<Action> RepeatForever::clone() const
{
    return std::make_unique<RepeatForever>(_inner ? _inner->cloneFinite() : nullptr);
}

} // namespace engine
