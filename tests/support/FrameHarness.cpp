#include "support/FrameHarness.h"

namespace testing_support {

FrameHarness::FrameHarness() : _log(std::make_unique<engine::LogCapture>())
{
    engine::Director::resetInstance();
    director().setRenderBackend(&_backend);
}

FrameHarness::~FrameHarness()
{
    if (engine::Director* d = engine::Director::existingInstance()) {
        d->setRenderBackend(nullptr);
    }
    engine::Director::resetInstance();
}

engine::Scene* FrameHarness::startScene(const std::string& name)
{
    auto scene = engine::Scene::create(name);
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

} // namespace testing_support
