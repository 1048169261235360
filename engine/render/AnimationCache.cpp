/*
 * Builds named animations from JSON text, resolving each frame name through the sprite frame
 * cache, so the sheets must be loaded first. The cache owns the animations and getAnimation lends
 * bare pointers, which are valid until that name is replaced or removed, or the cache is cleared.
 */
#include "engine/render/AnimationCache.h"

#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

void AnimationCache::addAnimation(std::unique_ptr<Animation> animation, const std::string& name)
{
    if (animation) {
        // An existing animation of the same name is destroyed here.
        _animations[name] = std::move(animation);
    }
}

Animation* AnimationCache::getAnimation(const std::string& name) const
{
    auto it = _animations.find(name);
    return it == _animations.end() ? nullptr : it->second.get();
}

void AnimationCache::removeAnimation(const std::string& name) { _animations.erase(name); }

bool AnimationCache::addAnimationsWithText(const std::string& jsonText, const std::string& fileName)
{
    // With exceptions off, malformed text yields a discarded value, which fails the is_object test
    // below.
    const auto doc = nlohmann::json::parse(jsonText, nullptr, false);
    if (!doc.is_object() || !doc.contains("animations") || !doc["animations"].is_object()) {
        logError("AnimationCache:addAnimationsWithText %s has no animations", fileName.c_str());
        return false;
    }
    for (const auto& [name, value] : doc["animations"].items()) {
        if (!value.is_object() || !value.contains("frames") || !value["frames"].is_array()) {
            logError("AnimationCache:addAnimationsWithText %s: %s has no frames", fileName.c_str(), name.c_str());
            continue;
        }
        std::vector<const SpriteFrame*> frames;
        for (const auto& f : value["frames"]) {
            const SpriteFrame* frame = f.is_string() ? _frames.getSpriteFrame(f.get<std::string>()) : nullptr;
            if (frame == nullptr) {
                logError("AnimationCache:addAnimationsWithText %s: %s names a frame not loaded", fileName.c_str(),
                         name.c_str());
                // Only the unknown frame is dropped; the animation is still added with the rest,
                // possibly with none.
                continue;
            }
            frames.push_back(frame);
        }
        const auto delayIt = value.find("delay");
        const auto loopsIt = value.find("loops");
        float delay = delayIt != value.end() && delayIt->is_number() ? delayIt->get<float>() : 0.1F;
        // Zero is kept as a valid delay; negative or non-finite values fall back to the default.
        if (!std::isfinite(delay) || delay < 0.0F) {
            delay = 0.1F;
        }
        int loops = 1;
        if (loopsIt != value.end() && loopsIt->is_number_integer()) {
            // Clamped as long long before narrowing to int: 2000000 becomes 1000000, and -3
            // becomes 0, which means endless.
            loops = static_cast<int>(std::clamp<long long>(loopsIt->get<long long>(), 0, 1000000));
        }
        addAnimation(std::make_unique<Animation>(std::move(frames), delay, loops), name);
    }
    // True means the file had an animations object, even if some entries were skipped.
    return true;
}

} // namespace engine
