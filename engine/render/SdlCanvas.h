#pragma once

#include "engine/render/Texture.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

// Screen-space drawing on an SDL renderer (pixels, y down). Either a window (accelerated
// when available, else software) or an offscreen surface with the software renderer, which
// also works under SDL's dummy video driver and is what screenshots and pixel tests use.
class SdlCanvas {
public:
    struct Vertex {
        float x, y; // screen pixels
        float u, v; // texture coordinates 0..1
    };
    struct Tint {
        std::uint8_t r = 255, g = 255, b = 255, a = 255;
    };

    static std::unique_ptr<SdlCanvas> createWindow(const std::string& title, int width, int height,
                                                   bool preferAccelerated);
    static std::unique_ptr<SdlCanvas> createOffscreen(int width, int height);

    ~SdlCanvas();
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    int width() const { return _width; }
    int height() const { return _height; }
    bool isSoftware() const { return _software; }
    SDL_Renderer* renderer() const { return _renderer; }
    // Window size changed: the output follows it.
    void refreshSize();

    void beginFrame(Tint clear);
    void endFrame();

    // A quad given by its corners bottom-left, bottom-right, top-right, top-left.
    void drawQuad(const Texture& texture, const Vertex corners[4], Tint tint, bool additive = false);
    void fillQuad(const float xy[8], Tint color);
    // A triangle fan around corners[0].
    void drawFan(const Texture& texture, const Vertex* corners, int count, Tint tint);

    // Rectangular clip (screen pixels), nested by intersection.
    void pushClip(int x, int y, int w, int h);
    void popClip();

    // Offscreen layers for stencil clipping: everything between push and pop lands in a layer.
    void pushLayer();
    // Ends the two most recent layers (content, then stencil) and draws the content where the
    // stencil's alpha is above the threshold (or, inverted, where it is not).
    void compositeMasked(float alphaThreshold, bool inverted);

    // The current output as an RGBA surface (caller frees), and as a PNG file.
    SDL_Surface* readPixels();
    [[nodiscard]] bool savePng(const std::string& path);
    // Writes the frame being drawn as a PNG when it ends, before it is shown (a shown window
    // frame cannot be read back). Failures are logged and counted.
    void captureAtEndOfFrame(std::string path) { _captures.push_back(std::move(path)); }
    int failedCaptures() const { return _failedCaptures; }

    // Drops uploaded textures not drawn for a while (their Texture may be gone).
    void collectGarbage();
    std::size_t drawCalls() const { return _drawCalls; }

private:
    SdlCanvas() = default;
    SDL_Texture* upload(const Texture& texture);
    SDL_Texture* layerTexture(std::size_t index);
    void applyClip();

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Surface* _offscreen = nullptr;
    bool _software = false;
    int _width = 0;
    int _height = 0;
    std::uint64_t _frame = 0;
    std::vector<std::string> _captures;
    int _failedCaptures = 0;
    std::size_t _drawCalls = 0;

    struct Uploaded {
        SDL_Texture* texture = nullptr;
        unsigned version = 0;
        std::uint64_t lastFrame = 0;
    };
    std::map<std::uint64_t, Uploaded> _uploads;

    struct ClipRect {
        int x, y, w, h;
    };
    std::vector<ClipRect> _clips;
    std::vector<SDL_Texture*> _layerPool;
    std::size_t _layerDepth = 0;
    SDL_Texture* _maskResult = nullptr;
};

} // namespace engine
