/*
 * Narrows the directions an actor may move in, one touched shape at a time, then fits a wanted
 * direction into what is left. The cone runs from edge1 to edge2, and the signs of cross products
 * tell on which side of an edge a direction lies.
 */
#include "app/GameManager/MathLogic/MathLogic.h"

#include <cmath>

namespace {

bool nearlyEqual(engine::Vec2 a, engine::Vec2 b)
{
    constexpr float kEps = 0.000001F;
    return std::abs(a.x - b.x) < kEps && std::abs(a.y - b.y) < kEps;
}

} // namespace

bool MathLogic::getCanMoveDir(engine::Vec2 normal, std::optional<Cone>& cone)
{
    // The two directions along the wall: a normal of (1, 0) gives left (0, -1) and right (0, 1).
    const engine::Vec2 left{normal.y, -normal.x};
    const engine::Vec2 right{-normal.y, normal.x};
    if (!cone.has_value()) {
        cone = Cone{left, right};
        return true;
    }
    // A normal exactly against the one that opened the cone leaves only the line between the
    // two walls: nothing to step into.
    if (nearlyEqual(left, cone->edge2) && nearlyEqual(right, cone->edge1)) {
        return false;
    }
    // After (1, 0), a normal of (0, 1) makes both products -1, so edge2 becomes (-1, 0), edge1
    // stays (0, -1) and a quarter turn remains.
    const float c1 = cone->edge1.cross(right);
    const float c2 = cone->edge2.cross(left);
    if (c2 < 0 && c1 > 0) {
        return false;
    }
    if (c2 < 0) {
        cone->edge2 = right;
    }
    if (c1 > 0) {
        cone->edge1 = left;
    }
    return true;
}

bool MathLogic::foldNormals(std::span<const engine::Vec2> normals, std::optional<Cone>& cone)
{
    for (const engine::Vec2& normal : normals) {
        if (!getCanMoveDir(normal, cone)) {
            return false;
        }
    }
    return true;
}

bool MathLogic::isOutsideCone(const Cone& cone, engine::Vec2 dir)
{
    return cone.edge1.cross(dir) > 0 || cone.edge2.cross(dir) < 0;
}

std::optional<engine::Vec2> MathLogic::fitToCone(const Cone& cone, engine::Vec2 dir, bool inclusive)
{
    if (!isOutsideCone(cone, dir)) {
        return dir;
    }
    auto along = [&](engine::Vec2 edge) {
        const float d = edge.dot(dir);
        return inclusive ? d >= 0 : d > 0;
    };
    // With edges (0, -1) and (0, 1), a direction of (0.6, 0.8) slides along (0, 1). Heading
    // straight on with (1, 0) gives two zero dots: inclusive takes edge1, otherwise there is no
    // direction.
    if (along(cone.edge1)) {
        return cone.edge1;
    }
    if (along(cone.edge2)) {
        return cone.edge2;
    }
    return std::nullopt;
}

namespace {

float snap(float v)
{
    constexpr float kEps = 0.000001F;
    for (float target : {0.0F, 1.0F, -1.0F}) {
        if (std::abs(v - target) < kEps) {
            return target;
        }
    }
    return v;
}

} // namespace

MathLogic::Cone MathLogic::snapCone(const Cone& cone)
{
    return {{snap(cone.edge1.x), snap(cone.edge1.y)}, {snap(cone.edge2.x), snap(cone.edge2.y)}};
}
