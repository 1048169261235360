#pragma once

#include "engine/physics/PhysicsTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

class b2Shape;

namespace engine {

class PhysicsBody;

// One shape of a body: a box, circle, polygon or edge with its category, contact mask and
// tag. Owned by its body; made by PhysicsBody's add operations. A concave polygon or one of
// more than eight corners is held as several convex Box2D pieces, but is one shape here:
// it meets, is hit and is found as one.
class PhysicsShape {
public:
    PhysicsShape(const PhysicsShape&) = delete;
    PhysicsShape& operator=(const PhysicsShape&) = delete;
    ~PhysicsShape();

    // Never reused within a world: lets a holder find out whether the shape still exists
    // (PhysicsWorld::findShape).
    std::uint64_t id() const { return _id; }
    PhysicsShapeKind kind() const { return _kind; }
    PhysicsBody* body() const { return _body; }

    std::uint32_t category() const { return _category; }
    void setCategory(std::uint32_t category);
    std::uint32_t contactMask() const { return _contactMask; }
    void setContactMask(std::uint32_t mask);
    int tag() const { return _tag; }
    void setTag(int tag);

    // Centre (circle) or placement (box, polygon) relative to the body's origin.
    PhysicsVec2 offset() const { return _offset; }
    float radius() const { return _radius; }

    // Corners of a box or polygon, counter-clockwise, in the body's frame (offset included);
    // the two ends of an edge; empty for a circle.
    const std::vector<PhysicsVec2>& localPoints() const { return _points; }
    // The same turned and moved by the body's current pose.
    std::vector<PhysicsVec2> worldPoints() const;
    // Where the shape's offset lies in the world.
    PhysicsVec2 worldCentre() const;

    // Whether a world point lies inside (never for an edge).
    bool containsPoint(PhysicsVec2 worldPoint) const;

    // False once the shape was removed (its memory lives until a running dispatch or query ends).
    bool isAlive() const { return _alive; }

private:
    friend class PhysicsBody;
    friend class PhysicsWorld;

    PhysicsShape(PhysicsBody* body, std::uint64_t id, PhysicsShapeKind kind, const PhysicsShapeFilter& filter);

    void refilter();

    PhysicsBody* _body = nullptr;
    std::uint64_t _id = 0;
    PhysicsShapeKind _kind = PhysicsShapeKind::Box;
    std::uint32_t _category = 0;
    std::uint32_t _contactMask = 0;
    int _tag = 0;
    PhysicsVec2 _offset;
    float _radius = 0.0f;
    std::vector<PhysicsVec2> _points;
    std::vector<std::unique_ptr<b2Shape>> _geometry; // its convex pieces, in the body's frame
    std::vector<std::uint32_t> _pieces; // their slots in the world's broadphase
    std::vector<std::uint32_t> _records; // the world's touching contact records it is in
    bool _alive = true;
};

} // namespace engine
