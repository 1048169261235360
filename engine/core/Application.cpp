/*
 * Reads the command line into options and drives the director frame by frame until something asks
 * it to stop. run() lends its backend to the director, calls the start function, installs signal
 * handlers and then loops: pump events, choose a frame time, step the director, call the hook,
 * sleep. Each way out of run() detaches the backend and resets the director. The signal handler
 * and the loop share one atomic flag, which is read once per frame.
 */
#include "engine/core/Application.h"

#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/RenderBackend.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <string_view>
#include <thread>

namespace engine {
namespace {

// The handler does nothing but set this flag, since very little may be done inside a signal
// handler; the loop does the real shutdown.
std::atomic<bool> g_stopRequested{false};

extern "C" void requestStop(int) { g_stopRequested.store(true); }

// Ctrl-C or a TERM ends the loop like Director::end(), so the process ends cleanly.
class StopSignals {
public:
    StopSignals()
    {
        // Cleared before the handlers go in, so a signal that ended an earlier run does not end
        // this one at its first frame.
        g_stopRequested.store(false);
        _previousInt = std::signal(SIGINT, requestStop);
        _previousTerm = std::signal(SIGTERM, requestStop);
    }
    ~StopSignals()
    {
        // Puts back whatever handlers were there before, so Ctrl-C regains its former effect once
        // run() returns.
        std::signal(SIGINT, _previousInt);
        std::signal(SIGTERM, _previousTerm);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    void (*_previousInt)(int) = SIG_DFL;
    void (*_previousTerm)(int) = SIG_DFL;
};

std::optional<long> parseCount(const char* text)
{
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    // Refuses empty text, trailing characters ("12x"), values out of range and negatives. Zero
    // passes and means that no frame is run.
    if (end == text || *end != '\0' || errno != 0 || value < 0) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> parseSeconds(const char* text)
{
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text, &end);
    // Zero is refused here, because a fixedDt of 0 already means that the real time is measured.
    if (end == text || *end != '\0' || errno != 0 || !std::isfinite(value) || value <= 0.0) {
        return std::nullopt;
    }
    return value;
}

} // namespace

Application::Application(ApplicationOptions options) : _options(options) {}

Application::~Application()
{
    // Detaches the backend only if the director still uses this one, and asks for the existing
    // director so that destruction does not create a new one.
    if (Director* director = Director::existingInstance();
        director != nullptr && _backend != nullptr && &director->getRenderBackend() == _backend.get()) {
        director->setRenderBackend(nullptr);
    }
}

std::optional<ApplicationOptions> Application::parseCommandLine(int argc, const char* const* argv,
                                                                std::vector<std::string>* rest)
{
    ApplicationOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames" || arg == "--fixed-dt") {
            if (i + 1 >= argc) {
                logError("Application parseCommandLine: %s needs a value", argv[i]);
                return std::nullopt;
            }
            // Advancing i consumes the value, so the loop does not take it for an argument of its
            // own.
            const char* value = argv[++i];
            if (arg == "--frames") {
                const auto frames = parseCount(value);
                if (!frames) {
                    logError("Application parseCommandLine: bad frame count %s", value);
                    return std::nullopt;
                }
                options.frames = *frames;
            } else {
                const auto seconds = parseSeconds(value);
                if (!seconds) {
                    logError("Application parseCommandLine: bad frame time %s", value);
                    return std::nullopt;
                }
                options.fixedDt = *seconds;
            }
        } else if (rest != nullptr) {
            rest->emplace_back(arg);
        } else {
            logError("Application parseCommandLine: unknown argument %s", argv[i]);
            return std::nullopt;
        }
    }
    return options;
}

void Application::setRenderBackend(std::unique_ptr<RenderBackend> backend) { _backend = std::move(backend); }

int Application::run(const std::function<void()>& onStart)
{
    if (_options.headless) {
        // Whatever opens SDL's video later gets no window.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    Director& director = Director::getInstance();
    director.setRenderBackend(_backend.get());
    if (onStart && !guardedCall("Application start", onStart)) {
        director.setRenderBackend(nullptr);
        Director::resetInstance();
        return 1;
    }

    // Installed only after onStart has succeeded, so a signal during start-up still meets the
    // earlier handlers. The object lives until run() returns, past the director's reset.
    const StopSignals signals;
    using Clock = std::chrono::steady_clock;
    const double pacing = _options.targetFps > 0.0 ? 1.0 / _options.targetFps : 0.0;
    auto last = Clock::now();
    double elapsed = 0.0;
    if (_frameHook) {
        guardedCall("Application frame hook", _frameHook, _framesRun, elapsed);
    }
    // The sign is tested before the cast, as a negative limit turned unsigned would become a huge
    // count.
    while (!director.isEnded() && (_options.frames < 0 || _framesRun < static_cast<std::uint64_t>(_options.frames))) {
        if ((_pump && !_pump()) || g_stopRequested.load()) {
            director.end();
            break;
        }
        double dt = _options.fixedDt;
        if (dt <= 0.0) {
            const auto now = Clock::now();
            // The first frame has no predecessor to measure from, so it gets the nominal period:
            // 1/60 s at 60 fps, or 0 when pacing is off.
            dt = _framesRun == 0 ? pacing : std::chrono::duration<double>(now - last).count();
            last = now;
        }
        director.mainLoop(dt);
        ++_framesRun;
        elapsed += dt;
        if (_frameHook) {
            guardedCall("Application frame hook", _frameHook, _framesRun, elapsed);
        }
        // Sleeps until one period after this frame's start. If the frame took longer, that moment
        // has passed and the next one starts at once. Runs with a fixed frame time do not sleep.
        if (_options.fixedDt <= 0.0 && pacing > 0.0) {
            const auto frameEnd =
                last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(pacing));
            std::this_thread::sleep_until(frameEnd);
        }
    }
    // The director only borrows the backend, so it lets go of it before it is torn down; the
    // application keeps ownership.
    director.setRenderBackend(nullptr);
    Director::resetInstance();
    return 0;
}

} // namespace engine
