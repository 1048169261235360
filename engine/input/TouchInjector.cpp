/*
 * Feeds made-up touches into the shared dispatcher under one fixed id, calling it directly, so
 * listeners have run by the time a call returns.
 */
#include "engine/input/TouchInjector.h"

#include "engine/input/TouchDispatcher.h"

namespace engine {

void TouchInjector::down(const Vec2& p) { TouchDispatcher::instance().touchBegan(_id, p); }
void TouchInjector::move(const Vec2& p) { TouchDispatcher::instance().touchMoved(_id, p); }
void TouchInjector::up(const Vec2& p) { TouchDispatcher::instance().touchEnded(_id, p); }
void TouchInjector::cancel(const Vec2& p) { TouchDispatcher::instance().touchCancelled(_id, p); }

void TouchInjector::tap(const Vec2& p)
{
    down(p);
    up(p);
}

void TouchInjector::drag(const Vec2& from, const Vec2& to, int steps)
{
    down(from);
    // From x 0 to 100 in 5 steps the moves land on 20, 40, 60, 80 and 100. With 0 steps there are
    // no moves and no division.
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        move(from + (to - from) * t);
    }
    up(to);
}

} // namespace engine
