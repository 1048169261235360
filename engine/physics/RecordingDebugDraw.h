#pragma once

#include "engine/physics/IPhysicsDebugDraw.h"

#include <vector>

namespace engine {

// Keeps every debug drawing call, for tests and headless runs.
class RecordingDebugDraw final : public IPhysicsDebugDraw {
public:
    enum class Kind { Polygon, Circle, Segment, Point };

    struct Item {
        Kind kind = Kind::Point;
        std::vector<PhysicsVec2> points; // polygon corners, segment ends, circle centre, point
        float radius = 0.0f;
        PhysicsDebugColor color;
    };

    void drawPolygon(std::span<const PhysicsVec2> points, const PhysicsDebugColor& color) override;
    void drawCircle(PhysicsVec2 centre, float radius, const PhysicsDebugColor& color) override;
    void drawSegment(PhysicsVec2 a, PhysicsVec2 b, const PhysicsDebugColor& color) override;
    void drawPoint(PhysicsVec2 point, const PhysicsDebugColor& color) override;

    const std::vector<Item>& items() const { return _items; }
    std::size_t count(Kind kind) const;
    void clear() { _items.clear(); }

private:
    std::vector<Item> _items;
};

} // namespace engine
