#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"

#include <utility>

// The lobby's main screen. This holds only what the lobby scene and the guide rely on; the
// screen itself comes with the lobby subsystem.
class PlazaLayer : public engine::Node {
public:
    PlazaLayer() : engine::Node("PlazaLayer") {}

    // Pre-exits the lobby's pop-ups and releases the screen's animations.
    virtual void preExit() { _preExited = true; }
    bool hasPreExited() const { return _preExited; }

    // A control's point in world space and its touch rectangle centred on it: index 1 the
    // account button (40 x 40), index 2 the shop button (60 x 60); no control here yet.
    std::pair<engine::Vec2, engine::Rect> getUIPosAndRect(int index) const
    {
        const float side = index == 2 ? 60.0F : 40.0F;
        const engine::Vec2 point = convertToWorldSpace(engine::Vec2{});
        return {point, engine::Rect{point.x - side / 2, point.y - side / 2, side, side}};
    }

private:
    bool _preExited = false;
};
