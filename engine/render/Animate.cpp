/*
 * Plays an animation by clock time: step adds up seconds, turns the sum into a frame index, and
 * show passes that frame to the target sprite. startWithTarget must run first, since it resets the
 * clock and shows frame 0. A missing or empty animation counts as done at once.
 */
#include "engine/render/Animate.h"

#include "engine/render/Sprite.h"

#include <cmath>

namespace engine {

namespace {

double lengthOf(const Animation* animation)
{
    // Endless animations get length 0, so step tests loops() before it compares the time with
    // getDuration().
    if (animation == nullptr || animation->loops() <= 0) {
        return 0.0;
    }
    return static_cast<double>(animation->duration()) * animation->loops();
}

} // namespace

Animate::Animate(const Animation* animation) : ActionInterval(lengthOf(animation)), _animation(animation) {}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _time = 0.0;
    // No index equals -1, so a restart sets frame 0 again even if it was the last one shown.
    _shown = -1;
    _done = false;
    show(0);
}

bool Animate::isDone() const
{
    if (_animation == nullptr || _animation->frames().empty()) {
        return true;
    }
    return _done;
}

void Animate::step(double dt)
{
    if (_animation == nullptr || _animation->frames().empty() || isDone()) {
        return;
    }
    _time += dt;
    // A delay of 0 would divide by zero below.
    const double delay = _animation->delay() > 0.0F ? _animation->delay() : 1e-6;
    const auto count = static_cast<long>(_animation->frames().size());
    long index = static_cast<long>(std::floor(_time / delay));
    if (_animation->loops() > 0 && _time >= getDuration()) {
        index = count - 1; // ends on the last frame
        _overflow = _time - getDuration();
        _done = true;
    }
    // Wraps over the loops: 3 frames of 0.1 s at 0.75 s give index 7, and 7 % 3 shows frame 1.
    show(static_cast<std::size_t>(index % count));
}

void Animate::update(float t)
{
    // Driven by step(); update(t) places the animation at a fraction of its whole run.
    if (_animation != nullptr && !_animation->frames().empty()) {
        const auto count = static_cast<long>(_animation->frames().size());
        // At t = 1 the product equals count, so it is capped to the last frame.
        show(static_cast<std::size_t>(std::min(count - 1, static_cast<long>(t * static_cast<float>(count)))));
    }
}

void Animate::show(std::size_t index)
{
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    if (sprite == nullptr || _animation == nullptr || index >= _animation->frames().size() ||
        static_cast<long>(index) == _shown) {
        return;
    }
    _shown = static_cast<long>(index);
    sprite->setSpriteFrame(_animation->frames()[index]);
}

} // namespace engine
