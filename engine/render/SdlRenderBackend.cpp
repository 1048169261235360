/*
 * Turns a scene into canvas calls, one pass per camera. beginFrame refits the design area to the
 * current canvas size, renderScene collects and sorts the cameras, and each pass sets the view
 * origin before the nodes draw themselves through the DrawSurface methods. Those methods bring
 * design coordinates, y up, to canvas pixels, y down, through mapPoint, so the fit and the view
 * origin must be set before anything is drawn. Clips and mask layers are kept by the canvas, and
 * their begin and end calls have to pair up.
 */
#include "engine/render/SdlRenderBackend.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine {

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::createWindow(const std::string& title, int width, int height,
                                                                 bool preferAccelerated)
{
    auto canvas = SdlCanvas::createWindow(title, width, height, preferAccelerated);
    // No canvas gives no backend: the constructor uses the canvas at once and must not get a null
    // one.
    return canvas ? std::make_unique<SdlRenderBackend>(std::move(canvas)) : nullptr;
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::createOffscreen(int width, int height)
{
    auto canvas = SdlCanvas::createOffscreen(width, height);
    return canvas ? std::make_unique<SdlRenderBackend>(std::move(canvas)) : nullptr;
}

SdlRenderBackend::SdlRenderBackend(std::unique_ptr<SdlCanvas> canvas) : _canvas(std::move(canvas))
{
    // Fitted here as well as in beginFrame, so that visibleSize and the point conversions work
    // before the first frame.
    _fit = fitDesignResolution(_canvas->width(), _canvas->height());
}

// With a canvas 720 high and a scale of 2, y 0 at the top becomes 360 and y 720 becomes 0. The
// view origin is left out, so the result holds for a camera at the origin.
Vec2 SdlRenderBackend::screenToDesign(float x, float y) const
{
    return Vec2{x / _fit.scale, (static_cast<float>(_canvas->height()) - y) / _fit.scale};
}

Vec2 SdlRenderBackend::designToScreen(const Vec2& p) const
{
    return Vec2{p.x * _fit.scale, static_cast<float>(_canvas->height()) - p.y * _fit.scale};
}

void SdlRenderBackend::beginFrame()
{
    // The size is read again first, since the fit and every mapping of this frame depend on it.
    _canvas->refreshSize();
    _fit = fitDesignResolution(_canvas->width(), _canvas->height());
    _canvas->beginFrame(SdlCanvas::Tint{_clear.r, _clear.g, _clear.b, _clear.a});
}

void SdlRenderBackend::endFrame() { _canvas->endFrame(); }

void SdlRenderBackend::renderScene(Scene& scene)
{
    beginFrame();
    struct Pass {
        std::uint16_t flag;
        int depth;
        Vec2 origin;
    };
    std::vector<Pass> passes;
    bool defaultCameraPlaced = false;
    // Taken after beginFrame, so the cameras see the size of this frame and not of the previous
    // one.
    const Size visible = visibleSize();
    // Walks the tree depth first. An invisible node ends its branch, so a camera below it gives no
    // pass. It is a std::function because the lambda calls itself.
    std::function<void(Node&)> collect = [&](Node& node) {
        if (!node.isVisible()) {
            return;
        }
        if (auto* camera = dynamic_cast<Camera*>(&node)) {
            passes.push_back(Pass{camera->getCameraFlag(), camera->getDepth(), camera->viewOrigin(visible)});
            defaultCameraPlaced = defaultCameraPlaced || camera->getCameraFlag() == cameraMaskOf(CameraFlag::Default);
        }
        for (Node* child : node.getChildren()) {
            collect(*child);
        }
    };
    collect(scene);
    // Without a visible camera carrying exactly the default flag, a pass from the origin at depth
    // 0 is added, so ordinary nodes are still drawn.
    if (!defaultCameraPlaced) {
        passes.push_back(Pass{cameraMaskOf(CameraFlag::Default), 0, Vec2{}});
    }
    // Lower depths are drawn first and end up underneath: depths 1, -1 and the added 0 run as -1,
    // 0, 1. Being stable, the sort keeps tree order for equal depths, with the added pass after
    // other cameras of depth 0.
    std::stable_sort(passes.begin(), passes.end(), [](const Pass& a, const Pass& b) { return a.depth < b.depth; });
    for (const Pass& pass : passes) {
        _viewOrigin = pass.origin;
        drawPass(scene, pass.flag);
    }
    // Cleared so that drawing done outside renderScene is not shifted by the last camera.
    _viewOrigin = Vec2{};
    endFrame();
}

// With scale 2, canvas height 720 and view origin (100, 0), the world point (150, 100) becomes
// (100, 520).
void SdlRenderBackend::mapPoint(const AffineTransform& world, float x, float y, float& sx, float& sy) const
{
    const Vec2 p = world.apply(Vec2{x, y}) - _viewOrigin;
    sx = p.x * _fit.scale;
    sy = static_cast<float>(_canvas->height()) - p.y * _fit.scale;
}

void SdlRenderBackend::drawTexture(const Texture& texture, const AffineTransform& world, const Quad& quad,
                                   const Color4B& tint, unsigned flags)
{
    float u0 = quad.u0, u1 = quad.u1, v0 = quad.v0, v1 = quad.v1;
    // Flipping swaps texture coordinates and leaves the corners alone, so the picture mirrors in
    // place.
    if ((flags & FlipX) != 0) {
        std::swap(u0, u1);
    }
    if ((flags & FlipY) != 0) {
        std::swap(v0, v1);
    }
    SdlCanvas::Vertex c[4];
    mapPoint(world, quad.x0, quad.y0, c[0].x, c[0].y);
    mapPoint(world, quad.x1, quad.y0, c[1].x, c[1].y);
    mapPoint(world, quad.x1, quad.y1, c[2].x, c[2].y);
    mapPoint(world, quad.x0, quad.y1, c[3].x, c[3].y);
    // The quad's lower edge, y0, takes v1, because texture rows count downwards while design y
    // counts upwards.
    c[0].u = u0, c[0].v = v1;
    c[1].u = u1, c[1].v = v1;
    c[2].u = u1, c[2].v = v0;
    c[3].u = u0, c[3].v = v0;
    const Texture& source = (flags & Grey) != 0 ? texture.grey() : texture;
    _canvas->drawQuad(source, c, SdlCanvas::Tint{tint.r, tint.g, tint.b, tint.a}, (flags & Additive) != 0);
}

void SdlRenderBackend::drawFan(const Texture& texture, const AffineTransform& world, const Vertex* vertices, int count,
                               const Color4B& tint, unsigned flags)
{
    // Fewer than three points enclose no area.
    if (count < 3) {
        return;
    }
    std::vector<SdlCanvas::Vertex> screen(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        mapPoint(world, vertices[i].x, vertices[i].y, screen[i].x, screen[i].y);
        screen[i].u = vertices[i].u;
        screen[i].v = vertices[i].v;
    }
    const Texture& source = (flags & Grey) != 0 ? texture.grey() : texture;
    _canvas->drawFan(source, screen.data(), count, SdlCanvas::Tint{tint.r, tint.g, tint.b, tint.a});
}

void SdlRenderBackend::fillRect(const AffineTransform& world, const Rect& rect, const Color4B& color)
{
    float xy[8];
    const float x0 = rect.origin.x, y0 = rect.origin.y;
    const float x1 = x0 + rect.size.width, y1 = y0 + rect.size.height;
    // Each corner is mapped by itself, so a rotated or skewed rectangle keeps its shape.
    mapPoint(world, x0, y0, xy[0], xy[1]);
    mapPoint(world, x1, y0, xy[2], xy[3]);
    mapPoint(world, x1, y1, xy[4], xy[5]);
    mapPoint(world, x0, y1, xy[6], xy[7]);
    _canvas->fillQuad(xy, SdlCanvas::Tint{color.r, color.g, color.b, color.a});
}

void SdlRenderBackend::pushClipRect(const AffineTransform& world, const Rect& rect)
{
    // A clip is an upright pixel box, so a rotated rectangle clips to its bounds and not to its
    // own outline.
    const Rect bounds = world.applyToRect(rect);
    float sx0 = 0, sy0 = 0, sx1 = 0, sy1 = 0;
    // The bounds are in world space already, hence the identity. The upper edge gives the clip's
    // top: bounds from y 20 to 60 on a canvas 100 high at scale 1 give a top of 40 and a height of
    // 40.
    mapPoint(AffineTransform::identity(), bounds.origin.x, bounds.origin.y + bounds.size.height, sx0, sy0);
    mapPoint(AffineTransform::identity(), bounds.origin.x + bounds.size.width, bounds.origin.y, sx1, sy1);
    const int x = static_cast<int>(std::lround(sx0));
    const int y = static_cast<int>(std::lround(sy0));
    // Edges are rounded and the size is their difference, so clips that share an edge meet without
    // a gap or overlap.
    _canvas->pushClip(x, y, static_cast<int>(std::lround(sx1)) - x, static_cast<int>(std::lround(sy1)) - y);
}

void SdlRenderBackend::popClipRect() { _canvas->popClip(); }

// Content and stencil are drawn into a layer each, in that order; endMask then has the canvas
// combine them.
void SdlRenderBackend::beginMaskContent() { _canvas->pushLayer(); }

void SdlRenderBackend::beginMaskStencil() { _canvas->pushLayer(); }

void SdlRenderBackend::endMask(float alphaThreshold, bool inverted)
{
    _canvas->compositeMasked(alphaThreshold, inverted);
}

} // namespace engine
