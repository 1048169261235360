/*
 * Picks a chaser's next direction from the inputs set beforehand, keeping _lkPoint between calls
 * as the goal to walk to until it is reached or replaced.
 */
#include "app/GameManager/Monstor/PathLogic.h"

#include "engine/platform/Random.h"

#include <cmath>

engine::Vec2 PathLogic::nextMoveDir()
{
    if (_isFindRole && _otherPoint) {
        _lkPoint = _otherPoint;
        return *_otherPoint - _selfPoint;
    }
    if (_lkPoint) {
        const engine::Vec2 v = *_lkPoint - _selfPoint;
        // Tested per axis: an offset of (4, -4) counts as reached, (5, 0) does not.
        if (std::abs(v.x) <= 4 && std::abs(v.y) <= 4) {
            _lkPoint.reset(); // reached: the network takes over next time
        }
        return v.normalized();
    }
    if (!_otherMapPoint) {
        return {};
    }
    std::optional<std::vector<engine::Vec2>> path;
    if (_network != nullptr) {
        path = _network->findPath(_selfPoint, *_otherMapPoint);
    }
    // Stays the goal when there is no path or when all its points are passed over.
    _lkPoint = _otherMapPoint->pos;
    if (path) {
        for (const engine::Vec2& point : *path) {
            // A point already underfoot (within a drawn 0..20 px) is passed over.
            const int r = _random != nullptr ? _random->nextInt(0, 20) : 0;
            // Squared lengths spare a root; a drawn 0 passes over nothing.
            if ((point - _selfPoint).lengthSquared() < static_cast<float>(r * r)) {
                continue;
            }
            _lkPoint = point;
            break;
        }
    }
    return (*_lkPoint - _selfPoint).normalized();
}
