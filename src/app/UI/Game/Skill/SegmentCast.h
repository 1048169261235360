#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class PhysicsShape;
class PhysicsWorld;
} // namespace engine

// The free distance along an aim before walls and water (and doors for the roll), over the
// physics world's ray cast. Positions are map pixels, y up.
namespace SegmentCast {

struct Hit {
    engine::PhysicsShape* shape = nullptr;
    engine::Vec2 point;  // where the aim enters the shape
    engine::Vec2 normal; // the surface normal there
};

// A hit passes when its shape's category is exactly one of the mask's bits.
bool passes(const engine::PhysicsShape* shape, std::uint32_t categories);
// Every crossed shape of the categories, in the order the ray cast reports them.
std::vector<Hit> castRay(engine::PhysicsWorld& world, engine::Vec2 from, engine::Vec2 to, std::uint32_t categories);

// The blink's and jump's end: origin + dir x (len + radius), kept inside the map's margins
// (x 50, y `bottom` and 100; never pulling in an actor already in a margin) along the aim.
engine::Vec2 getEndPos(engine::Vec2 dir, float len, float radius, engine::Vec2 origin,
                       const std::optional<engine::Size>& mapSize, float bottom);
// Inside or on the edges of a polygon with counter-clockwise corners; no corners holds all.
bool isInShape(engine::Vec2 point, const std::vector<engine::Vec2>& corners);
// An end inside a crossed obstacle steps back to where the aim enters it, followed through
// obstacles that overlap at those points; each obstacle is entered at most once.
engine::Vec2 findEndPos(const std::vector<Hit>& hits, engine::Vec2 point);

// The blink (bottom 0) and the jump (bottom 100).
float blinkCast(engine::PhysicsWorld* world, const std::optional<engine::Size>& mapSize, engine::Vec2 origin,
                engine::Vec2 dir, float len, float radius, std::uint32_t categories);
float jumpCast(engine::PhysicsWorld* world, const std::optional<engine::Size>& mapSize, engine::Vec2 origin,
               engine::Vec2 dir, float len, float radius, std::uint32_t categories);
// The dash and the roll: at most len, less the foot circle's margin before the first surface.
float rushCast(engine::PhysicsWorld* world, engine::Vec2 origin, engine::Vec2 dir, float len, float radius,
               std::uint32_t categories);

} // namespace SegmentCast
