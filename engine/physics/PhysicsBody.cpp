/*
 * Keeps a body's pose and shapes and passes every change of them on to the world. A pose comes
 * from the carrier or from setPose, is turned into a placement in metres by applyTransform, and
 * goes to the world's placeBody. The add methods check their pixel input, build Box2D geometry and
 * end in hold, which takes ownership, indexes the shape by id and adds its pieces to the world.
 * Removal runs the other way: contacts end first, then the pieces go, and the shape itself is
 * handed to the world.
 */
#include "engine/physics/PhysicsBody.h"

#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"
#include "engine/physics/Box2dUnits.h"
#include "engine/physics/ConvexSplit.h"
#include "engine/physics/IPhysicsCarrier.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_common.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

using box2d_units::toMetres;

bool finite(PhysicsVec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Box2D welds corners closer than half its linear slop and would replace a piece left with
// fewer than three corners by a one-metre box: drop such corners (and such pieces) first.
std::vector<b2Vec2> box2dCorners(const std::vector<PhysicsVec2>& piece)
{
    // Four times the distance at which Box2D itself welds, so corners kept here stay apart there.
    const float weld = 2.0f * b2_linearSlop;
    std::vector<b2Vec2> corners;
    for (const PhysicsVec2 p : piece) {
        const b2Vec2 m = toMetres(p);
        // Compared with every corner kept so far, not only the previous one, since a thin piece
        // can bring distant corners close together.
        const bool close = std::any_of(corners.begin(), corners.end(),
                                       [&](const b2Vec2& q) { return b2DistanceSquared(m, q) < weld * weld; });
        if (!close) {
            corners.push_back(m);
        }
    }
    // An empty result tells attach to skip the piece. Box2D polygons hold at most
    // b2_maxPolygonVertices corners.
    if (corners.size() < 3 || corners.size() > static_cast<std::size_t>(b2_maxPolygonVertices)) {
        return {};
    }
    float twiceArea = 0.0f;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        twiceArea += b2Cross(corners[i], corners[(i + 1) % corners.size()]);
    }
    // Nearly flat pieces are refused, and so are clockwise ones, whose area is negative: callers
    // must pass corners counter-clockwise.
    if (twiceArea <= 4.0f * b2_epsilon) {
        return {};
    }
    return corners;
}

} // namespace

// Starts from the definition's pose, which stands if the carrier's cannot be read or is not
// finite. The transform is applied while the body has no shapes yet.
PhysicsBody::PhysicsBody(PhysicsWorld* world, std::uint64_t id, const PhysicsBodyDef& def)
    : _world(world), _id(id), _isStatic(def.isStatic), _enabled(def.enabled), _carrier(def.carrier), _pose(def.pose),
      _userData(def.userData)
{
    if (_carrier != nullptr) {
        syncFromCarrier();
    }
    applyTransform();
}

// Defined here because destroying the owned shapes needs the full PhysicsShape type, which the
// header only declares.
PhysicsBody::~PhysicsBody() = default;

// The offset is added only here, so pose() reports the rotation without it. A pose at 30 degrees
// with an offset of 15 places the shapes at 45.
float PhysicsBody::angleRadians() const { return box2d_units::toRadians(_pose.rotation + _rotationOffset); }

// Needs a carrier. True only if a new, finite pose was stored; a failed call or an unchanged pose
// leaves the body as it was. It does not move anything itself: the caller must run applyTransform
// afterwards.
bool PhysicsBody::syncFromCarrier()
{
    PhysicsPose pose = _pose;
    if (!guardedCall("PhysicsBody:physicsPose", [&] { pose = _carrier->physicsPose(); })) {
        return false;
    }
    if (!finite(pose.position) || !std::isfinite(pose.rotation) || pose == _pose) {
        return false;
    }
    _pose = pose;
    return true;
}

void PhysicsBody::applyTransform()
{
    const b2Vec2 position = toMetres(_pose.position);
    // Sine and cosine are kept together with the angle they came from, so a move without a turn
    // skips them. The initial values agree with each other: angle 0, cosine 1, sine 0.
    const float angle = angleRadians();
    _placement.x = position.x;
    _placement.y = position.y;
    // Compared bit for bit: -0 and 0 give sines of different sign.
    if (std::bit_cast<std::uint32_t>(angle) != std::bit_cast<std::uint32_t>(_placementAngle)) {
        const b2Rot rotation(angle);
        _placement.c = rotation.c;
        _placement.s = rotation.s;
        _placementAngle = angle;
    }
    _world->placeBody(*this);
}

// The pointer is kept without ownership and called later, so it must be replaced or cleared before
// the carrier dies. With nullptr the body stays at its last pose.
void PhysicsBody::setCarrier(IPhysicsCarrier* carrier)
{
    _carrier = carrier;
    _world->noteFollowing(*this);
    if (_carrier != nullptr && _alive && syncFromCarrier()) {
        applyTransform();
    }
}

void PhysicsBody::setPose(const PhysicsPose& pose)
{
    // One infinite or NaN value would spread through the whole placement, so such a pose is
    // ignored and the old one stays.
    if (!_alive || !finite(pose.position) || !std::isfinite(pose.rotation)) {
        return;
    }
    _pose = pose;
    applyTransform();
}

void PhysicsBody::setRotationOffset(float degrees)
{
    if (!_alive || !std::isfinite(degrees) || degrees == _rotationOffset) {
        return;
    }
    _rotationOffset = degrees;
    applyTransform();
}

// The shapes stay in _shapes while the body is off; only their pieces leave the world, so
// switching on needs no new geometry.
void PhysicsBody::setEnabled(bool enabled)
{
    if (!_alive || enabled == _enabled) {
        return;
    }
    _enabled = enabled;
    _world->noteFollowing(*this);
    if (enabled) {
        // The carrier may have moved while the body was off. The pose is refreshed and applied
        // before the pieces go in, so they enter at the current place and not at the old one.
        if (_carrier != nullptr) {
            syncFromCarrier();
        }
        applyTransform();
        for (const auto& shape : _shapes) {
            _world->insertPieces(*shape);
        }
        return;
    }
    // Switching off ends every contact (each one separates).
    _world->endBodyContacts(*this, false);
    for (const auto& shape : _shapes) {
        _world->removePieces(*shape, false);
    }
}

// Last stage for boxes and polygons. Pieces too small for Box2D are skipped and the others kept;
// only when none is left does the call fail, and the shape is then destroyed before the world has
// indexed it.
PhysicsShape* PhysicsBody::attach(std::unique_ptr<PhysicsShape> shape, std::span<const std::vector<PhysicsVec2>> pieces,
                                  const char* operation)
{
    for (const std::vector<PhysicsVec2>& piece : pieces) {
        const std::vector<b2Vec2> corners = box2dCorners(piece);
        if (corners.empty()) {
            continue;
        }
        auto polygon = std::make_unique<b2PolygonShape>();
        polygon->Set(corners.data(), static_cast<int32>(corners.size()));
        shape->_geometry.push_back(std::move(polygon));
    }
    if (shape->_geometry.empty()) {
        logError("PhysicsBody:%s the shape is too small to hold", operation);
        return nullptr;
    }
    return hold(std::move(shape));
}

// Last stage for every kind of shape. The raw pointer is taken before the move and stays valid as
// _shapes grows, because the vector moves the owners and not the shapes. Callers only borrow it.
PhysicsShape* PhysicsBody::hold(std::unique_ptr<PhysicsShape> shape)
{
    PhysicsShape* raw = shape.get();
    _world->_shapeIndex.emplace(raw->_id, raw);
    _shapes.push_back(std::move(shape));
    _world->addPieces(*raw);
    return raw;
}

PhysicsShape* PhysicsBody::addBox(PhysicsVec2 size, PhysicsVec2 offset, const PhysicsShapeFilter& filter)
{
    if (!_alive) {
        return nullptr;
    }
    if (!finite(size) || !finite(offset) || size.x <= 0.0f || size.y <= 0.0f) {
        logError("PhysicsBody:addBox size must be positive, got %g x %g", size.x, size.y);
        return nullptr;
    }
    // The id is drawn before the geometry is checked, so a shape that attach refuses leaves a gap
    // in the ids.
    auto shape = std::unique_ptr<PhysicsShape>(new PhysicsShape(this, _world->nextId(), PhysicsShapeKind::Box, filter));
    const float hx = size.x * 0.5f;
    const float hy = size.y * 0.5f;
    shape->_offset = offset;
    // Corners run counter-clockwise, as box2dCorners demands. Size 40 x 20 with offset (10, 0)
    // gives (-10, -10), (30, -10), (30, 10), (-10, 10).
    shape->_points = {offset + PhysicsVec2{-hx, -hy}, offset + PhysicsVec2{hx, -hy}, offset + PhysicsVec2{hx, hy},
                      offset + PhysicsVec2{-hx, hy}};
    const std::vector<PhysicsVec2> pieces[] = {shape->_points};
    return attach(std::move(shape), pieces, "addBox");
}

PhysicsShape* PhysicsBody::addPolygon(std::span<const PhysicsVec2> points, PhysicsVec2 offset,
                                      const PhysicsShapeFilter& filter)
{
    if (!_alive) {
        return nullptr;
    }
    std::vector<PhysicsVec2> local;
    local.reserve(points.size());
    for (const PhysicsVec2 p : points) {
        if (!finite(p)) {
            logError("PhysicsBody:addPolygon corner is not a number");
            return nullptr;
        }
        // The offset is worked into the corners here, so outline and pieces are both in the body's
        // frame.
        local.push_back(p + offset);
    }
    std::vector<PhysicsVec2> outline = normalisedPolygon(local);
    if (outline.empty()) {
        logError("PhysicsBody:addPolygon needs 3 corners enclosing an area, got %zu corners", points.size());
        return nullptr;
    }
    // Must come before the outline is moved into the shape below. The limit matches box2dCorners,
    // which refuses larger pieces.
    const auto pieces = splitIntoConvexPieces(outline, static_cast<std::size_t>(b2_maxPolygonVertices));
    auto shape =
        std::unique_ptr<PhysicsShape>(new PhysicsShape(this, _world->nextId(), PhysicsShapeKind::Polygon, filter));
    shape->_offset = offset;
    shape->_points = std::move(outline);
    return attach(std::move(shape), pieces, "addPolygon");
}

PhysicsShape* PhysicsBody::addCircle(float radius, PhysicsVec2 offset, const PhysicsShapeFilter& filter)
{
    if (!_alive) {
        return nullptr;
    }
    // The finite test is needed besides the sign test, because NaN <= 0 is false.
    if (!std::isfinite(radius) || !finite(offset) || radius <= 0.0f) {
        logError("PhysicsBody:addCircle radius must be positive, got %g", radius);
        return nullptr;
    }
    auto shape =
        std::unique_ptr<PhysicsShape>(new PhysicsShape(this, _world->nextId(), PhysicsShapeKind::Circle, filter));
    shape->_offset = offset;
    shape->_radius = radius;
    // A circle is a single Box2D shape without corners, so it skips attach and leaves _points
    // empty.
    auto circle = std::make_unique<b2CircleShape>();
    circle->m_p = toMetres(offset);
    circle->m_radius = radius / box2d_units::kPixelsPerMetre;
    shape->_geometry.push_back(std::move(circle));
    return hold(std::move(shape));
}

PhysicsShape* PhysicsBody::addEdge(PhysicsVec2 a, PhysicsVec2 b, const PhysicsShapeFilter& filter)
{
    if (!_alive) {
        return nullptr;
    }
    // The ends are compared in metres, as squared distances, since b2_linearSlop is a Box2D
    // length. Ends closer than that leave no usable direction.
    if (!finite(a) || !finite(b) || b2DistanceSquared(toMetres(a), toMetres(b)) < b2_linearSlop * b2_linearSlop) {
        logError("PhysicsBody:addEdge needs two distinct ends, got (%g, %g) and (%g, %g)", a.x, a.y, b.x, b.y);
        return nullptr;
    }
    auto shape =
        std::unique_ptr<PhysicsShape>(new PhysicsShape(this, _world->nextId(), PhysicsShapeKind::Edge, filter));
    shape->_points = {a, b};
    auto edge = std::make_unique<b2EdgeShape>();
    edge->SetTwoSided(toMetres(a), toMetres(b));
    shape->_geometry.push_back(std::move(edge));
    return hold(std::move(shape));
}

void PhysicsBody::removeShape(PhysicsShape* shape)
{
    if (shape == nullptr || !_alive) {
        return;
    }
    // Only addresses are compared, so a pointer this body does not hold is ignored without being
    // read.
    const auto it = std::find_if(_shapes.begin(), _shapes.end(),
                                 [shape](const std::unique_ptr<PhysicsShape>& owned) { return owned.get() == shape; });
    if (it == _shapes.end()) {
        return;
    }
    // Ownership is taken out of the vector before the erase, which would otherwise destroy the
    // shape while its contacts still have to end.
    std::unique_ptr<PhysicsShape> owned = std::move(*it);
    _shapes.erase(it);
    owned->_alive = false;
    _world->_shapeIndex.erase(owned->_id);
    // Its contacts separate (the world keeps the shape readable for those events).
    _world->_removalSeparated = false;
    // Contacts end while the pieces are still in the world; only after both steps does the world
    // take over the shape.
    _world->endShapeContacts(*owned, false);
    _world->removePieces(*owned, true);
    _world->retireShape(std::move(owned));
}

void PhysicsBody::removeAllShapes()
{
    while (!_shapes.empty()) {
        removeShape(_shapes.back().get());
    }
}

// A separate list of borrowed pointers, so the caller can add or remove shapes while walking it; a
// removed shape's entry stays in the list.
std::vector<PhysicsShape*> PhysicsBody::shapes() const
{
    std::vector<PhysicsShape*> result;
    result.reserve(_shapes.size());
    for (const auto& shape : _shapes) {
        result.push_back(shape.get());
    }
    return result;
}

std::size_t PhysicsBody::shapeCount() const { return _shapes.size(); }

// The body stores no mask of its own, so shapes added later are not affected.
void PhysicsBody::setContactMask(std::uint32_t mask)
{
    for (const auto& shape : _shapes) {
        shape->setContactMask(mask);
    }
}

} // namespace engine
