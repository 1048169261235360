/*
 * Distance and nearness tests between a waypoint and a position, each without changing the point.
 */
#include "app/GameManager/Map/GpsPoint.h"

#include "engine/platform/Random.h"

#include <algorithm>
#include <cmath>

bool GpsPoint::equal(double x, double y, double dst) const
{
    return std::abs(_x - x) <= dst && std::abs(_y - y) <= dst;
}

double GpsPoint::getDistiance(double x, double y) const { return std::abs(_x - x) + std::abs(_y - y); }

double GpsPoint::getDistiance(const engine::Vec2& pos) const { return getDistiance(pos.x, pos.y); }

bool GpsPoint::isAroundPoint(const engine::Vec2& pos, double r) const
{
    const double dx = _x - pos.x;
    const double dy = _y - pos.y;
    return dx * dx + dy * dy < r * r;
}

// At distance 2 with r 3, of the draws 0 to 3 only 3 succeeds; a draw of 0, the sole one for
// negative r, always fails.
bool GpsPoint::isRandomAroundPoint(const engine::Vec2& pos, int r, engine::Random& random) const
{
    return isAroundPoint(pos, random.nextInt(0, std::max(r, 0)));
}
