#pragma once

#include "engine/core/AffineTransform.h"
#include "engine/core/Geometry.h"
#include "engine/render/Texture.h"

namespace engine {

// What nodes draw on, in world (design) units: a backend that can draw implements it, and a
// node's draw() casts the backend it is given to this interface (the null backend is none).
class DrawSurface {
public:
    // A rectangle of node space (y up) and the part of the texture it shows (u, v from the
    // picture's top-left, 0..1).
    struct Quad {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    };
    struct Vertex {
        float x = 0, y = 0; // node space
        float u = 0, v = 0;
    };
    enum Flags : unsigned { None = 0, Grey = 1, Additive = 2, FlipX = 4, FlipY = 8 };

    DrawSurface() = default;
    virtual ~DrawSurface();
    DrawSurface(const DrawSurface&) = delete;
    DrawSurface& operator=(const DrawSurface&) = delete;

    virtual void drawTexture(const Texture& texture, const AffineTransform& world, const Quad& quad,
                             const Color4B& tint, unsigned flags) = 0;
    // A triangle fan (radial progress): vertices[0] is the centre.
    virtual void drawFan(const Texture& texture, const AffineTransform& world, const Vertex* vertices, int count,
                         const Color4B& tint, unsigned flags) = 0;
    virtual void fillRect(const AffineTransform& world, const Rect& rect, const Color4B& color) = 0;

    // Rectangular clipping: the screen bounds of the mapped rect, nested by intersection.
    virtual void pushClipRect(const AffineTransform& world, const Rect& rect) = 0;
    virtual void popClipRect() = 0;
    // Stencil clipping: content is drawn between beginMaskContent and beginMaskStencil, the
    // stencil between beginMaskStencil and endMask.
    virtual void beginMaskContent() = 0;
    virtual void beginMaskStencil() = 0;
    virtual void endMask(float alphaThreshold, bool inverted) = 0;
};

} // namespace engine
