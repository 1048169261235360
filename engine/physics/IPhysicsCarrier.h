#pragma once

#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Node;

// What a body follows: the world asks for the pose before every step and teleports the
// body there. A scene-graph node carrying a body implements this.
class IPhysicsCarrier {
public:
    virtual ~IPhysicsCarrier() = default;
    virtual PhysicsPose physicsPose() const = 0;
    // The node whose component this is, while it lives; nullptr for other carriers. Contact
    // handlers ask it for every event, so it spares them a type search.
    virtual Node* carrierNode() const { return nullptr; }
};

} // namespace engine
