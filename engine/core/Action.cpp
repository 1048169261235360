/*
 * Keeps the clock of timed actions: startWithTarget resets it, so a finished action can run again,
 * and step advances it until done, after which further steps do nothing.
 */
#include "engine/core/Action.h"

#include <algorithm>

namespace engine {

Action::~Action() = default;

void Action::startWithTarget(Node* target) { _target = target; }

void Action::stop() { _target = nullptr; }

FiniteTimeAction::FiniteTimeAction(double duration) : _duration(duration > 0.0 ? duration : 0.0) {}

void FiniteTimeAction::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    _elapsed = 0.0;
    _overflow = 0.0;
    _done = false;
}

std::unique_ptr<FiniteTimeAction> FiniteTimeAction::cloneFinite() const
{
    // The cast is unchecked and relies on clone answering the same kind of action as this one.
    return std::unique_ptr<FiniteTimeAction>(static_cast<FiniteTimeAction*>(clone().release()));
}

void ActionInstant::step(double dt)
{
    if (_done) {
        return;
    }
    _elapsed += dt;
    _overflow = dt;
    _done = true;
    execute();
}

void ActionInterval::step(double dt)
{
    if (_done) {
        return;
    }
    _elapsed += dt;
    // With duration 0.5 and 0.75 elapsed, progress is held at 1 and 0.25 is left as overflow. A
    // zero duration skips the division and goes straight to 1.
    const double progress = _duration > 0.0 ? std::clamp(_elapsed / _duration, 0.0, 1.0) : 1.0;
    if (_elapsed >= _duration) {
        _done = true;
        _overflow = _elapsed - _duration;
    }
    update(static_cast<float>(progress));
}

std::unique_ptr<ActionInterval> ActionInterval::cloneInterval() const
{
    return std::unique_ptr<ActionInterval>(static_cast<ActionInterval*>(clone().release()));
}

} // namespace engine
