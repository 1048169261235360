#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class Random;
}

// A waypoint of a path network in map pixels. A point of the network knows its place in the
// network's point list; a detached point (a stand-in at a query position) has none and no paths.
class GpsPoint {
public:
    GpsPoint() = default;
    GpsPoint(double x, double y, int index = -1) : _x(x), _y(y), _index(index) {}

    double getX() const { return _x; }
    double getY() const { return _y; }
    // Place in the network's point list, or -1 for a detached point.
    int getIndex() const { return _index; }
    bool isDetached() const { return _index < 0; }

    // Whether the other point lies within `dst` on both axes (one point of the network).
    bool equal(double x, double y, double dst) const;
    // Manhattan distance to a position.
    double getDistiance(const engine::Vec2& pos) const;
    double getDistiance(double x, double y) const;
    // Whether the position lies closer than r.
    bool isAroundPoint(const engine::Vec2& pos, double r) const;
    // The same with a whole radius drawn uniformly in 0..r.
    bool isRandomAroundPoint(const engine::Vec2& pos, int r, engine::Random& random) const;
    engine::Vec2 getPos() const { return {static_cast<float>(_x), static_cast<float>(_y)}; }

    friend bool operator==(const GpsPoint&, const GpsPoint&) = default;

private:
    double _x = 0;
    double _y = 0;
    int _index = -1;
};
