#include "engine/physics/PhysicsBodyComponent.h"

#include "engine/core/Node.h"
#include "engine/physics/PhysicsWorld.h"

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
        const Vec2 position = carrier->getWorldPosition();
        _lastPose = PhysicsPose{{position.x, position.y}, carrier->getWorldRotation()};
    }
    return _lastPose;
}

} // namespace engine
