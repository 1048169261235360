#pragma once

#include "app/GameManager/Map/GameMapData.h"

#include <vector>

// The geometry of the path-network generator: the key points around blocking shapes and the
// grown copies of the shapes that candidate edges are tested against.
namespace GpsShapes {

// A rectangle's four corners pushed out by `offset` on both axes: lower-left, upper-left,
// upper-right, lower-right.
std::vector<MapPos> rectKeyPoints(const WallBlockRect& rect, double offset);

// Each polygon corner V (previous P, next N, wrapping) pushed out along its bisector so that
// it lies `distance` from both edges' lines: V + (a + b) * distance / |a x b| with
// a = unit(V - P), b = unit(V - N). A corner between parallel edges gives nothing. Relative
// to the polygon's origin.
std::vector<MapPos> pushCorners(const std::vector<MapPos>& points, double distance);

// Key points of all shapes in order: every rectangle, then every polygon (origin added).
std::vector<MapPos> keyPoints(const GameMapData& data, double offset);

} // namespace GpsShapes
