#pragma once

#include "engine/physics/PhysicsTypes.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class IPhysicsCarrier;
class PhysicsShape;
class PhysicsWorld;

struct PhysicsBodyDef {
    // Static bodies never meet each other; keep it for walls. Every other body meets
    // everything its shapes' masks allow and is moved to its carrier before each step.
    bool isStatic = false;
    bool enabled = true;
    // Followed before each step when given; else the pose below (and setPose) holds.
    IPhysicsCarrier* carrier = nullptr;
    PhysicsPose pose;
    // The view or model the body belongs to; never owned, never read by the world.
    void* userData = nullptr;
};

// A body of the world: a set of shapes that move together. Owned by the world
// (PhysicsWorld::createBody, destroyBody).
class PhysicsBody {
public:
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;
    ~PhysicsBody();

    std::uint64_t id() const { return _id; }
    PhysicsWorld& world() const { return *_world; }
    bool isStatic() const { return _isStatic; }
    bool isAlive() const { return _alive; }

    void* userData() const { return _userData; }
    void setUserData(void* userData) { _userData = userData; }

    IPhysicsCarrier* carrier() const { return _carrier; }
    // Takes the carrier's pose at once.
    void setCarrier(IPhysicsCarrier* carrier);
    // The pose the body stands at (the carrier's as of the last step or setPose).
    PhysicsPose pose() const { return _pose; }
    // Teleports the body now; a carrier, if any, moves it again before the next step.
    void setPose(const PhysicsPose& pose);

    // An extra rotation of all shapes about the body's origin, degrees clockwise.
    float rotationOffset() const { return _rotationOffset; }
    void setRotationOffset(float degrees);

    // A switched-off body meets and is found by nothing; its current contacts separate.
    bool isEnabled() const { return _enabled; }
    void setEnabled(bool enabled);

    // Shapes. Sizes and offsets in pixels in the body's frame. Each answers nullptr (and logs
    // one error line) for a degenerate shape.
    PhysicsShape* addBox(PhysicsVec2 size, PhysicsVec2 offset = {}, const PhysicsShapeFilter& filter = {});
    PhysicsShape* addCircle(float radius, PhysicsVec2 offset = {}, const PhysicsShapeFilter& filter = {});
    PhysicsShape* addPolygon(std::span<const PhysicsVec2> points, PhysicsVec2 offset = {},
                             const PhysicsShapeFilter& filter = {});
    PhysicsShape* addEdge(PhysicsVec2 a, PhysicsVec2 b, const PhysicsShapeFilter& filter = {});

    // Removing separates the shape's contacts (dispatched with the next step, the removed
    // shape still readable then, though no longer alive).
    void removeShape(PhysicsShape* shape);
    void removeAllShapes();

    // Live shapes in the order they were added.
    std::vector<PhysicsShape*> shapes() const;
    std::size_t shapeCount() const;

    // Sets the contact mask of every shape the body holds now.
    void setContactMask(std::uint32_t mask);

private:
    friend class PhysicsWorld;
    friend class PhysicsShape;

    PhysicsBody(PhysicsWorld* world, std::uint64_t id, const PhysicsBodyDef& def);

    PhysicsShape* attach(std::unique_ptr<PhysicsShape> shape, std::span<const std::vector<PhysicsVec2>> pieces,
                         const char* operation);
    PhysicsShape* hold(std::unique_ptr<PhysicsShape> shape);
    bool syncFromCarrier();
    void applyTransform();
    float angleRadians() const;

    // Box2D's transform of the pose, in metres and radians counter-clockwise.
    struct Placement {
        float x = 0.0f;
        float y = 0.0f;
        float c = 1.0f; // cosine and sine of the angle
        float s = 0.0f;
    };

    PhysicsWorld* _world = nullptr;
    std::uint64_t _id = 0;
    bool _isStatic = false;
    bool _enabled = true;
    bool _alive = true;
    IPhysicsCarrier* _carrier = nullptr;
    PhysicsPose _pose;
    float _rotationOffset = 0.0f;
    void* _userData = nullptr;
    Placement _placement;
    // The angle (radians) the placement's cosine and sine were taken of: most moves keep it.
    float _placementAngle = 0.0f;
    // The world's pose clock value when the placement last changed.
    std::uint32_t _poseStamp = 0;
    // Its entry in the world's table of bodies the step moves to their carriers.
    std::uint32_t _followSlot = 0;
    std::vector<std::unique_ptr<PhysicsShape>> _shapes;
    // Its shapes' piece slots in the world's broadphase, shape by shape: placing the body
    // walks these without visiting each shape.
    std::vector<std::uint32_t> _pieces;
};

} // namespace engine
