#pragma once

#include "app/GameManager/Map/GpsPoint.h"

#include <vector>

// A path of a network: its points from start to end, both included, and its cost, the sum of
// the squared lengths of its segments. A copy, so a holder keeps it safely across map changes.
class GpsShortLine {
public:
    GpsShortLine() = default;
    GpsShortLine(std::vector<GpsPoint> points, double roadCost) : _points(std::move(points)), _roadCost(roadCost) {}

    const std::vector<GpsPoint>& getPoints() const { return _points; }
    double getRoadCost() const { return _roadCost; }
    const GpsPoint& front() const { return _points.front(); }
    const GpsPoint& back() const { return _points.back(); }
    std::size_t size() const { return _points.size(); }

private:
    std::vector<GpsPoint> _points;
    double _roadCost = 0;
};
