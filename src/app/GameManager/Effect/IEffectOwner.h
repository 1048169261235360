#pragma once

#include "engine/core/Geometry.h"
#include "utils/KindObject.h"

#include <optional>
#include <string>

class Effect;

// The views that can carry effects: actors on a bone or slot, static views (the map) at a
// position. The base versions do nothing.
class IEffectOwner : public virtual KindObject {
    KIND_CLASS(IEffectOwner)
public:
    IEffectOwner() = default;
    ~IEffectOwner() override = default;
    IEffectOwner(const IEffectOwner&) = delete;
    IEffectOwner& operator=(const IEffectOwner&) = delete;

    virtual void addEffectToBone(Effect& effect, const std::optional<std::string>& boneName,
                                 std::optional<engine::Vec2> offset, std::optional<float> rotation)
    {
    }
    virtual void addEffectToStaticNode(Effect& effect, std::optional<engine::Vec2> offset,
                                       std::optional<float> rotation)
    {
    }
    virtual bool isStaticNode() const { return false; }
};
