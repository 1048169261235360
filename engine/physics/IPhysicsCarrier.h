#pragma once

#include "engine/physics/PhysicsTypes.h"

namespace engine {

// What a body follows: the world asks for the pose before every step and teleports the
// body there. A scene-graph node carrying a body implements this.
class IPhysicsCarrier {
public:
    virtual ~IPhysicsCarrier() = default;
    virtual PhysicsPose physicsPose() const = 0;
};

} // namespace engine
