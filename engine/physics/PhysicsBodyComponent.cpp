#include "engine/physics/PhysicsBodyComponent.h"

#include "engine/core/Node.h"
#include "engine/physics/PhysicsWorld.h"

#include <bit>
#include <cmath>

namespace engine {

PhysicsBodyComponent::PhysicsBodyComponent(PhysicsWorld& world, Node& node, PhysicsBodyDef def)
    : _node(&node), _worldSerial(world.serial())
{
    _lastPose = physicsPose();
    def.carrier = this;
    if (def.userData == nullptr) {
        def.userData = &node;
    }
    _bodyId = world.createBody(def)->id();
}

PhysicsBodyComponent::~PhysicsBodyComponent()
{
    if (PhysicsWorld* world = PhysicsWorld::findWorld(_worldSerial)) {
        world->destroyBody(world->findBody(_bodyId));
    }
}

PhysicsBody* PhysicsBodyComponent::body() const
{
    PhysicsWorld* world = PhysicsWorld::findWorld(_worldSerial);
    return world == nullptr ? nullptr : world->findBody(_bodyId);
}

PhysicsPose PhysicsBodyComponent::physicsPose() const
{
    if (const Node* carrier = _node.get()) {
        // The node's world position and rotation from one read of its world transform; the
        // angle is taken again only when the transform's turn changed (most carriers never turn).
        const AffineTransform& world = carrier->getNodeToWorldTransform();
        const Vec2 position = world.apply(carrier->getAnchorPointInPoints());
        if (std::bit_cast<std::uint32_t>(world.a) != std::bit_cast<std::uint32_t>(_turnA) ||
            std::bit_cast<std::uint32_t>(world.b) != std::bit_cast<std::uint32_t>(_turnB) || !_turnKnown) {
            _turnA = world.a;
            _turnB = world.b;
            _turnKnown = true;
            // As Node::getWorldRotation: the x axis turns to (a, b), clockwise degrees.
            _rotation = -radiansToDegrees(std::atan2(world.b, world.a));
        }
        _lastPose = PhysicsPose{{position.x, position.y}, _rotation};
    }
    return _lastPose;
}

} // namespace engine
