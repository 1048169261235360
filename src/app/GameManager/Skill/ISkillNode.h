#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Node;
}

// The aim preview of an active skill, hung under its owner's view. Movement skills also ask
// it for the free length along an aim before walls, water (and doors for the roll).
class ISkillNode {
public:
    virtual ~ISkillNode() = default;

    // Hangs the preview under the owner's view; from then on it follows the owner.
    virtual void attachTo(engine::Node* ownerView) {}
    // Bearing in degrees, clockwise from straight up.
    virtual void beginPreview(double angle) {}
    virtual void updatePreview(double angle) {}
    virtual void endPreview() {}
    // Leaves the owner's view.
    virtual void recycle() {}
    virtual void onPreUpdate(double dt) {}
    virtual void onUpdate(double dt) {}
    virtual void onLateUpdate(double dt) {}

    // The free length along `direction` (up to `length`) for a body of `footRadius` from
    // `start` (the owner's foot when absent) before a shape of the `categories` mask.
    virtual float segmentCast(std::optional<engine::Vec2> start, engine::Vec2 direction, float length,
                              float footRadius, std::uint32_t categories)
    {
        return length;
    }
};

// Makes the preview node of a skill class: (node kind, preview resource name, length);
// nothing when the build has no views (headless battles and tests without previews).
using SkillNodeMaker =
    std::function<std::unique_ptr<ISkillNode>(const std::string& kind, const std::string& previewRes, float length)>;
