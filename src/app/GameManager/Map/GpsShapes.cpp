/*
 * Turns blocking shapes into the key points from which the path-network generator builds its
 * candidate edges. Rectangles and polygons are pushed outwards separately, then keyPoints joins
 * the results in map coordinates.
 */
#include "app/GameManager/Map/GpsShapes.h"

#include <cmath>

namespace GpsShapes {

// A rect at (100, 100) sized 50 by 20 with offset 64 spans 36 to 214 across and 36 to 184 up.
std::vector<MapPos> rectKeyPoints(const WallBlockRect& rect, double offset)
{
    const double left = rect.x - offset;
    const double right = rect.x + rect.width + offset;
    const double bottom = rect.y - offset;
    const double top = rect.y + rect.height + offset;
    return {{left, bottom}, {left, top}, {right, top}, {right, bottom}};
}

namespace {

// A zero vector stays zero, which avoids dividing by zero when two neighbouring vertices coincide.
MapPos unit(double x, double y)
{
    const double length = std::hypot(x, y);
    return length > 0 ? MapPos{x / length, y / length} : MapPos{};
}

} // namespace

std::vector<MapPos> pushCorners(const std::vector<MapPos>& points, double distance)
{
    std::vector<MapPos> out;
    const std::size_t n = points.size();
    if (n < 3) {
        return out;
    }
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const MapPos& v = points[i];
        const MapPos& p = points[(i + n - 1) % n];
        const MapPos& next = points[(i + 1) % n];
        const MapPos a = unit(v.x - p.x, v.y - p.y);
        const MapPos b = unit(v.x - next.x, v.y - next.y);
        // This is the sine of the corner's angle: 1 at a right angle, so the corner moves by
        // distance along both edges. It shrinks as the corner sharpens, pushing the point further
        // out.
        const double c = std::abs(a.x * b.y - a.y * b.x);
        if (c == 0) {
            continue;
        }
        const double scale = distance / c;
        out.push_back({v.x + (a.x + b.x) * scale, v.y + (a.y + b.y) * scale});
    }
    return out;
}

std::vector<MapPos> keyPoints(const GameMapData& data, double offset)
{
    std::vector<MapPos> out;
    for (const WallBlockRect& rect : data.getWallBlockRects()) {
        for (const MapPos& point : rectKeyPoints(rect, offset)) {
            out.push_back(point);
        }
    }
    for (const WallBlockPolygon& polygon : data.getWallBlockPolygon()) {
        for (const MapPos& point : pushCorners(polygon.points, offset)) {
            out.push_back({point.x + polygon.x, point.y + polygon.y});
        }
    }
    return out;
}

} // namespace GpsShapes
