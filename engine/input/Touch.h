#pragma once

#include "engine/core/Geometry.h"

namespace engine {

// One finger (or the mouse) in design units. Ids are unique among the touches down.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;

    Vec2 getLocation() const { return location; }
    Vec2 getPreviousLocation() const { return previousLocation; }
    Vec2 getStartLocation() const { return startLocation; }
    Vec2 getDelta() const { return location - previousLocation; }
    int getId() const { return id; }
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

} // namespace engine
