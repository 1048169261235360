/*
 * Gives a test its own director and steps it by hand, counting frames and simulated seconds as it
 * goes. All frame methods end in `runFrame(dt)`, so the two counters miss frames run on the
 * director directly.
 */
#include "support/FrameHarness.h"

namespace testing_support {

FrameHarness::FrameHarness() : _log(std::make_unique<engine::LogCapture>())
{
    engine::Director::resetInstance();
    director().setRenderBackend(&_backend);
}

FrameHarness::~FrameHarness()
{
    // Asks for an existing director, since a test may have reset it already. The backend is a
    // member of this harness, so the director must let go of it before it is destroyed.
    if (engine::Director* d = engine::Director::existingInstance()) {
        d->setRenderBackend(nullptr);
    }
    engine::Director::resetInstance();
}

engine::Scene* FrameHarness::startScene(const std::string& name)
{
    auto scene = engine::Scene::create(name);
    // Taken before the move, which leaves `scene` empty.
    engine::Scene* raw = scene.get();
    director().replaceScene(std::move(scene));
    runFrame();
    return raw;
}

void FrameHarness::runFrame(double dt)
{
    director().mainLoop(dt);
    ++_frames;
    _elapsed += dt;
}

void FrameHarness::runFrames(int count, double dt)
{
    for (int i = 0; i < count; ++i) {
        runFrame(dt);
    }
}

void FrameHarness::runFrames(std::initializer_list<double> frameTimes)
{
    for (const double dt : frameTimes) {
        runFrame(dt);
    }
}

void installFramePhases(engine::Director& director, const void* owner, const std::string& key, FramePhases phases)
{
    auto guarded = [](std::function<void(double)> phase) {
        return [phase = std::move(phase)](double dt) {
            // Checked per call: a frame of 1/64 s (about 0.0156) runs the phase, one of 0.05 s
            // skips it.
            if (dt <= kMaxPhaseFrameTime) {
                phase(dt);
            }
        };
    };
    director.addBeforeUpdateListener(guarded(std::move(phases.preUpdate)), 1);
    director.getScheduler().schedulePerFrame(guarded(std::move(phases.update)), owner, key);
    director.addAfterUpdateListener(guarded(std::move(phases.lateUpdate)), 1);
}

} // namespace testing_support
