#pragma once

#include "engine/core/RenderBackend.h"
#include "engine/render/DesignResolution.h"
#include "engine/render/DrawSurface.h"
#include "engine/render/SdlCanvas.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Camera;

// Draws scenes with SDL's renderer: one pass per camera (by depth; the scene's implicit
// default camera has depth 0 and shows the design area from the origin), nodes in global
// draw order, design units mapped to the window by the design-resolution fit.
class SdlRenderBackend : public RenderBackend, public DrawSurface {
public:
    // A window (accelerated when available, else software).
    static std::unique_ptr<SdlRenderBackend> createWindow(const std::string& title, int width, int height,
                                                          bool preferAccelerated = true);
    // An offscreen software canvas: screenshots, pixel tests, benchmarks.
    static std::unique_ptr<SdlRenderBackend> createOffscreen(int width, int height);

    explicit SdlRenderBackend(std::unique_ptr<SdlCanvas> canvas);

    SdlCanvas& canvas() { return *_canvas; }
    int canvasWidth() const { return _canvas->width(); }
    int canvasHeight() const { return _canvas->height(); }
    const DesignFit& fit() const { return _fit; }
    Size visibleSize() const { return Size{_fit.visibleWidth, _fit.visibleHeight}; }
    void setClearColor(const Color4B& color) { _clear = color; }
    // Window pixels (y down) to design units (y up) and back, for the default camera.
    Vec2 screenToDesign(float x, float y) const;
    Vec2 designToScreen(const Vec2& p) const;

    // RenderBackend
    void renderScene(Scene& scene) override;
    void beginFrame() override;
    void endFrame() override;

    // DrawSurface
    void drawTexture(const Texture& texture, const AffineTransform& world, const Quad& quad, const Color4B& tint,
                     unsigned flags) override;
    void drawFan(const Texture& texture, const AffineTransform& world, const Vertex* vertices, int count,
                 const Color4B& tint, unsigned flags) override;
    void fillRect(const AffineTransform& world, const Rect& rect, const Color4B& color) override;
    void pushClipRect(const AffineTransform& world, const Rect& rect) override;
    void popClipRect() override;
    void beginMaskContent() override;
    void beginMaskStencil() override;
    void endMask(float alphaThreshold, bool inverted) override;

    [[nodiscard]] bool savePng(const std::string& path) { return _canvas->savePng(path); }

private:
    void mapPoint(const AffineTransform& world, float x, float y, float& sx, float& sy) const;

    std::unique_ptr<SdlCanvas> _canvas;
    DesignFit _fit;
    Color4B _clear{0x1e, 0x2a, 0x3a, 255};
    Vec2 _viewOrigin; // of the camera whose pass is drawn
};

} // namespace engine
