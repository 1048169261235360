/*
 * Holds a single physics edge that serves as a sight line and can be rebuilt, switched on or off,
 * and turned. The edge is always laid along the node's own +x axis, so aiming means rotating the
 * node, never rebuilding the shape. The body exists from construction when there is a world, but
 * it has no edge until updateColider adds one.
 */
#include "app/UI/Game/MonstorEyeNode.h"

#include "app/Define/DEFINE.h"
#include "app/UI/Game/ViewBox.h"
#include "engine/physics/PhysicsBodyComponent.h"
#include "engine/physics/PhysicsShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

KIND_DEFINE_NODE(MonstorEyeNode, "Node", MyNode, ICollision)

namespace {

constexpr float kLineFactor = 1.5F;

engine::PhysicsBody* bodyOf(const std::unique_ptr<engine::PhysicsBodyComponent>& component)
{
    return component ? component->body() : nullptr;
}

} // namespace

MonstorEyeNode::MonstorEyeNode(engine::PhysicsWorld* world, float range)
    : engine::Node("MonstorEyeNode"), _world(world), _range(range)
{
    if (_world != nullptr) {
        _body = makeViewBody(*_world, *this);
    }
}

MonstorEyeNode::~MonstorEyeNode() = default;

engine::PhysicsShape* MonstorEyeNode::getLine() const
{
    engine::PhysicsBody* body = bodyOf(_body);
    if (body == nullptr) {
        return nullptr;
    }
    const std::vector<engine::PhysicsShape*> shapes = body->shapes();
    // updateColider clears the body before adding its edge, so the first shape is the current
    // line.
    return shapes.empty() ? nullptr : shapes.front();
}

void MonstorEyeNode::updateColider(int kind)
{
    engine::PhysicsBody* body = bodyOf(_body);
    if (body == nullptr) {
        return;
    }
    if (kind == kColiderOff) {
        body->setEnabled(false);
        return;
    }
    body->setEnabled(true);
    // Every kind except kColiderOff rebuilds the edge, so a pointer from an earlier getLine must
    // not be used afterwards.
    body->removeAllShapes();
    namespace flag = DEFINE::coliderFlag;
    engine::PhysicsShapeFilter filter;
    filter.category = flag::testLine;
    // The path-network generator only wants to know about obstacles.
    filter.contactMask = DEFINE::createGps() == 1 ? flag::wall + flag::water : flag::wall + flag::water + flag::role;
    // A range of 200 gives an edge 300 long.
    body->addEdge({0.0F, 0.0F}, {kLineFactor * _range, 0.0F}, filter);
}

void MonstorEyeNode::active(bool flag)
{
    if (engine::PhysicsBody* body = bodyOf(_body)) {
        body->setEnabled(flag);
    }
}

void MonstorEyeNode::changeDir(engine::Vec2 worldPos)
{
    const engine::Vec2 from = getWorldPosition();
    const float dx = worldPos.x - from.x;
    const float dy = worldPos.y - from.y;
    const float length = std::hypot(dx, dy);
    // Written as a negated comparison so that NaN is rejected along with zero.
    if (!(length > 0.0F) || !std::isfinite(length)) {
        return;
    }
    const float nx = dx / length;
    // Rounding could push the ratio just past 1, where asin returns NaN.
    const float ny = std::clamp(dy / length, -1.0F, 1.0F);
    constexpr float toDegrees = 180.0F / std::numbers::pi_v<float>;
    // Rotations are clockwise with y up, so an upward direction is a negative turn.
    const float degrees = nx > 0.0F ? std::asin(-ny) * toDegrees : std::asin(ny) * toDegrees + 180.0F;
    setRotation(degrees);
}
