#pragma once

// Inside the adapter only: the public API is in pixels and degrees clockwise.

#include "engine/physics/PhysicsTypes.h"

#include <box2d/b2_math.h>

#include <cmath>

#include <numbers>

namespace engine::box2d_units {

constexpr float kPixelsPerMetre = 32.0f;

inline b2Vec2 toMetres(PhysicsVec2 p) { return {p.x / kPixelsPerMetre, p.y / kPixelsPerMetre}; }
inline PhysicsVec2 toPixels(const b2Vec2& v) { return {v.x * kPixelsPerMetre, v.y * kPixelsPerMetre}; }
inline PhysicsVec2 direction(const b2Vec2& v) { return {v.x, v.y}; }

// Degrees clockwise to Box2D's radians counter-clockwise.
inline float toRadians(float degreesClockwise) { return -degreesClockwise * std::numbers::pi_v<float> / 180.0f; }

// A body's placement (x, y in metres, cosine and sine of its angle) as Box2D's transform.
template <typename Placement> b2Transform toTransform(const Placement& p)
{
    b2Transform xf;
    xf.p.Set(p.x, p.y);
    xf.q.s = p.s;
    xf.q.c = p.c;
    return xf;
}

} // namespace engine::box2d_units
