#pragma once

#include "engine/core/Geometry.h"

#include <optional>

// Stand-in for the battle camera until it lands: a view rectangle round a centre.
class MyCamera {
public:
    void setView(engine::Vec2 centre, engine::Size size)
    {
        _centre = centre;
        _size = size;
        _moved = true;
    }
    // The view centre once the camera has moved; nothing before.
    std::optional<engine::Vec2> getWorldPosition() const
    {
        return _moved ? std::optional<engine::Vec2>(_centre) : std::nullopt;
    }
    bool isInCameraView(engine::Vec2 point) const
    {
        const float dx = point.x - _centre.x;
        const float dy = point.y - _centre.y;
        return (dx < 0 ? -dx : dx) < _size.width / 2 && (dy < 0 ? -dy : dy) < _size.height / 2;
    }

private:
    engine::Vec2 _centre{640.0F, 360.0F};
    engine::Size _size{1280.0F, 720.0F};
    bool _moved = false;
};
