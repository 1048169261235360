/*
 * Measures how far an actor can travel along an aim before obstacles, in two ways. The blink and
 * the jump may pass over obstacles: their end is first held inside the map, the crossed shapes are
 * gathered, and an end lying within one is walked back to where the aim enters it. The dash and
 * the roll stop short of surfaces instead and take no map size. dir is used as a plain multiplier,
 * so it must be a unit vector for len to mean pixels. Nothing is kept between calls.
 */
#include "app/UI/Game/Skill/SegmentCast.h"

#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <set>

namespace SegmentCast {

namespace {

float distance(engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

std::vector<engine::Vec2> cornersOf(const engine::PhysicsShape* shape)
{
    std::vector<engine::Vec2> corners;
    if (shape != nullptr) {
        for (const engine::PhysicsVec2& p : shape->worldPoints()) {
            corners.push_back({p.x, p.y});
        }
    }
    return corners;
}

// A shape that reports no world points has no corners here, and so counts as holding any point.
bool holds(const Hit& hit, engine::Vec2 point) { return isInShape(point, cornersOf(hit.shape)); }

enum class Bottom { blink, jump };

// With len 200 and radius 20, away from the map's margins, the end lies 220 off. No hit returns
// 220, a wall entered at 150 that holds the end returns 130, and an open landing beyond a wall
// returns 220 for the blink but 200 for the jump. An obstacle entered nearer than radius gives a
// negative result.
float boundedCast(engine::PhysicsWorld* world, const std::optional<engine::Size>& mapSize, engine::Vec2 origin,
                  engine::Vec2 dir, float len, float radius, std::uint32_t categories, Bottom bottom)
{
    const engine::Vec2 end = getEndPos(dir, len, radius, origin, mapSize, bottom == Bottom::blink ? 0.0F : 100.0F);
    // Without a world there are no hits, so the map's margins alone limit the distance.
    const std::vector<Hit> hits = world != nullptr ? castRay(*world, origin, end, categories) : std::vector<Hit>{};
    if (hits.empty()) {
        return distance(origin, end);
    }
    const engine::Vec2 p = findEndPos(hits, end);
    // Landing in the open beyond an obstacle: the end already holds the foot radius once.
    if (bottom == Bottom::blink && p == end) {
        return distance(origin, end);
    }
    return distance(origin, p) - radius;
}

} // namespace

bool passes(const engine::PhysicsShape* shape, std::uint32_t categories)
{
    if (shape == nullptr) {
        return false;
    }
    const std::uint32_t category = shape->category();
    // A category of 0 or of several bits is refused: with mask 0b0110, 0b0100 passes but 0b0110
    // does not.
    return std::has_single_bit(category) && (category & categories) != 0;
}

std::vector<Hit> castRay(engine::PhysicsWorld& world, engine::Vec2 from, engine::Vec2 to, std::uint32_t categories)
{
    std::vector<Hit> hits;
    if (from == to) {
        return hits;
    }
    world.rayCast({from.x, from.y}, {to.x, to.y}, [&](const engine::PhysicsRayHit& hit) {
        if (passes(hit.shape, categories)) {
            hits.push_back({hit.shape, {hit.point.x, hit.point.y}, {hit.normal.x, hit.normal.y}});
        }
        return true; // every crossed shape
    });
    return hits;
}

engine::Vec2 getEndPos(engine::Vec2 dir, float len, float radius, engine::Vec2 origin,
                       const std::optional<engine::Size>& mapSize, float bottom)
{
    const float reach = len + radius;
    engine::Vec2 end{origin.x + dir.x * reach, origin.y + dir.y * reach};
    if (!mapSize) {
        return end;
    }
    // Widening both bounds to take in the origin keeps low <= high, which std::clamp requires,
    // even on a map narrower than its margins. It also keeps each move in the sign of dir, so the
    // factors below are not negative.
    end.x = std::clamp(end.x, std::min(50.0F, origin.x), std::max(mapSize->width - 50.0F, origin.x));
    end.y = std::clamp(end.y, std::min(bottom, origin.y), std::max(mapSize->height - 100.0F, origin.y));
    // Back onto the aim: the smaller factor of the components that move.
    float t = reach;
    bool any = false;
    for (const auto& [d, moved] : {std::pair{dir.x, end.x - origin.x}, std::pair{dir.y, end.y - origin.y}}) {
        if (d != 0.0F) {
            // On a 1000 x 1000 map, origin (900, 500), dir (0.8, 0.6) and reach 200 aim at (1060,
            // 620). x is clamped to 950, so the factors are 50 / 0.8 = 62.5 and 120 / 0.6 = 200;
            // the smaller gives (950, 537.5), still on the aim.
            t = any ? std::min(t, moved / d) : moved / d;
            any = true;
        }
    }
    if (!any) {
        return origin;
    }
    return {origin.x + dir.x * t, origin.y + dir.y * t};
}

bool isInShape(engine::Vec2 point, const std::vector<engine::Vec2>& corners)
{
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const engine::Vec2 a = corners[i];
        const engine::Vec2 b = corners[(i + 1) % corners.size()];
        const engine::Vec2 e{b.x - a.x, b.y - a.y};
        const engine::Vec2 p{point.x - a.x, point.y - a.y};
        // The cross product of edge and point is negative on the edge's right, which is outside
        // for counter-clockwise corners; 0 is on the edge's line. Testing edge by edge like this
        // holds for convex polygons only.
        if (p.x * -e.y + p.y * e.x < 0.0F) {
            return false;
        }
    }
    return true;
}

engine::Vec2 findEndPos(const std::vector<Hit>& hits, engine::Vec2 point)
{
    std::set<std::size_t> entered;
    std::optional<std::size_t> current;
    for (std::size_t i = hits.size(); i-- > 0;) {
        if (holds(hits[i], point)) {
            current = i;
            break;
        }
    }
    if (!current) {
        return point;
    }
    // Never entering an obstacle twice bounds the walk at a corner where two entries meet.
    while (true) {
        entered.insert(*current);
        // If A is entered at 100 and B at 150 while A still covers 150, an end inside B goes back
        // to 150 and then, through A, to 100.
        const engine::Vec2 at = hits[*current].point;
        std::optional<std::size_t> next;
        for (std::size_t i = hits.size(); i-- > 0;) {
            if (!entered.contains(i) && holds(hits[i], at)) {
                next = i;
                break;
            }
        }
        if (!next) {
            return at;
        }
        current = next;
    }
}

float blinkCast(engine::PhysicsWorld* world, const std::optional<engine::Size>& mapSize, engine::Vec2 origin,
                engine::Vec2 dir, float len, float radius, std::uint32_t categories)
{
    return boundedCast(world, mapSize, origin, dir, len, radius, categories, Bottom::blink);
}

float jumpCast(engine::PhysicsWorld* world, const std::optional<engine::Size>& mapSize, engine::Vec2 origin,
               engine::Vec2 dir, float len, float radius, std::uint32_t categories)
{
    return boundedCast(world, mapSize, origin, dir, len, radius, categories, Bottom::jump);
}

float rushCast(engine::PhysicsWorld* world, engine::Vec2 origin, engine::Vec2 dir, float len, float radius,
               std::uint32_t categories)
{
    if (world == nullptr) {
        return len;
    }
    const float reach = len + radius;
    const engine::Vec2 end{origin.x + dir.x * reach, origin.y + dir.y * reach};
    float result = len;
    for (const Hit& hit : castRay(*world, origin, end, categories)) {
        const float c = std::fabs(dir.x * hit.normal.x + dir.y * hit.normal.y);
        // Backing off by radius / c along the aim leaves radius measured square to the surface.
        // For radius 20 and a hit at 150, a head-on wall (c = 1) allows 130 and one with c = 0.5
        // allows 110. So a farther slanted surface can be the tighter limit, and the loop checks
        // them all.
        const float margin = c > 0.0F ? radius / c : 0.0F;
        result = std::min(result, distance(origin, hit.point) - margin);
    }
    return result;
}

} // namespace SegmentCast
