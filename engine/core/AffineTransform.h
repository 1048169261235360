#pragma once

#include "engine/core/Geometry.h"

namespace engine {

// A 2D affine map:  x' = a*x + c*y + tx,  y' = b*x + d*y + ty.
struct AffineTransform {
    float a = 1.0F;
    float b = 0.0F;
    float c = 0.0F;
    float d = 1.0F;
    float tx = 0.0F;
    float ty = 0.0F;

    static constexpr AffineTransform identity() { return {}; }
    static constexpr AffineTransform translation(float x, float y) { return {1.0F, 0.0F, 0.0F, 1.0F, x, y}; }
    static constexpr AffineTransform scaling(float sx, float sy) { return {sx, 0.0F, 0.0F, sy, 0.0F, 0.0F}; }
    // Clockwise rotation in degrees (y up), the sense of Node::setRotation.
    static AffineTransform rotationClockwise(float degrees);

    // The map that applies `first`, then this one: (this * first)(p) = this(first(p)).
    AffineTransform operator*(const AffineTransform& first) const;
    bool operator==(const AffineTransform& other) const = default;

    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Linear part only, for directions and sizes.
    Vec2 applyToVector(const Vec2& v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // The axis-aligned bounds of a rectangle's four mapped corners.
    Rect applyToRect(const Rect& rect) const;

    float determinant() const { return a * d - b * c; }
    // A singular map has no inverse; identity is answered then.
    AffineTransform inverse() const;
};

} // namespace engine
