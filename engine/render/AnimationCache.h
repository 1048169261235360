#pragma once

#include "engine/render/Animation.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

class SpriteFrameCache;

// Named frame animations. A file lists animations over frames of loaded sheets:
// {"animations": {"walk": {"frames": ["a.png", "b.png"], "delay": 0.1, "loops": 0}}}
class AnimationCache {
public:
    explicit AnimationCache(SpriteFrameCache& frames) : _frames(frames) {}

    void addAnimation(std::unique_ptr<Animation> animation, const std::string& name);
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    [[nodiscard]] bool addAnimationsWithText(const std::string& jsonText, const std::string& fileName);
    void clear() { _animations.clear(); }

private:
    SpriteFrameCache& _frames;
    std::map<std::string, std::unique_ptr<Animation>> _animations;
};

} // namespace engine
