#pragma once

#include <memory>
#include <string>

namespace engine {

class Application;
class SdlRenderBackend;
class SdlKeyboardInput;
class SdlTouchInput;

// Plugs drawing and input into the game loop: a window (accelerated renderer when
// available, else software) with mouse, finger and keyboard input, or an offscreen software canvas
// whose last frame can be written as a PNG. Headless runs without a screenshot need none.
class RenderHost {
public:
    struct Options {
        bool window = true; // false: offscreen canvas, no input
        int width = 1280; // window or canvas size in pixels
        int height = 720;
        std::string title = "game";
        bool preferAccelerated = true;
    };

    RenderHost();
    ~RenderHost();
    RenderHost(const RenderHost&) = delete;
    RenderHost& operator=(const RenderHost&) = delete;

    // Makes the backend, hands it to the application and sets the director's frame size and
    // resolution policy; false (logged) when SDL cannot give one.
    [[nodiscard]] bool install(Application& application, const Options& options);
    SdlRenderBackend* backend() const { return _backend; }
    // The last drawn frame as a PNG file.
    [[nodiscard]] bool saveScreenshot(const std::string& path) const;
    // The next drawn frame as a PNG file, in a window too; failures are logged and counted.
    void requestScreenshot(const std::string& path);
    int failedScreenshots() const;

private:
    bool pumpEvents();

    SdlRenderBackend* _backend = nullptr; // owned by the application
    std::unique_ptr<SdlTouchInput> _input;
    std::unique_ptr<SdlKeyboardInput> _keyboard;
    int _failedRequests = 0;
};

} // namespace engine
