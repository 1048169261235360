/*
 * Renders textured quads, fans, fills, clips and masked layers through one SDL renderer. A frame
 * runs from beginFrame(), which resets the clip and layer stacks, through the draw calls to
 * endFrame(), which writes pending captures, presents a window and now and then drops idle
 * uploads. Pictures reach SDL through upload(), which keeps one SDL texture per Texture id and
 * renews it when the version changes. Clips and layers are stacks: layers redirect drawing into
 * pooled target textures, and compositeMasked() takes two of them off and draws the result on the
 * target below.
 */
#include "engine/render/SdlCanvas.h"

#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool ensureVideo()
{
    // Video may already be running, started by another canvas or by the program, and is then
    // shared.
    if ((SDL_WasInit(SDL_INIT_VIDEO) & SDL_INIT_VIDEO) != 0) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logError("SdlCanvas: SDL video init failed: %s", SDL_GetError());
        return false;
    }
    return true;
}

} // namespace

std::unique_ptr<SdlCanvas> SdlCanvas::createWindow(const std::string& title, int width, int height,
                                                   bool preferAccelerated)
{
    if (!ensureVideo()) {
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it. From here each early return lets
    // the destructor free whatever was made so far.
    std::unique_ptr<SdlCanvas> canvas(new SdlCanvas());
    canvas->_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                       SDL_WINDOW_RESIZABLE);
    if (canvas->_window == nullptr) {
        logError("SdlCanvas:createWindow cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    if (preferAccelerated) {
        // The target-texture flag is asked for because layers are drawn into textures.
        canvas->_renderer =
            SDL_CreateRenderer(canvas->_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    }
    // Reached with a null renderer both when acceleration is not wanted and when it failed, so
    // software serves as the fallback for the two cases.
    if (canvas->_renderer == nullptr) {
        canvas->_renderer = SDL_CreateRenderer(canvas->_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        canvas->_software = true;
    }
    if (canvas->_renderer == nullptr) {
        logError("SdlCanvas:createWindow no renderer: %s", SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(canvas->_renderer, SDL_BLENDMODE_BLEND);
    // Takes the size from the renderer's real output, which may differ from the size asked for.
    canvas->refreshSize();
    return canvas;
}

std::unique_ptr<SdlCanvas> SdlCanvas::createOffscreen(int width, int height)
{
    std::unique_ptr<SdlCanvas> canvas(new SdlCanvas());
    canvas->_offscreen = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (canvas->_offscreen == nullptr) {
        logError("SdlCanvas:createOffscreen cannot make a surface: %s", SDL_GetError());
        return nullptr;
    }
    // The renderer draws straight into _offscreen, so the surface has to outlive it.
    canvas->_renderer = SDL_CreateSoftwareRenderer(canvas->_offscreen);
    if (canvas->_renderer == nullptr) {
        logError("SdlCanvas:createOffscreen no software renderer: %s", SDL_GetError());
        return nullptr;
    }
    canvas->_software = true;
    SDL_SetRenderDrawBlendMode(canvas->_renderer, SDL_BLENDMODE_BLEND);
    canvas->_width = width;
    canvas->_height = height;
    return canvas;
}

SdlCanvas::~SdlCanvas()
{
    // SDL frees a renderer's remaining textures along with it, so the textures must go first, then
    // the renderer, and last the window or surface it draws on.
    for (auto& [id, up] : _uploads) {
        SDL_DestroyTexture(up.texture);
    }
    for (SDL_Texture* t : _layerPool) {
        SDL_DestroyTexture(t);
    }
    if (_maskResult != nullptr) {
        SDL_DestroyTexture(_maskResult);
    }
    if (_renderer != nullptr) {
        SDL_DestroyRenderer(_renderer);
    }
    if (_window != nullptr) {
        SDL_DestroyWindow(_window);
    }
    if (_offscreen != nullptr) {
        SDL_FreeSurface(_offscreen);
    }
}

void SdlCanvas::refreshSize()
{
    if (_renderer != nullptr && _window != nullptr) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(_renderer, &w, &h);
        // Layers and the mask texture have the size of the output. On a change they are dropped
        // here and made again at the new size on next use. An offscreen canvas has no window and
        // keeps its size.
        if (w != _width || h != _height) {
            for (SDL_Texture* t : _layerPool) {
                SDL_DestroyTexture(t);
            }
            _layerPool.clear();
            if (_maskResult != nullptr) {
                SDL_DestroyTexture(_maskResult);
                _maskResult = nullptr;
            }
        }
        _width = w;
        _height = h;
    }
}

void SdlCanvas::beginFrame(Tint clear)
{
    ++_frame;
    _drawCalls = 0;
    // A push left without its pop in the last frame does not carry over into this one.
    _clips.clear();
    _layerDepth = 0;
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(_renderer);
}

void SdlCanvas::endFrame()
{
    // Captures come before the present, since the back buffer's contents are undefined after it.
    for (const std::string& path : _captures) {
        if (!savePng(path)) {
            ++_failedCaptures;
        }
    }
    _captures.clear();
    if (_window != nullptr) {
        SDL_RenderPresent(_renderer);
    }
    // Together with the limit of 240 frames in collectGarbage() this drops a texture 241 to 360
    // frames after its last use. One last drawn in frame 120 has an age of exactly 240 at frame
    // 360 and stays, then goes at 480.
    if (_frame % 120 == 0) {
        collectGarbage();
    }
}

SDL_Texture* SdlCanvas::upload(const Texture& texture)
{
    Uploaded& up = _uploads[texture.id()];
    // A new version means the pixels changed, so the old copy is thrown away and made again below.
    if (up.texture != nullptr && up.version != texture.version()) {
        SDL_DestroyTexture(up.texture);
        up.texture = nullptr;
    }
    if (up.texture == nullptr) {
        // A picture with its size only (decoded headless) has nothing to show.
        if (texture.pixels() == nullptr) {
            return nullptr;
        }
        // The surface only borrows the pixels and SDL reads them while copying into the texture,
        // so the const_cast leads to no write and the Texture keeps ownership.
        SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(texture.pixels()),
                                                               texture.width(), texture.height(), 32, texture.pitch(),
                                                               SDL_PIXELFORMAT_RGBA32);
        if (view != nullptr) {
            up.texture = SDL_CreateTextureFromSurface(_renderer, view);
            SDL_FreeSurface(view);
        }
        // If the creation failed, the texture stays null and the next draw tries again, whatever
        // the version.
        up.version = texture.version();
        if (up.texture != nullptr) {
            SDL_SetTextureBlendMode(up.texture, SDL_BLENDMODE_BLEND);
        }
    }
    // Marks the picture as used in this frame, which is what keeps collectGarbage() from dropping
    // it.
    up.lastFrame = _frame;
    return up.texture;
}

void SdlCanvas::collectGarbage()
{
    for (auto it = _uploads.begin(); it != _uploads.end();) {
        // Judged by age alone, without touching the Texture, which may no longer exist. A picture
        // drawn again later is simply uploaded anew.
        if (_frame - it->second.lastFrame > 240) {
            SDL_DestroyTexture(it->second.texture);
            it = _uploads.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlCanvas::drawQuad(const Texture& texture, const Vertex c[4], Tint tint, bool additive)
{
    SDL_Texture* t = upload(texture);
    // The upload comes before the alpha test, so a fully faded sprite still counts as used and
    // keeps its SDL texture.
    if (t == nullptr || tint.a == 0) {
        return;
    }
    ++_drawCalls;
    // Blend mode and colour mods stick to the SDL texture, which every draw of the same picture
    // shares, so each draw sets them again.
    SDL_SetTextureBlendMode(t, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    // The common case, an upright unmirrored quad, goes through the fast copy path.
    const bool upright = c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[3].x && c[1].x == c[2].x &&
        c[1].x > c[0].x && c[3].y < c[0].y && c[0].u < c[1].u && c[3].v < c[0].v;
    // The test also asks that u grows to the right and v downwards, so mirrored pictures take the
    // geometry path.
    if (upright) {
        SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(t, tint.a);
        const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
        // Corner 3 is top-left, the origin of both rectangles. Texture coordinates turn back into
        // whole pixels by rounding, as float error could otherwise cut one off: u from 0.25 to 0.5
        // on a picture 128 wide gives x = 32 and a width of 32.
        SDL_Rect src{static_cast<int>(std::lround(c[3].u * tw)), static_cast<int>(std::lround(c[3].v * th)),
                     static_cast<int>(std::lround((c[1].u - c[0].u) * tw)),
                     static_cast<int>(std::lround((c[0].v - c[3].v) * th))};
        SDL_FRect dst{c[3].x, c[3].y, c[1].x - c[0].x, c[0].y - c[3].y};
        SDL_RenderCopyF(_renderer, t, &src, &dst);
        return;
    }
    // On this path the tint travels in the vertex colours, so mods left by an earlier fast copy
    // are put back to neutral.
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    const SDL_Color color{tint.r, tint.g, tint.b, tint.a};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = SDL_FPoint{c[i].x, c[i].y};
        v[i].color = color;
        v[i].tex_coord = SDL_FPoint{c[i].u, c[i].v};
    }
    // A quarter-turned quad is still an axis-aligned rectangle on screen, and the software
    // renderer blits such two-triangle rectangles without turning the picture. Four triangles
    // round the centre keep it off that path.
    const bool quarterTurn = c[0].x == c[1].x && c[2].x == c[3].x && c[0].y == c[3].y && c[1].y == c[2].y;
    if (quarterTurn) {
        // The fifth entry copies corner 0 for its colour; its position and texture coordinates are
        // then replaced by the midpoint of the diagonal.
        SDL_Vertex fan[5] = {v[0], v[1], v[2], v[3], v[0]};
        fan[4].position = SDL_FPoint{(c[0].x + c[2].x) * 0.5F, (c[0].y + c[2].y) * 0.5F};
        fan[4].tex_coord = SDL_FPoint{(c[0].u + c[2].u) * 0.5F, (c[0].v + c[2].v) * 0.5F};
        static const int fanIndices[12] = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
        SDL_RenderGeometry(_renderer, t, fan, 5, fanIndices, 12);
        return;
    }
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_renderer, t, v, 4, indices, 6);
}

void SdlCanvas::drawFan(const Texture& texture, const Vertex* corners, int count, Tint tint)
{
    SDL_Texture* t = upload(texture);
    if (t == nullptr || count < 3 || tint.a == 0) {
        return;
    }
    ++_drawCalls;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    std::vector<SDL_Vertex> v(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        v[i].position = SDL_FPoint{corners[i].x, corners[i].y};
        v[i].color = SDL_Color{tint.r, tint.g, tint.b, tint.a};
        v[i].tex_coord = SDL_FPoint{corners[i].u, corners[i].v};
    }
    std::vector<int> indices;
    // A fan of n corners gives n - 2 triangles; five corners give (0,1,2), (0,2,3) and (0,3,4).
    // Each one starts at corner 0, so a convex outline is filled exactly.
    for (int i = 1; i + 1 < count; ++i) {
        indices.insert(indices.end(), {0, i, i + 1});
    }
    SDL_RenderGeometry(_renderer, t, v.data(), count, indices.data(), static_cast<int>(indices.size()));
}

void SdlCanvas::fillQuad(const float xy[8], Tint color)
{
    if (color.a == 0) {
        return;
    }
    ++_drawCalls;
    // Corners come in the same order as for drawQuad(). Mirrored boxes pass as well, because min
    // and max sort the edges below; a turned box goes through geometry.
    const bool upright = xy[1] == xy[3] && xy[5] == xy[7] && xy[0] == xy[6] && xy[2] == xy[4];
    if (upright) {
        SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
        const float x0 = std::min(xy[0], xy[2]), x1 = std::max(xy[0], xy[2]);
        const float y0 = std::min(xy[1], xy[5]), y1 = std::max(xy[1], xy[5]);
        SDL_FRect r{x0, y0, x1 - x0, y1 - y0};
        // Blends through the renderer's draw blend mode, which is set at creation and which
        // pushLayer() puts back after its clear.
        SDL_RenderFillRectF(_renderer, &r);
        return;
    }
    const SDL_Color c{color.r, color.g, color.b, color.a};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = SDL_FPoint{xy[i * 2], xy[i * 2 + 1]};
        v[i].color = c;
        v[i].tex_coord = SDL_FPoint{0, 0};
    }
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_renderer, nullptr, v, 4, indices, 6);
}

void SdlCanvas::applyClip()
{
    if (_clips.empty()) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    // The top entry already holds the intersection with all its parents, so it alone is enough.
    const ClipRect& c = _clips.back();
    SDL_Rect r{c.x, c.y, std::max(c.w, 0), std::max(c.h, 0)};
    if (r.w == 0 || r.h == 0) {
        // SDL treats an empty clip as "no clip": use an off-screen pixel instead.
        r = SDL_Rect{-2, -2, 1, 1};
    }
    SDL_RenderSetClipRect(_renderer, &r);
}

void SdlCanvas::pushClip(int x, int y, int w, int h)
{
    ClipRect r{x, y, w, h};
    if (!_clips.empty()) {
        const ClipRect& p = _clips.back();
        // With a parent at x = 10, w = 100 and a child at x = 50, w = 100, the result runs from 50
        // to 110, so w = 60. Rectangles that do not meet give a size of 0, which applyClip() turns
        // into a clip that hides everything.
        const int x0 = std::max(p.x, x), y0 = std::max(p.y, y);
        const int x1 = std::min(p.x + p.w, x + w), y1 = std::min(p.y + p.h, y + h);
        r = ClipRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    _clips.push_back(r);
    applyClip();
}

void SdlCanvas::popClip()
{
    if (!_clips.empty()) {
        _clips.pop_back();
    }
    // Puts the parent's clip back, or none when the stack is empty; a pop too many changes nothing
    // else.
    applyClip();
}

SDL_Texture* SdlCanvas::layerTexture(std::size_t index)
{
    // The pool grows to the deepest nesting seen and is reused between frames, so a layer can hold
    // old pixels until pushLayer() clears it.
    while (_layerPool.size() <= index) {
        SDL_Texture* t =
            SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, _width, _height);
        if (t == nullptr) {
            logError("SdlCanvas: cannot make a layer: %s", SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        _layerPool.push_back(t);
    }
    return _layerPool[index];
}

void SdlCanvas::pushLayer()
{
    SDL_Texture* layer = layerTexture(_layerDepth);
    // Counted even when the layer could not be made, so that compositeMasked() still takes off the
    // right pair. Drawing then goes on into the previous target.
    ++_layerDepth;
    if (layer == nullptr) {
        return;
    }
    SDL_SetRenderTarget(_renderer, layer);
    applyClip();
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    // With blending off, transparent black replaces the old pixels instead of being mixed over
    // them.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_RenderClear(_renderer);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    // The clip in force outside also limits what is drawn into the layer.
    applyClip();
}

void SdlCanvas::compositeMasked(float alphaThreshold, bool inverted)
{
    // A composite needs both a content and a stencil layer; with fewer, the stack is emptied and
    // drawing returns to the output.
    if (_layerDepth < 2) {
        _layerDepth = 0;
        SDL_SetRenderTarget(_renderer, nullptr);
        return;
    }
    // The stencil was pushed last and so lies on top. With an outer content layer open the depth
    // is 3: stencil is layer 2, content is layer 1, and the result lands in layer 0.
    SDL_Texture* stencil = layerTexture(_layerDepth - 1);
    SDL_Texture* content = layerTexture(_layerDepth - 2);
    _layerDepth -= 2;
    SDL_Texture* target = _layerDepth == 0 ? nullptr : layerTexture(_layerDepth - 1);
    if (stencil == nullptr || content == nullptr) {
        SDL_SetRenderTarget(_renderer, target);
        return;
    }
    // The mask is applied on the CPU: two reads, one combine, one upload.
    const int pitch = _width * 4;
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(pitch) * _height);
    std::vector<std::uint8_t> pixels(mask.size());
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderTarget(_renderer, stencil);
    // RGBA32 means bytes in the order R, G, B, A on any machine, so alpha is at offset 3 of each
    // pixel. Reading back makes the renderer finish its queued drawing, so each mask costs time in
    // proportion to the output size.
    SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, mask.data(), pitch);
    SDL_SetRenderTarget(_renderer, content);
    SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), pitch);
    // Truncated to a byte: 0.5 gives 127, so alpha 128 is inside and 127 is not. A threshold of 0
    // lets in any alpha from 1 up. 255 needs its own case below, as no byte is greater than it.
    const auto threshold = static_cast<int>(std::clamp(alphaThreshold, 0.0f, 1.0f) * 255.0f);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        // A threshold of 1 means "any drawn pixel", as with a plain stencil.
        const bool inside = threshold >= 255 ? mask[i + 3] > 0 : mask[i + 3] > threshold;
        // Equal flags mean the pixel is on the hidden side: outside in normal use, inside when
        // inverted.
        if (inside == inverted) {
            pixels[i] = pixels[i + 1] = pixels[i + 2] = pixels[i + 3] = 0;
        }
    }
    // One texture serves all composites, since each overwrites it in full before drawing it.
    if (_maskResult == nullptr) {
        _maskResult =
            SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, _width, _height);
        SDL_SetTextureBlendMode(_maskResult, SDL_BLENDMODE_BLEND);
    }
    SDL_SetRenderTarget(_renderer, target);
    // The clip was switched off for reading and is needed again before the result is drawn.
    applyClip();
    if (_maskResult != nullptr) {
        SDL_UpdateTexture(_maskResult, nullptr, pixels.data(), pitch);
        SDL_RenderCopy(_renderer, _maskResult, nullptr, nullptr);
        ++_drawCalls;
    }
}

SDL_Surface* SdlCanvas::readPixels()
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) {
        return nullptr;
    }
    // Reads the output itself, not a layer, and leaves the target and clip that way, so it belongs
    // after the frame's drawing.
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_RenderSetClipRect(_renderer, nullptr);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
        logError("SdlCanvas:readPixels failed: %s", SDL_GetError());
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

bool SdlCanvas::savePng(const std::string& path)
{
    SDL_Surface* s = readPixels();
    if (s == nullptr) {
        return false;
    }
    // The surface is freed below whether or not the write succeeded.
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) {
        logError("SdlCanvas:savePng cannot write %s: %s", path.c_str(), IMG_GetError());
    }
    SDL_FreeSurface(s);
    return ok;
}

} // namespace engine
