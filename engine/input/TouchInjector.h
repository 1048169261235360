#pragma once

#include "engine/core/Geometry.h"

namespace engine {

// Synthetic touches in design units, for tests and scripted runs.
class TouchInjector {
public:
    explicit TouchInjector(int id = 0) : _id(id) {}

    void down(const Vec2& p);
    void move(const Vec2& p);
    void up(const Vec2& p);
    void cancel(const Vec2& p);
    // Down and up at one point.
    void tap(const Vec2& p);
    // Down at `from`, `steps` moves along the line, up at `to`.
    void drag(const Vec2& from, const Vec2& to, int steps = 5);

private:
    int _id;
};

} // namespace engine
