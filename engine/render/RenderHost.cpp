/*
 * Connects an SDL renderer to the application and keeps the design resolution in step with the
 * canvas size. Installing creates the backend, fits the design area, adds touch and keyboard input
 * for a window, and hands the backend over to the application. From then on the event pump passes
 * SDL events to both inputs and refits after a resize, while screenshots go through a borrowed
 * pointer to the backend.
 */
#include "engine/render/RenderHost.h"

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/input/SdlKeyboardInput.h"
#include "engine/input/SdlTouchInput.h"
#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>

namespace engine {

namespace {

// A 1024 x 768 canvas has ratio 1.333 and fixes the width; 1280 x 720 has 1.78 and fixes the
// height. A zero height skips the division and fixes the height.
void applyFit(const SdlRenderBackend& backend)
{
    Director& director = Director::getInstance();
    const auto w = static_cast<float>(backend.canvasWidth());
    const auto h = static_cast<float>(backend.canvasHeight());
    // Fit the height, unless the screen is no wider than 1.34 x its height.
    director.setDesignResolution(Size{kDesignWidth, kDesignHeight},
                                 h > 0 && w / h <= 1.34F ? ResolutionPolicy::FixedWidth
                                                         : ResolutionPolicy::FixedHeight);
    director.setFrameSize(Size{w, h});
}

} // namespace

RenderHost::RenderHost() = default;
RenderHost::~RenderHost() = default;

bool RenderHost::install(Application& application, const Options& options)
{
    std::unique_ptr<SdlRenderBackend> backend = options.window
        ? SdlRenderBackend::createWindow(options.title, options.width, options.height, options.preferAccelerated)
        : SdlRenderBackend::createOffscreen(options.width, options.height);
    if (!backend) {
        logError("RenderHost:install no renderer available");
        return false;
    }
    // The plain pointer is taken before ownership moves to the application below, and is usable
    // only while the application keeps that backend.
    _backend = backend.get();
    applyFit(*_backend);
    if (options.window) {
        SdlRenderBackend* raw = _backend;
        _input = std::make_unique<SdlTouchInput>([raw](float x, float y) { return raw->screenToDesign(x, y); });
        _keyboard = std::make_unique<SdlKeyboardInput>();
        SdlKeyboardInput::installPlatformHooks();
        // The pump captures this host, so the host must outlive the application's use of it.
        // Offscreen runs get neither a pump nor input.
        application.setEventPump([this] { return pumpEvents(); });
    }
    application.setRenderBackend(std::move(backend));
    return true;
}

bool RenderHost::pumpEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // Quitting returns at once, leaving later events in the queue; false tells the caller to
        // stop.
        if (event.type == SDL_QUIT) {
            return false;
        }
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
            _backend != nullptr) {
            // The canvas size is refreshed before the fit is worked out from it; the other order
            // would fit the old size.
            _backend->canvas().refreshSize();
            applyFit(*_backend);
        }
        if (_input && _backend != nullptr) {
            _input->handle(event, _backend->canvasWidth(), _backend->canvasHeight());
        }
        if (_keyboard) {
            _keyboard->handle(event);
        }
    }
    return true;
}

bool RenderHost::saveScreenshot(const std::string& path) const
{
    if (_backend == nullptr) {
        logError("RenderHost:saveScreenshot no renderer");
        return false;
    }
    return _backend->savePng(path);
}

// Only hands the path to the canvas for the end of the frame, so success is not known here;
// failures show up later in failedScreenshots.
void RenderHost::requestScreenshot(const std::string& path)
{
    if (_backend == nullptr) {
        logError("RenderHost:requestScreenshot no renderer for %s", path.c_str());
        ++_failedRequests;
        return;
    }
    _backend->canvas().captureAtEndOfFrame(path);
}

int RenderHost::failedScreenshots() const
{
    // Adds requests made without a renderer to the captures the canvas itself reports as failed.
    return _failedRequests + (_backend != nullptr ? _backend->canvas().failedCaptures() : 0);
}

} // namespace engine
