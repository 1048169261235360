/*
 * Holds an ordered frame list and its timing, both fixed once constructed.
 */
#pragma once

#include "engine/render/SpriteFrame.h"

#include <string>
#include <vector>

namespace engine {

// A frame-by-frame animation: frames shown `delay` seconds each, `loops` times (0 = forever).
class Animation {
public:
    Animation() = default;
    Animation(std::vector<const SpriteFrame*> frames, float delay, int loops);
    ~Animation();
    // A copy would release frames it never retained.
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    const std::vector<const SpriteFrame*>& frames() const { return _frames; }
    float delay() const { return _delay; }
    int loops() const { return _loops; }
    // Seconds of a single loop: 4 frames of 0.1 s give 0.4, whatever loops() is.
    float duration() const { return _delay * static_cast<float>(_frames.size()); }

private:
    std::vector<const SpriteFrame*> _frames;
    float _delay = 0.1f;
    int _loops = 1;
};

} // namespace engine
