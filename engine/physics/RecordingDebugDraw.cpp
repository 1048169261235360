/*
 * Appends one record per drawing call, in call order, so a test can look through the calls
 * afterwards or count those of one kind. Nothing is drawn, and records pile up until they are
 * cleared.
 */
#include "engine/physics/RecordingDebugDraw.h"

#include <algorithm>

namespace engine {

void RecordingDebugDraw::drawPolygon(std::span<const PhysicsVec2> points, const PhysicsDebugColor& color)
{
    // The corners are copied because a span does not own its memory, which may be gone when the
    // record is read.
    _items.push_back({Kind::Polygon, {points.begin(), points.end()}, 0.0f, color});
}

void RecordingDebugDraw::drawCircle(PhysicsVec2 centre, float radius, const PhysicsDebugColor& color)
{
    _items.push_back({Kind::Circle, {centre}, radius, color});
}

void RecordingDebugDraw::drawSegment(PhysicsVec2 a, PhysicsVec2 b, const PhysicsDebugColor& color)
{
    _items.push_back({Kind::Segment, {a, b}, 0.0f, color});
}

void RecordingDebugDraw::drawPoint(PhysicsVec2 point, const PhysicsDebugColor& color)
{
    _items.push_back({Kind::Point, {point}, 0.0f, color});
}

std::size_t RecordingDebugDraw::count(Kind kind) const
{
    return static_cast<std::size_t>(
        std::count_if(_items.begin(), _items.end(), [kind](const Item& item) { return item.kind == kind; }));
}

} // namespace engine
