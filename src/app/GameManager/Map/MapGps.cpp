/*
 * Builds a graph from edge ends, solves the cheapest path between all pairs of points ahead of
 * time and answers path queries from the resulting tables. addLine fills the point and line lists,
 * calculateRoadShortLine turns them into flat cost and predecessor tables, and the path queries
 * read those tables, while the nearest-point queries scan the point list directly. The order is
 * therefore edges, calculation, queries: an edge added later changes no path until the calculation
 * runs again. A point's index in the list is also its row and column in the tables.
 */
#include "app/GameManager/Map/MapGps.h"

#include <algorithm>
#include <functional>
#include <queue>
#include <tuple>

MapGps::MapGps(double mergeDistance) : _mergeDistance(mergeDistance) {}

void MapGps::clear()
{
    _points.clear();
    _line.clear();
    _lineCount = 0;
    _cost.clear();
    _prev.clear();
    // A solved count of zero makes hasPath refuse every pair, so the emptied tables are not
    // indexed.
    _solvedPoints = 0;
}

int MapGps::findOrAddPoint(double x, double y)
{
    // A merged end takes over the earlier point's coordinates: with a merge distance of 1, an end
    // at (10.5, 20) joins a point at (10, 20) and its edge runs from (10, 20).
    for (const GpsPoint& point : _points) {
        if (point.equal(x, y, _mergeDistance)) {
            return point.getIndex();
        }
    }
    // The limit is tested after the search, so a full network still accepts edges between points
    // it already has.
    if (_points.size() >= kMaxPoints) {
        return -1;
    }
    const int index = static_cast<int>(_points.size());
    _points.emplace_back(x, y, index);
    // Grows in step with _points, so one index is valid in both lists.
    _line.emplace_back();
    return index;
}

void MapGps::storeLine(int a, int b)
{
    // When both ends merged into one point, addLine's second call finds the first call's line here
    // and stores nothing.
    if (getLine(a, b) != nullptr) {
        return;
    }
    const double dx = _points[b].getX() - _points[a].getX();
    const double dy = _points[b].getY() - _points[a].getY();
    // The length is measured between the stored points, not the ends passed in. Squaring favours
    // several short segments: a straight line of 10 costs 100, while two segments of 5 cost 25 +
    // 25 = 50.
    _line[a].emplace_back(a, b, dx * dx + dy * dy);
    ++_lineCount;
}

bool MapGps::addLine(double ax, double ay, double bx, double by)
{
    const int a = findOrAddPoint(ax, ay);
    if (a < 0) {
        return false;
    }
    const int b = findOrAddPoint(bx, by);
    if (b < 0) {
        return false;
    }
    storeLine(a, b);
    storeLine(b, a);
    return true;
}

const std::vector<GpsLine>& MapGps::getLines(int point) const
{
    // A shared empty list gives the returned reference something lasting to point at when the
    // index is out of range.
    static const std::vector<GpsLine> kNone;
    return point >= 0 && static_cast<std::size_t>(point) < _line.size() ? _line[point] : kNone;
}

const GpsLine* MapGps::getLine(int from, int to) const
{
    for (const GpsLine& line : getLines(from)) {
        if (line.getB() == to) {
            return &line;
        }
    }
    return nullptr;
}

// For every start S, the cheapest paths to all points, settled one at a time: the open path
// of least cost, and on equal costs the one whose end comes first in the point list. A heap
// ordered by (cost, point) settles them in exactly that order; an open path is replaced only
// by a strictly cheaper one.
void MapGps::calculateRoadShortLine()
{
    const std::size_t n = _points.size();
    // The path from s to t sits at s * n + t, so with 3 points the path from 1 to 2 is entry 5.
    // Squared lengths are never negative, which leaves -1 free to mean no path.
    _cost.assign(n * n, -1.0);
    _prev.assign(n * n, -1);
    // Queries use this count as row width and index limit, so points added after the calculation
    // have no paths yet and do not shift the rows.
    _solvedPoints = n;
    using Entry = std::tuple<double, int>;
    std::vector<char> settled(n);
    std::vector<double> open(n);
    for (std::size_t s = 0; s < n; ++s) {
        double* cost = &_cost[s * n];
        int* prev = &_prev[s * n];
        std::fill(settled.begin(), settled.end(), 0);
        std::fill(open.begin(), open.end(), -1.0);
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> heap;
        // The start counts as settled at once, so no path leads back to it and its own cost stays
        // -1.
        settled[s] = 1;
        int current = static_cast<int>(s);
        double currentCost = 0;
        while (true) {
            for (const GpsLine& line : _line[current]) {
                const int next = line.getB();
                if (settled[next] != 0) {
                    continue;
                }
                const double candidate = currentCost + line.getLenSqr();
                // On equal costs the predecessor found first stays.
                if (open[next] < 0 || candidate < open[next]) {
                    open[next] = candidate;
                    prev[next] = current;
                    // Heap entries cannot be changed in place, so a cheaper path is pushed as a
                    // further entry and the outdated one stays behind.
                    heap.emplace(candidate, next);
                }
            }
            bool found = false;
            while (!heap.empty()) {
                const auto [entryCost, point] = heap.top();
                heap.pop();
                // Skips outdated entries: a point pushed at 100 and later at 50 settles at 50, and
                // the 100 is discarded when it surfaces. The exact comparison works because both
                // sides hold the same stored value.
                if (settled[point] == 0 && entryCost == open[point]) {
                    settled[point] = 1;
                    cost[point] = entryCost;
                    current = point;
                    currentCost = entryCost;
                    found = true;
                    break;
                }
            }
            // With no open path left, the points still unsettled cannot be reached from s.
            if (!found) {
                break;
            }
        }
        // Paths that were never settled do not exist.
        for (std::size_t t = 0; t < n; ++t) {
            if (cost[t] < 0) {
                prev[t] = -1;
            }
        }
    }
}

bool MapGps::hasPath(int from, int to) const
{
    if (from < 0 || to < 0 || from == to || static_cast<std::size_t>(from) >= _solvedPoints ||
        static_cast<std::size_t>(to) >= _solvedPoints) {
        return false;
    }
    return _cost[static_cast<std::size_t>(from) * _solvedPoints + static_cast<std::size_t>(to)] >= 0;
}

std::optional<double> MapGps::getRoadCost(int from, int to) const
{
    if (!hasPath(from, to)) {
        return std::nullopt;
    }
    return _cost[static_cast<std::size_t>(from) * _solvedPoints + static_cast<std::size_t>(to)];
}

std::optional<GpsShortLine> MapGps::getShortLine(int from, int to) const
{
    if (!hasPath(from, to)) {
        return std::nullopt;
    }
    const std::size_t row = static_cast<std::size_t>(from) * _solvedPoints;
    std::vector<GpsPoint> points;
    // Follows the predecessors back from the target, so the points come out in reverse. With 3
    // reached from 2 and 2 from 0, the loop collects 3 and 2, then 0 is added and the reversal
    // gives 0, 2, 3. hasPath has already made sure the chain ends at the start.
    for (int at = to; at != from; at = _prev[row + static_cast<std::size_t>(at)]) {
        points.push_back(_points[at]);
    }
    points.push_back(_points[from]);
    std::reverse(points.begin(), points.end());
    return GpsShortLine(std::move(points), _cost[row + static_cast<std::size_t>(to)]);
}

GpsPoint MapGps::getShortestPoint(const engine::Vec2& pos) const
{
    const GpsPoint* best = nullptr;
    double bestDistance = 0;
    for (const GpsPoint& point : _points) {
        const double distance = point.getDistiance(pos);
        if (best == nullptr || distance < bestDistance) {
            best = &point;
            bestDistance = distance;
        }
    }
    return best != nullptr ? *best : GpsPoint(pos.x, pos.y);
}

std::array<GpsPoint, 4> MapGps::getShortestPoints(const engine::Vec2& pos) const
{
    std::array<const GpsPoint*, 4> best{};
    std::array<double, 4> distances{};
    std::size_t count = 0;
    for (const GpsPoint& point : _points) {
        const double distance = point.getDistiance(pos);
        // Insert after every kept point that is not farther, so earlier points win ties.
        std::size_t at = count;
        while (at > 0 && distances[at - 1] > distance) {
            --at;
        }
        // Four points are kept already and none is farther than this one.
        if (at >= best.size()) {
            continue;
        }
        // Shifts the farther points back one place; when four are kept, the last drops out. Kept
        // distances 2, 5, 7, 9 and a new 6 give 2, 5, 6, 7.
        for (std::size_t i = std::min(count, best.size() - 1); i > at; --i) {
            best[i] = best[i - 1];
            distances[i] = distances[i - 1];
        }
        best[at] = &point;
        distances[at] = distance;
        count = std::min(count + 1, best.size());
    }
    std::array<GpsPoint, 4> out;
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = i < count ? *best[i] : GpsPoint(pos.x, pos.y);
    }
    return out;
}

std::optional<GpsShortLine> MapGps::getGpsShortestLine(const GpsPoint& from, const GpsPoint& to) const
{
    return getShortLine(from.getIndex(), to.getIndex());
}

std::optional<GpsShortLine> MapGps::getGpsShortestLineBy4Point(std::span<const GpsPoint> candidates,
                                                               const GpsPoint& target,
                                                               const engine::Vec2& ownPos) const
{
    int bestFrom = -1;
    double bestScore = 0;
    for (const GpsPoint& candidate : candidates) {
        const auto cost = getRoadCost(candidate.getIndex(), target.getIndex());
        // Passes over candidates that cannot reach the target, and also the target itself, since a
        // point has no path to itself.
        if (!cost) {
            continue;
        }
        // A path cost of 100 from a candidate 30 away scores 130 and loses to a cost of 110 from
        // one 15 away, which scores 125.
        const double score = *cost + candidate.getDistiance(ownPos);
        if (bestFrom < 0 || score < bestScore) {
            bestFrom = candidate.getIndex();
            bestScore = score;
        }
    }
    if (bestFrom < 0) {
        return std::nullopt;
    }
    return getShortLine(bestFrom, target.getIndex());
}
