/*
 * Reads a node's property when an action starts and later writes a blend of start and end value
 * for each progress t. Each update computes from the stored start value rather than from the
 * node's current one, so rounding does not build up over frames. The null checks on the target
 * make an update without a target do nothing.
 */
#include "engine/core/BasicActions.h"

#include "engine/base/ErrorBoundary.h"
#include "engine/core/Node.h"

#include <cmath>

namespace engine {
namespace {

// The clamp matters when t leaves 0..1: from 200 to 250 at t = 1.2 gives 260, held at 255 instead
// of wrapping in the cast. Halfway from 0 to 255, 127.5 rounds to 128.
unsigned char lerpChannel(unsigned char from, unsigned char to, float t)
{
    const float value = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
    return static_cast<unsigned char>(std::lround(std::fmin(255.0F, std::fmax(0.0F, value))));
}

} // namespace

void CallFunc::execute()
{
    if (_function) {
        guardedCall("CallFunc", _function);
    }
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

void MoveBy::update(float t)
{
    if (_target != nullptr) {
        _target->setPosition(_start + _delta * t);
    }
}

void MoveTo::startWithTarget(Node* target)
{
    // The base call must come first, because it fills in the _start that the difference is taken
    // from.
    MoveBy::startWithTarget(target);
    _delta = _end - _start;
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleTo::update(float t)
{
    if (_target != nullptr) {
        _target->setScale(_startX + (_endX - _startX) * t, _startY + (_endY - _startY) * t);
    }
}

void ScaleBy::startWithTarget(Node* target)
{
    ScaleTo::startWithTarget(target);
    _endX = _startX * _factorX;
    _endY = _startY * _factorY;
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Both angles are reduced to less than one turn before they are compared. From 350 to 10 the
    // difference is -340, which becomes 20, so the node turns on to 370 rather than back through
    // 340 degrees.
    _start = std::fmod(target->getRotation(), 360.0F);
    _diff = std::fmod(_end, 360.0F) - _start;
    if (_diff > 180.0F) {
        _diff -= 360.0F;
    } else if (_diff < -180.0F) {
        _diff += 360.0F;
    }
}

void RotateTo::update(float t)
{
    if (_target != nullptr) {
        _target->setRotation(_start + _diff * t);
    }
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Not reduced to one turn, so a delta of 720 really turns twice.
    _start = target->getRotation();
}

void RotateBy::update(float t)
{
    if (_target != nullptr) {
        _target->setRotation(_start + _delta * t);
    }
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _start = target->getOpacity();
}

void FadeTo::update(float t)
{
    if (_target != nullptr) {
        _target->setOpacity(lerpChannel(_start, _end, t));
    }
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _start = target->getColor();
}

void TintTo::update(float t)
{
    if (_target != nullptr) {
        _target->setColor(
            {lerpChannel(_start.r, _end.r, t), lerpChannel(_start.g, _end.g, t), lerpChannel(_start.b, _end.b, t)});
    }
}

} // namespace engine
