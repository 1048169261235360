#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

// A point or vector of the physics API, in pixels (y up), like every position of the world.
struct PhysicsVec2 {
    float x = 0.0f;
    float y = 0.0f;

    friend PhysicsVec2 operator+(PhysicsVec2 a, PhysicsVec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend PhysicsVec2 operator-(PhysicsVec2 a, PhysicsVec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend PhysicsVec2 operator*(PhysicsVec2 a, float s) { return {a.x * s, a.y * s}; }
    friend PhysicsVec2 operator*(float s, PhysicsVec2 a) { return {a.x * s, a.y * s}; }
    friend bool operator==(PhysicsVec2 a, PhysicsVec2 b) = default;

    float length() const { return std::hypot(x, y); }
};

inline float dot(PhysicsVec2 a, PhysicsVec2 b) { return a.x * b.x + a.y * b.y; }
inline float cross(PhysicsVec2 a, PhysicsVec2 b) { return a.x * b.y - a.y * b.x; }

// Where a body stands: world position in pixels and rotation in degrees, clockwise
// (the scene graph's convention).
struct PhysicsPose {
    PhysicsVec2 position;
    float rotation = 0.0f;

    friend bool operator==(const PhysicsPose& a, const PhysicsPose& b) = default;
};

enum class PhysicsShapeKind { Box, Circle, Polygon, Edge };

// Category bits, the categories it meets and a free number that tells the shapes of one
// body apart. Two shapes meet only when each one's category is in the other's mask.
struct PhysicsShapeFilter {
    std::uint32_t category = 0xFFFFFFFFu;
    std::uint32_t contactMask = 0xFFFFFFFFu;
    int tag = 0;
};

// Bits of the debug drawing mask.
enum PhysicsDebugDrawBits : std::uint32_t {
    kPhysicsDebugShapes = 1u,
    kPhysicsDebugJoints = 2u,
    kPhysicsDebugContacts = 4u,
    kPhysicsDebugAll = 7u,
};

} // namespace engine
