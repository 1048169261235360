#pragma once

#include "engine/physics/PhysicsTypes.h"

#include <cstdint>
#include <optional>

namespace engine {

class PhysicsWorld;

// A handle on one touching of two shapes. It re-reads the current contact each time it is
// asked; once the shapes part (or one of them goes) it answers that it is gone. Keep it no
// longer than the world.
class PhysicsContact {
public:
    PhysicsContact() = default;
    PhysicsContact(const PhysicsWorld* world, std::uint64_t id) : _world(world), _id(id) {}

    std::uint64_t id() const { return _id; }
    // Whether the two shapes still touch.
    bool isTouching() const;
    // The first contact point in world pixels.
    std::optional<PhysicsVec2> point() const;
    // The unit normal, pointing from the event's shape A toward its shape B.
    std::optional<PhysicsVec2> normal() const;

    friend bool operator==(const PhysicsContact&, const PhysicsContact&) = default;

private:
    const PhysicsWorld* _world = nullptr;
    std::uint64_t _id = 0;
};

} // namespace engine
