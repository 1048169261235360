/*
 * Retains each frame on construction and releases it on destruction, so the list must hold no null
 * pointers; a frame listed twice is retained twice.
 */
#include "engine/render/Animation.h"

namespace engine {

Animation::Animation(std::vector<const SpriteFrame*> frames, float delay, int loops)
    : _frames(std::move(frames)), _delay(delay), _loops(loops)
{
    for (const SpriteFrame* f : _frames) {
        f->retain();
    }
}

Animation::~Animation()
{
    for (const SpriteFrame* f : _frames) {
        f->release();
    }
}

} // namespace engine
