/*
 * Builds, composes, applies and inverts 2D affine maps, all on the six coefficients and without
 * touching any shared state.
 */
#include "engine/core/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

AffineTransform AffineTransform::rotationClockwise(float degrees)
{
    const float radians = degreesToRadians(degrees);
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    // Clockwise with y up: (1, 0) turns towards (0, -1).
    return {cosine, -sine, sine, cosine, 0.0F, 0.0F};
}

AffineTransform AffineTransform::operator*(const AffineTransform& first) const
{
    return {a * first.a + c * first.b, b * first.a + d * first.b,        a * first.c + c * first.d,
            b * first.c + d * first.d, a * first.tx + c * first.ty + tx, b * first.tx + d * first.ty + ty};
}

// Mapping all four corners is needed because a rotation or a negative scale can make any of them
// the extreme one. A 2 by 1 rectangle turned by 90 degrees gives bounds 1 wide and 2 high.
Rect AffineTransform::applyToRect(const Rect& rect) const
{
    const Vec2 p1 = apply({rect.getMinX(), rect.getMinY()});
    const Vec2 p2 = apply({rect.getMaxX(), rect.getMinY()});
    const Vec2 p3 = apply({rect.getMinX(), rect.getMaxY()});
    const Vec2 p4 = apply({rect.getMaxX(), rect.getMaxY()});
    const float minX = std::min({p1.x, p2.x, p3.x, p4.x});
    const float maxX = std::max({p1.x, p2.x, p3.x, p4.x});
    const float minY = std::min({p1.y, p2.y, p3.y, p4.y});
    const float maxY = std::max({p1.y, p2.y, p3.y, p4.y});
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::inverse() const
{
    const float det = determinant();
    if (det == 0.0F || !std::isfinite(det)) {
        return identity();
    }
    // Inverts the linear part, then sends the translation back through it. For scale 2 and tx 10,
    // det is 4, ia is 0.5 and the new tx is -5, so 16 maps back to 3.
    const float inv = 1.0F / det;
    const float ia = d * inv;
    const float ib = -b * inv;
    const float ic = -c * inv;
    const float id = a * inv;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

} // namespace engine
