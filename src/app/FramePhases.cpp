/*
 * Walks the manager chain once per phase; each phase repeats the drop test with its own dt and the
 * current settings.
 */
#include "app/FramePhases.h"

#include "config/StartupConfig.h"

bool FramePhases::skips(double dt)
{
    const StartupConfig& config = StartupConfig::get();
    return dt > config.MAX_PER_FRAME_TIME && config.CREATE_GPS == 0;
}

void FramePhases::onPreUpdate(double dt) const
{
    if (skips(dt)) {
        return;
    }
    for (const Stage& stage : _chain) {
        stage.pre(dt);
    }
}

void FramePhases::onUpdate(double dt) const
{
    // Only this hook may be unset: the chain's are called unchecked, and an empty std::function
    // throws.
    if (_audio) {
        _audio(dt);
    }
    if (skips(dt)) {
        return;
    }
    for (const Stage& stage : _chain) {
        stage.update(dt);
    }
}

void FramePhases::onLateUpdate(double dt) const
{
    if (skips(dt)) {
        return;
    }
    for (const Stage& stage : _chain) {
        stage.late(dt);
    }
}
