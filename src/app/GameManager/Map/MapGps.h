#pragma once

#include "app/GameManager/Map/GpsLine.h"
#include "app/GameManager/Map/GpsPoint.h"
#include "app/GameManager/Map/GpsShortLine.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

// The graph of a path network: its points in insertion order, the directed lines between them
// and, once calculateRoadShortLine ran, the cheapest path from every point to every other
// point it can reach. A path's cost is the sum of its segments' squared lengths.
class MapGps {
public:
    // More points than any map needs; the all-pairs tables grow with its square.
    static constexpr std::size_t kMaxPoints = 2000;

    // Edge ends within `mergeDistance` on both axes of an earlier point become that point.
    explicit MapGps(double mergeDistance = 1);

    // Adds the edge in both directions; the first line between two points wins. False (the
    // edge not added) once a new end would pass kMaxPoints.
    [[nodiscard]] bool addLine(double ax, double ay, double bx, double by);
    // Every point's cheapest paths to every other point; replaces earlier results.
    void calculateRoadShortLine();
    void clear();

    const std::vector<GpsPoint>& getPoints() const { return _points; }
    std::size_t getPointCount() const { return _points.size(); }
    // Directed lines stored (each edge gives two, a point's line to itself one).
    std::size_t getLineCount() const { return _lineCount; }
    // The lines leaving a point, in the order they were made.
    const std::vector<GpsLine>& getLines(int point) const;
    const GpsLine* getLine(int from, int to) const;

    // The stored path between two points of the network, or nothing (no path, a detached
    // end, or a point to itself).
    std::optional<GpsShortLine> getShortLine(int from, int to) const;
    std::optional<double> getRoadCost(int from, int to) const;

    // The point of least Manhattan distance (the earlier on a tie); a detached point at the
    // position when there are none.
    GpsPoint getShortestPoint(const engine::Vec2& pos) const;
    // The four nearest, nearest first, detached points at the position filling the rest.
    std::array<GpsPoint, 4> getShortestPoints(const engine::Vec2& pos) const;
    std::optional<GpsShortLine> getGpsShortestLine(const GpsPoint& from, const GpsPoint& to) const;
    // Of the candidates' paths to the target, the one of least cost plus Manhattan distance
    // from the candidate to `ownPos` (the first on a tie), or nothing.
    std::optional<GpsShortLine> getGpsShortestLineBy4Point(std::span<const GpsPoint> candidates, const GpsPoint& target,
                                                           const engine::Vec2& ownPos) const;

private:
    int findOrAddPoint(double x, double y);
    void storeLine(int a, int b);
    bool hasPath(int from, int to) const;

    double _mergeDistance;
    std::vector<GpsPoint> _points;
    std::vector<std::vector<GpsLine>> _line;
    std::size_t _lineCount = 0;
    // Row S of each table: the paths from point S. A cost below 0 means no path; the previous
    // point of each path's end gives the path back.
    std::vector<double> _cost;
    std::vector<int> _prev;
    std::size_t _solvedPoints = 0;
};
