#pragma once

#include "engine/physics/PhysicsTypes.h"

#include <span>

namespace engine {

struct PhysicsDebugColor {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    friend bool operator==(const PhysicsDebugColor&, const PhysicsDebugColor&) = default;
};

// What the world's debug drawing calls; a renderer implements it. All values in pixels.
class IPhysicsDebugDraw {
public:
    virtual ~IPhysicsDebugDraw() = default;
    virtual void drawPolygon(std::span<const PhysicsVec2> points, const PhysicsDebugColor& color) = 0;
    virtual void drawCircle(PhysicsVec2 centre, float radius, const PhysicsDebugColor& color) = 0;
    virtual void drawSegment(PhysicsVec2 a, PhysicsVec2 b, const PhysicsDebugColor& color) = 0;
    virtual void drawPoint(PhysicsVec2 point, const PhysicsDebugColor& color) = 0;
};

} // namespace engine
