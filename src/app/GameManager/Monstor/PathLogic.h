#pragma once

#include "engine/core/Geometry.h"

#include <optional>
#include <vector>

namespace engine {
class Random;
}

// A point of the map's path network: where it is and its place in the network (-1: a
// point standing alone, with no paths).
struct PathMapPoint {
    engine::Vec2 pos;
    int index = -1;
};

// The path queries a chasing monster asks of the current map.
class IPathNetwork {
public:
    virtual ~IPathNetwork() = default;
    // The cheapest path from the network points near `own` to `target`, its points in
    // order; nothing when there is none.
    virtual std::optional<std::vector<engine::Vec2>> findPath(engine::Vec2 own, const PathMapPoint& target) const = 0;
};

// The direction of a chasing monster: straight at the target while it is seen, else to where
// it was last seen, else along the path network toward the target's network point.
class PathLogic {
public:
    // Both borrowed; a follower without a network falls back to the target's point.
    PathLogic(const IPathNetwork* network, engine::Random* random) : _network(network), _random(random) {}

    void setNetwork(const IPathNetwork* network) { _network = network; }
    void setSelfPoint(engine::Vec2 point) { _selfPoint = point; }
    void setIsFindRole(bool seen) { _isFindRole = seen; }
    void setOtherPoint(std::optional<engine::Vec2> point) { _otherPoint = point; }
    void setOtherMapPoint(std::optional<PathMapPoint> point) { _otherMapPoint = point; }

    void missLKPoint() { _lkPoint.reset(); }
    void reset()
    {
        _lkPoint.reset();
        _isFindRole = false;
        _otherPoint.reset();
        _otherMapPoint.reset();
    }
    // Not normalised while the target is seen; a unit vector (or zero) otherwise.
    engine::Vec2 nextMoveDir();

    const std::optional<engine::Vec2>& getLKPoint() const { return _lkPoint; }
    bool getIsFindRole() const { return _isFindRole; }

private:
    const IPathNetwork* _network = nullptr;
    engine::Random* _random = nullptr;
    std::optional<engine::Vec2> _lkPoint;
    engine::Vec2 _selfPoint;
    bool _isFindRole = false;
    std::optional<engine::Vec2> _otherPoint;
    std::optional<PathMapPoint> _otherMapPoint;
};
