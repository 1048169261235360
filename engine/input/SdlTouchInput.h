#pragma once

#include "engine/core/Geometry.h"

#include <functional>
#include <map>

union SDL_Event;

namespace engine {

// Turns SDL mouse and finger events into touches for the dispatcher. The mouse is touch 0;
// fingers get ids from 1 in the order they come down. `toDesign` maps window pixels to
// design units.
class SdlTouchInput {
public:
    using ToDesign = std::function<Vec2(float x, float y)>;
    explicit SdlTouchInput(ToDesign toDesign) : _toDesign(std::move(toDesign)) {}

    // Answers whether the event was a touch event.
    bool handle(const SDL_Event& event, int windowWidth, int windowHeight);

private:
    ToDesign _toDesign;
    bool _mouseDown = false;
    std::map<long long, int> _fingers;
    int _nextFinger = 1;
};

} // namespace engine
