/*
 * Gives render tests a software-drawn 1280 x 720 frame and a colour comparison with some
 * tolerance. A test calls render() and then samples points with at(), which reads the copy of the
 * canvas taken by the latest render(). Making a frame resets the shared resource provider, so
 * textures have to be registered after it.
 */
#pragma once

#include "engine/core/Scene.h"
#include "engine/render/ResourceProvider.h"
#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace render_test {

struct Pixel {
    int r = 0, g = 0, b = 0, a = 0;
};

// Draws a scene with the software renderer at the design size and reads pixels back by
// design coordinates (y up). With RENDER_SNAPSHOT_DIR set, every frame is also saved there.
class OffscreenFrame {
public:
    OffscreenFrame() : _backend(engine::SdlRenderBackend::createOffscreen(1280, 720))
    {
        engine::ResourceProvider::instance().reset();
        engine::ResourceProvider::instance().setSearchPaths({PROJECT_RES_DIR, GENERATED_RES_DIR});
        _backend->setClearColor(engine::Color4B{0, 0, 0, 255});
    }
    ~OffscreenFrame()
    {
        if (_surface != nullptr) {
            SDL_FreeSurface(_surface);
        }
    }

    engine::SdlRenderBackend& backend() { return *_backend; }

    // A frame is saved only if it has a name as well as a directory to go to.
    void render(engine::Scene& scene, const std::string& snapshotName = {})
    {
        _backend->renderScene(scene);
        if (_surface != nullptr) {
            SDL_FreeSurface(_surface);
        }
        _surface = _backend->canvas().readPixels();
        const char* dir = std::getenv("RENDER_SNAPSHOT_DIR");
        if (dir != nullptr && !snapshotName.empty()) {
            (void)_backend->savePng(std::string(dir) + "/" + snapshotName + ".png");
        }
    }

    // Needs an earlier render() and a point inside the frame. Surface rows run from the top, so y
    // is flipped: y 2 reads row 717.
    Pixel at(float x, float y) const
    {
        const int px = static_cast<int>(x);
        const int py = 719 - static_cast<int>(y);
        const auto* p = static_cast<const std::uint8_t*>(_surface->pixels) + py * _surface->pitch + px * 4;
        return Pixel{p[0], p[1], p[2], p[3]};
    }

private:
    std::unique_ptr<engine::SdlRenderBackend> _backend;
    SDL_Surface* _surface = nullptr;
};

// Alpha is not compared. The tolerance is inclusive: by default 220 accepts 212 to 228.
inline bool near(const Pixel& p, int r, int g, int b, int tolerance = 8)
{
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

} // namespace render_test
