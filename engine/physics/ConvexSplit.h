#pragma once

#include "engine/physics/PhysicsTypes.h"

#include <cstddef>
#include <span>
#include <vector>

namespace engine {

// Signed area of a polygon: positive when its corners run counter-clockwise.
float signedArea(std::span<const PhysicsVec2> points);

// True when the corners, taken in order, turn one way only (collinear corners allowed).
bool isConvexPolygon(std::span<const PhysicsVec2> points);

// The polygon's corners with repeated and collinear corners dropped, counter-clockwise.
// Empty when fewer than three corners are left or the area is nil.
std::vector<PhysicsVec2> normalisedPolygon(std::span<const PhysicsVec2> points);

// Splits a simple polygon (either winding, convex or not) into convex counter-clockwise
// pieces of at most maxVertices corners that cover it exactly: triangulates by ear
// clipping, then merges neighbouring pieces while they stay convex and small enough.
// Empty for a degenerate polygon.
std::vector<std::vector<PhysicsVec2>> splitIntoConvexPieces(std::span<const PhysicsVec2> points,
                                                            std::size_t maxVertices = 8);

} // namespace engine
