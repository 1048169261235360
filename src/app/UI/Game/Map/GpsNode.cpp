/*
 * Builds and tracks the collision shapes of a path network. The constructor sets up the bodies,
 * and the add methods turn map geometry into shapes on them, returning nullptr when their body is
 * absent. Test lines are remembered by tag so that they can be found and removed later, while
 * grown walls are not tracked here.
 */
#include "app/UI/Game/Map/GpsNode.h"

#include "app/Define/DEFINE.h"
#include "app/GameManager/Map/GpsShapes.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsBodyComponent.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsWorld.h"

#include <vector>

KIND_DEFINE_NODE(GpsNode, "Node", MyNode, ICollision)

namespace {

engine::PhysicsShapeFilter filterOf(int category, int createGps, int tag = 0)
{
    engine::PhysicsShapeFilter filter;
    filter.category = static_cast<std::uint32_t>(category);
    // A category without a rule gets an empty mask.
    filter.contactMask = static_cast<std::uint32_t>(DEFINE::coliderFlag::checkRule(category, createGps).value_or(0));
    filter.tag = tag;
    return filter;
}

engine::PhysicsVec2 vec(const MapPos& pos) { return {static_cast<float>(pos.x), static_cast<float>(pos.y)}; }

} // namespace

GpsNode::GpsNode(engine::PhysicsWorld* world, int createGps, double offset)
    : engine::Node("GpsNode"), _world(world), _createGps(createGps), _offset(offset)
{
    if (_world == nullptr) {
        return;
    }
    _lineBody = std::make_unique<engine::PhysicsBodyComponent>(*_world, *this);
    // Only mode 1 creates the second body, so in other modes addGpsRect and addGpsPoloy return
    // nullptr.
    if (_createGps == 1) {
        engine::Node* grow = addChild(engine::Node::create());
        _growNode = grow;
        engine::PhysicsBodyDef def;
        def.isStatic = true;
        _growBody = std::make_unique<engine::PhysicsBodyComponent>(*_world, *grow, def);
    }
}

// Defaulted here because the unique_ptr members need the complete PhysicsBodyComponent type, which
// the header only forward-declares.
GpsNode::~GpsNode() = default;

engine::PhysicsShape* GpsNode::addGpsTestLine(const MapPos& a, const MapPos& b, int category, int tag)
{
    engine::PhysicsBody* body = _lineBody ? _lineBody->body() : nullptr;
    if (body == nullptr) {
        return nullptr;
    }
    engine::PhysicsShape* shape = body->addEdge(vec(a), vec(b), filterOf(category, _createGps, tag));
    if (shape != nullptr) {
        // Tags may repeat, so one tag can map to several shape ids; a failed edge is not recorded.
        _lineByTag.emplace(tag, shape->id());
    }
    return shape;
}

engine::PhysicsShape* GpsNode::findTestLine(int tag) const
{
    const auto it = _lineByTag.find(tag);
    // Looking the id up in the world avoids keeping a raw shape pointer. With a repeated tag, this
    // yields just one of its lines.
    return it != _lineByTag.end() && _world != nullptr ? _world->findShape(it->second) : nullptr;
}

bool GpsNode::removeGpsLine(int tag)
{
    const auto [first, last] = _lineByTag.equal_range(tag);
    if (first == last) {
        return false;
    }
    engine::PhysicsBody* body = _lineBody ? _lineBody->body() : nullptr;
    for (auto it = first; it != last; ++it) {
        engine::PhysicsShape* shape = _world != nullptr ? _world->findShape(it->second) : nullptr;
        if (body != nullptr && shape != nullptr) {
            body->removeShape(shape);
        }
    }
    // Entries go even if their shapes were no longer found, so true means the tag was recorded.
    _lineByTag.erase(first, last);
    return true;
}

engine::PhysicsShape* GpsNode::addGpsRect(const WallBlockRect& rect)
{
    engine::PhysicsBody* body = _growBody ? _growBody->body() : nullptr;
    if (body == nullptr) {
        return nullptr;
    }
    // Total growth per axis, half on each side: with offset 10 it is 16, so a rectangle at x 100
    // of width 40 becomes 56 wide around 120, spanning 92 to 148.
    const double grow = 2 * _offset - 4;
    const engine::PhysicsVec2 size{static_cast<float>(rect.width + grow), static_cast<float>(rect.height + grow)};
    const engine::PhysicsVec2 centre{static_cast<float>(rect.x + rect.width / 2),
                                     static_cast<float>(rect.y + rect.height / 2)};
    return body->addBox(size, centre, filterOf(rect.flag, _createGps));
}

engine::PhysicsShape* GpsNode::addGpsPoloy(const WallBlockPolygon& polygon)
{
    engine::PhysicsBody* body = _growBody ? _growBody->body() : nullptr;
    if (body == nullptr) {
        return nullptr;
    }
    std::vector<engine::PhysicsVec2> points;
    for (const MapPos& point : GpsShapes::pushCorners(polygon.points, _offset - 4)) {
        points.push_back(vec(point));
    }
    // Dropped corners can leave fewer than the three points a polygon needs.
    if (points.size() < 3) {
        engine::logError("GpsNode:addGpsPoloy grown polygon has %zu corners", points.size());
        return nullptr;
    }
    const engine::PhysicsVec2 origin{static_cast<float>(polygon.x), static_cast<float>(polygon.y)};
    return body->addPolygon(points, origin, filterOf(polygon.flag, _createGps));
}
