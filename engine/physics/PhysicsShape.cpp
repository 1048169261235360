/*
 * Stores a shape's filter values and answers geometric questions about it. A changed category,
 * mask or tag is stored first and then passed through the body to the world, which copies it into
 * the shape's broadphase pieces. The point queries turn the shape's body-frame data by the body's
 * pose at the moment of the call.
 */
#include "engine/physics/PhysicsShape.h"

#include "engine/physics/Box2dUnits.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_shape.h>

#include <cmath>

namespace engine {

PhysicsShape::PhysicsShape(PhysicsBody* body, std::uint64_t id, PhysicsShapeKind kind, const PhysicsShapeFilter& filter)
    : _body(body), _id(id), _kind(kind), _category(filter.category), _contactMask(filter.contactMask), _tag(filter.tag)
{}

PhysicsShape::~PhysicsShape() = default;

void PhysicsShape::setCategory(std::uint32_t category)
{
    if (_category != category) {
        _category = category;
        refilter();
    }
}

void PhysicsShape::setContactMask(std::uint32_t mask)
{
    if (_contactMask != mask) {
        _contactMask = mask;
        refilter();
    }
}

void PhysicsShape::setTag(int tag)
{
    // The world's class rule reads the tag.
    if (_tag != tag) {
        _tag = tag;
        refilter();
    }
}

void PhysicsShape::refilter()
{
    // The next step asks the filters again for its pairs and looks for new ones.
    if (!_alive) {
        // A removed shape just keeps the new value; the world is not told.
        return;
    }
    _body->world().refilterPieces(*this);
}

std::vector<PhysicsVec2> PhysicsShape::worldPoints() const
{
    const PhysicsPose pose = _body->pose();
    const float angle = _body->angleRadians();
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    std::vector<PhysicsVec2> result;
    result.reserve(_points.size());
    for (const PhysicsVec2 p : _points) {
        // A counter-clockwise turn with y up: at 90 degrees c is 0 and s is 1, so the corner (10,
        // 0) lands at the body's position plus (0, 10).
        result.push_back({pose.position.x + c * p.x - s * p.y, pose.position.y + s * p.x + c * p.y});
    }
    return result;
}

PhysicsVec2 PhysicsShape::worldCentre() const
{
    const PhysicsPose pose = _body->pose();
    const float angle = _body->angleRadians();
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {pose.position.x + c * _offset.x - s * _offset.y, pose.position.y + s * _offset.x + c * _offset.y};
}

bool PhysicsShape::containsPoint(PhysicsVec2 worldPoint) const
{
    if (!_alive || _kind == PhysicsShapeKind::Edge) {
        return false;
    }
    const b2Vec2 p = box2d_units::toMetres(worldPoint);
    const b2Transform xf = box2d_units::toTransform(_body->_placement);
    // The convex pieces together make up the shape, so one piece holding the point settles it.
    for (const auto& piece : _geometry) {
        if (piece->TestPoint(xf, p)) {
            return true;
        }
    }
    return false;
}

} // namespace engine
