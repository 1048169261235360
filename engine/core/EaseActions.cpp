/*
 * Forwards start, stop and progress to an inner tween, bending the progress through ease() on the
 * way.
 */
#include "engine/core/EaseActions.h"

#include "engine/core/Geometry.h"

#include <cmath>

namespace engine {

// The base is initialised before _inner, so the duration is read while inner still holds the
// tween; a null tween gives length 0.
EaseAction::EaseAction(std::unique_ptr<ActionInterval> inner)
    : ActionInterval(inner ? inner->getDuration() : 0.0), _inner(std::move(inner))
{}

void EaseAction::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (_inner != nullptr) {
        _inner->startWithTarget(target);
    }
}

void EaseAction::stop()
{
    if (_inner != nullptr) {
        _inner->stop();
    }
    ActionInterval::stop();
}

void EaseAction::update(float t)
{
    if (_inner != nullptr && _target != nullptr) {
        // The end is passed on as exactly 1, so rounding in ease() cannot leave the inner tween
        // short of its goal.
        _inner->update(t >= 1.0F ? 1.0F : ease(t));
    }
}

std::unique_ptr<Action> EaseIn::clone() const { return create(_inner ? _inner->cloneInterval() : nullptr, _rate); }

float EaseIn::ease(float t) const { return std::pow(t, _rate); }

std::unique_ptr<Action> EaseOut::clone() const { return create(_inner ? _inner->cloneInterval() : nullptr, _rate); }

float EaseOut::ease(float t) const { return _rate != 0.0F ? std::pow(t, 1.0F / _rate) : t; }

std::unique_ptr<Action> EaseSineInOut::clone() const { return create(_inner ? _inner->cloneInterval() : nullptr); }

float EaseSineInOut::ease(float t) const { return -0.5F * (std::cos(kPi * t) - 1.0F); }

} // namespace engine
