#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class RenderBackend;

struct ApplicationOptions {
    // No window: SDL's dummy video driver and the null render backend.
    bool headless = false;
    // Stop after this many frames; negative runs until Director::end().
    long frames = -1;
    // Use this frame time (seconds) for every frame; 0 measures the real time.
    double fixedDt = 0.0;
    // Frame pacing when the frame time is measured.
    double targetFps = 60.0;
};

// The game loop around the director. A window and its renderer plug in as a render
// backend and an event pump; without them it runs with the null backend.
class Application {
public:
    // Answers whether the loop goes on (false once the window was closed).
    using EventPump = std::function<bool()>;
    // Scripted runs: called before the first frame with (0, 0) and after every frame with the
    // frames run and the seconds of frame time they covered.
    using FrameHook = std::function<void(std::uint64_t framesDone, double elapsed)>;

    explicit Application(ApplicationOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Reads --headless, --frames N and --fixed-dt S; other arguments are left in `rest`
    // when it is given and refused otherwise. A bad value is refused with an error line.
    [[nodiscard]] static std::optional<ApplicationOptions> parseCommandLine(int argc, const char* const* argv,
                                                                            std::vector<std::string>* rest = nullptr);

    const ApplicationOptions& options() const { return _options; }
    // Owned by the application; the director draws with it while run() runs.
    void setRenderBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend* getRenderBackend() const { return _backend.get(); }
    void setEventPump(EventPump pump) { _pump = std::move(pump); }
    void setFrameHook(FrameHook hook) { _frameHook = std::move(hook); }

    // Calls onStart (inside the error boundary), then runs frames until the director ends,
    // the frame count is reached, the pump says stop or SIGINT/SIGTERM arrives; then shuts the director down
    // (running scene exits, every node goes). Answers the process exit code: 0 on a clean
    // end, 1 when onStart failed.
    int run(const std::function<void()>& onStart);
    std::uint64_t framesRun() const { return _framesRun; }

private:
    ApplicationOptions _options;
    std::unique_ptr<RenderBackend> _backend;
    EventPump _pump;
    FrameHook _frameHook;
    std::uint64_t _framesRun = 0;
};

} // namespace engine
