#pragma once

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/RenderBackend.h"
#include "engine/core/Scene.h"
#include "support/TempDir.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

namespace testing_support {

// Drives the director headlessly: a fresh director (and a fresh one again at the end), a
// null backend that counts draws, chosen frame times, every log line captured and a
// temporary writable folder.
class FrameHarness {
public:
    static constexpr double kFrameTime = 1.0 / 64.0; // binary-exact

    FrameHarness();
    ~FrameHarness();
    FrameHarness(const FrameHarness&) = delete;
    FrameHarness& operator=(const FrameHarness&) = delete;

    engine::Director& director() { return engine::Director::getInstance(); }
    engine::Scheduler& scheduler() { return director().getScheduler(); }
    engine::NullRenderBackend& backend() { return _backend; }
    engine::LogCapture& log() { return *_log; }
    const std::filesystem::path& writableDir() const { return _dir.path(); }

    // Runs a fresh scene (named `name`) and one frame of kFrameTime so that it has entered.
    engine::Scene* startScene(const std::string& name = "TestScene");

    void runFrame(double dt = kFrameTime);
    void runFrames(int count, double dt = kFrameTime);
    void runFrames(std::initializer_list<double> frameTimes);
    // Frames run through this harness.
    std::uint64_t frames() const { return _frames; }
    // Seconds simulated through this harness.
    double elapsed() const { return _elapsed; }

private:
    TempDir _dir;
    std::unique_ptr<engine::LogCapture> _log;
    engine::NullRenderBackend _backend;
    std::uint64_t _frames = 0;
    double _elapsed = 0.0;
};

// Frames longer than this skip the registry's frame phases, as the registry skips them.
inline constexpr double kMaxPhaseFrameTime = 0.033;

// The registry's three frame phases on the director: `preUpdate` before the scheduler, `update`
// in it (scheduled under `owner` and `key`), `lateUpdate` after it; each only in frames up to
// kMaxPhaseFrameTime.
struct FramePhases {
    std::function<void(double)> preUpdate;
    std::function<void(double)> update;
    std::function<void(double)> lateUpdate;
};
void installFramePhases(engine::Director& director, const void* owner, const std::string& key, FramePhases phases);

} // namespace testing_support
