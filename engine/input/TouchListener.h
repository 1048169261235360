#pragma once

#include "engine/input/Touch.h"

#include <functional>
#include <vector>

namespace engine {

// Takes one touch at a time. A touch belongs to the listener whose onTouchBegan answers true;
// moved, ended and cancelled then reach it. With swallowing on, a taken touch reaches no
// listener after it.
struct TouchListener {
    std::function<bool(Touch&)> onTouchBegan;
    std::function<void(Touch&)> onTouchMoved;
    std::function<void(Touch&)> onTouchEnded;
    std::function<void(Touch&)> onTouchCancelled;
    bool swallowTouches = false;
    bool enabled = true;
};

// Receives every touch not swallowed by a single-touch listener, grouped by phase.
struct MultiTouchListener {
    std::function<void(TouchPhase, const std::vector<Touch*>&)> onTouches;
    bool enabled = true;
};

} // namespace engine
