#pragma once

#include "engine/core/NodeRef.h"
#include "engine/physics/IPhysicsCarrier.h"
#include "engine/physics/PhysicsBody.h"

#include <cstdint>

namespace engine {

class Node;
class PhysicsWorld;

// Puts a body on a scene-graph node: the body follows the node's world position (its
// anchor point) and world rotation before every step, its user data is the node unless
// the definition names something else, and it is destroyed with the component. A view
// keeps its component as a member. The node's scale does not reach the shapes. Either
// side may go first: once the node is gone the body stays where it last was; once the
// world is gone the component holds no body.
class PhysicsBodyComponent final : public IPhysicsCarrier {
public:
    PhysicsBodyComponent(PhysicsWorld& world, Node& node, PhysicsBodyDef def = {});
    ~PhysicsBodyComponent() override;
    PhysicsBodyComponent(const PhysicsBodyComponent&) = delete;
    PhysicsBodyComponent& operator=(const PhysicsBodyComponent&) = delete;

    // nullptr once the world is gone.
    PhysicsBody* body() const;
    // nullptr once the node is gone.
    Node* node() const { return _node.get(); }

    PhysicsPose physicsPose() const override;
    Node* carrierNode() const override { return node(); }

private:
    NodeRef<Node> _node;
    std::uint64_t _worldSerial = 0;
    std::uint64_t _bodyId = 0;
    mutable PhysicsPose _lastPose;
    // The world transform's turn the rotation was last taken of (compared bit for bit).
    mutable float _turnA = 0.0f;
    mutable float _turnB = 0.0f;
    mutable float _rotation = 0.0f;
    mutable bool _turnKnown = false;
};

} // namespace engine
