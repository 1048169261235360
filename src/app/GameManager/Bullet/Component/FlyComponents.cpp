/*
 * Bends a bullet along a parabola by resetting its direction on each update. setArc derives the
 * slope coefficients, and update measures the distance flown along the launch direction and turns
 * the bullet to the curve's tangent there. setArc has to come before the first update: with an aim
 * distance of 0 the bullet bursts at once.
 */
#include "app/GameManager/Bullet/Bullet.h"
#include "app/GameManager/Bullet/Component/IFlyComponent.h"

#include <cmath>

ArcFlyComponent::ArcFlyComponent(Bullet& bullet) : _dir(bullet.getDir())
{
    setBullet(&bullet);
    setOwner(&bullet);
}

void ArcFlyComponent::setArc(float aimDis, float maxH)
{
    _aimDis = aimDis;
    _maxH = maxH;
    _params = nlohmann::json::array({aimDis, maxH});
    // Skips a zero distance, which would divide by zero. For aimDis 400 and maxH 100, _c1 is
    // -0.005 and _c2 is 1, so the slope runs from 1 at launch through 0 at 200 to -1 at 400.
    if (aimDis != 0) {
        _c1 = -8 * maxH / (aimDis * aimDis);
        _c2 = 4 * maxH / aimDis;
        if (_dir.x < 0) {
            _c1 = -_c1;
            _c2 = -_c2;
        }
    }
}

void ArcFlyComponent::update(double)
{
    if (_bullet == nullptr) {
        return;
    }
    const auto position = _bullet->getWorldPosition();
    if (!position) {
        return;
    }
    const engine::Vec2 began = _bullet->getBeginPos();
    const float s = _dir.x * (position->x - began.x) + _dir.y * (position->y - began.y);
    if (s >= _aimDis) {
        _bullet->boom();
        return;
    }
    const float slope = _c1 * s + _c2;
    const float len = std::sqrt(1 + slope * slope);
    const float tx = 1 / len;
    const float ty = slope / len;
    // Rotates the tangent from the launch line's frame into the world; it is already a unit
    // vector.
    _bullet->setDir({tx * _dir.x - ty * _dir.y, tx * _dir.y + ty * _dir.x});
}
