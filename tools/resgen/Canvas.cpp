/*
 * Draws anti-aliased shapes and text into a 32-bit RGBA surface in memory and saves it as PNG.
 * Each shape turns its geometry into a coverage value per pixel and passes it to one blending
 * routine, which clips to the canvas and mixes the colour over what is already there, so later
 * calls paint over earlier ones. Text goes the same way, with the alpha of the rendered glyphs as
 * coverage. Opened fonts are cached by size and shared by all canvases, so the font file should be
 * chosen before the first text is measured or drawn.
 */
#include "Canvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace resgen {

namespace {

std::string gFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
std::map<int, TTF_Font*> gFonts;

// Opens each size once. A failed open is cached as null as well, so its message appears once and
// later calls for that size quietly return null; a failed TTF_Init is not cached and is tried
// again on the next call.
TTF_Font* fontOfSize(int size)
{
    auto it = gFonts.find(size);
    if (it != gFonts.end()) {
        return it->second;
    }
    if (!TTF_WasInit() && TTF_Init() != 0) {
        std::fprintf(stderr, "resgen: TTF_Init failed: %s\n", TTF_GetError());
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(gFontFile.c_str(), size);
    if (font == nullptr) {
        std::fprintf(stderr, "resgen: cannot open font %s: %s\n", gFontFile.c_str(), TTF_GetError());
    }
    gFonts[size] = font;
    return font;
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Signed distance from (px, py) to a rounded box centred at (cx, cy) with half extents (hx, hy).
float roundedBoxDistance(float px, float py, float cx, float cy, float hx, float hy, float r)
{
    // qx and qy measure how far the point lies beyond the box shrunk by r on each side; negative
    // values mean it is within that inner box on that axis.
    const float qx = std::fabs(px - cx) - (hx - r);
    const float qy = std::fabs(py - cy) - (hy - r);
    const float ox = std::max(qx, 0.0f);
    const float oy = std::max(qy, 0.0f);
    // Negative inside, zero on the edge, positive outside. For centre (10, 10), half extents 10
    // and r 4, the point (0.5, 0.5) gives q = (3.5, 3.5), length 4.95 and distance 0.95, cut off
    // by the rounding; (0.5, 10.5) gives -0.5, inside.
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

} // namespace

Rgba parseColor(const std::string& text)
{
    unsigned r = 0, g = 0, b = 0, a = 255;
    // The length is tested first because the three-field pattern would also match the start of a
    // nine-character colour and lose its alpha.
    if (text.size() == 7 && std::sscanf(text.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3) {
        return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b), 255};
    }
    if (text.size() == 9 && std::sscanf(text.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) == 4) {
        return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
                static_cast<std::uint8_t>(a)};
    }
    return {255, 0, 255, 255};
}

Rgba shade(Rgba c, float amount)
{
    // Moves a channel toward 255 or toward 0 by the given share: 100 becomes 177 at 0.5 (177.5
    // truncated) and 50 at -0.5. Alpha is left as it was.
    auto mix = [amount](std::uint8_t v) {
        const float f = amount >= 0 ? v + (255 - v) * amount : v * (1.0f + amount);
        return static_cast<std::uint8_t>(std::clamp(f, 0.0f, 255.0f));
    };
    return {mix(c.r), mix(c.g), mix(c.b), c.a};
}

Rgba withAlpha(Rgba c, std::uint8_t a)
{
    c.a = a;
    return c;
}

// The surface is created from the clamped members, not the parameters, so _width and _height must
// stay declared before _surface. A size of 0 or less becomes 1.
Canvas::Canvas(int width, int height)
    : _width(std::max(width, 1)), _height(std::max(height, 1)),
      _surface(SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_RGBA32))
{
    SDL_FillRect(_surface, nullptr, 0);
}

Canvas::~Canvas() { SDL_FreeSurface(_surface); }

void Canvas::setFontFile(const std::string& path) { gFontFile = path; }

// Fonts must be closed before TTF_Quit. Emptying the cache also lets a later call initialise the
// library again, use a newly set font file and retry sizes that failed.
void Canvas::closeFonts()
{
    for (auto& [size, font] : gFonts) {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
    gFonts.clear();
    if (TTF_WasInit()) {
        TTF_Quit();
    }
}

// Source-over blending on colours not premultiplied by alpha. White at coverage 0.5 over an empty
// pixel gives oa = 0.5; dividing by it keeps the colour at 255 and stores alpha 128, so soft edges
// do not turn dark. Coverage may exceed 1 or be negative, as it is clamped or rejected here.
void Canvas::blendPixel(int x, int y, Rgba c, float coverage)
{
    if (x < 0 || y < 0 || x >= _width || y >= _height || coverage <= 0.0f) {
        return;
    }
    auto* p = static_cast<std::uint8_t*>(_surface->pixels) + y * _surface->pitch + x * 4;
    const float sa = c.a / 255.0f * clamp01(coverage);
    const float da = p[3] / 255.0f;
    const float oa = sa + da * (1.0f - sa);
    // Two fully transparent layers leave nothing to mix, and the division below would be by zero.
    if (oa <= 0.0f) {
        return;
    }
    const std::uint8_t src[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i) {
        const float v = (src[i] * sa + p[i] * da * (1.0f - sa)) / oa;
        p[i] = static_cast<std::uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
    }
    p[3] = static_cast<std::uint8_t>(std::clamp(oa * 255.0f + 0.5f, 0.0f, 255.0f));
}

// Calls the functor with pixel centres, so column 3 is sampled at x = 3.5. The upper bounds are
// exclusive, and the rectangle is clipped first, which lets callers pass bounds outside the
// canvas.
template <typename Coverage>
void Canvas::fill(int x0, int y0, int x1, int y1, Rgba color, Coverage coverage)
{
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, _width);
    y1 = std::min(y1, _height);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            blendPixel(x, y, color, coverage(x + 0.5f, y + 0.5f));
        }
    }
}

void Canvas::roundedBox(float x, float y, float w, float h, float radius, Rgba top, Rgba bottom)
{
    // A radius above half the shorter side would make the inner box negative, so it is capped
    // there.
    const float r = std::min({radius, w / 2, h / 2});
    const float cx = x + w / 2, cy = y + h / 2;
    for (int py = std::max(0, static_cast<int>(y)); py < std::min(_height, static_cast<int>(std::ceil(y + h))); ++py) {
        // The gradient is sampled at row centres: a box 4 high at y = 0 uses t = 0.125, 0.375,
        // 0.625 and 0.875. A box at most 1 high takes the top colour.
        const float t = h > 1 ? clamp01((py + 0.5f - y) / h) : 0.0f;
        const Rgba c{static_cast<std::uint8_t>(top.r + (bottom.r - top.r) * t),
                     static_cast<std::uint8_t>(top.g + (bottom.g - top.g) * t),
                     static_cast<std::uint8_t>(top.b + (bottom.b - top.b) * t),
                     static_cast<std::uint8_t>(top.a + (bottom.a - top.a) * t)};
        for (int px = std::max(0, static_cast<int>(x)); px < std::min(_width, static_cast<int>(std::ceil(x + w))); ++px) {
            const float d = roundedBoxDistance(px + 0.5f, py + 0.5f, cx, cy, w / 2, h / 2, r);
            // Coverage is 0.5 where the edge passes through the pixel's centre and reaches 1 half
            // a pixel further in.
            blendPixel(px, py, c, 0.5f - d);
        }
    }
}

void Canvas::roundedBorder(float x, float y, float w, float h, float radius, float thickness, Rgba color)
{
    const float r = std::min({radius, w / 2, h / 2});
    const float cx = x + w / 2, cy = y + h / 2;
    fill(static_cast<int>(x), static_cast<int>(y), static_cast<int>(std::ceil(x + w)),
         static_cast<int>(std::ceil(y + h)), color, [&](float px, float py) {
             const float d = roundedBoxDistance(px, py, cx, cy, w / 2, h / 2, r);
             // The smaller of the outer and the inner ramp wins. With thickness 3, d = -1.5 gives
             // 2 (full), d = -3 gives 0.5 and d = -4 gives -0.5 (nothing).
             return std::min(0.5f - d, d + thickness + 0.5f);
         });
}

void Canvas::ellipse(float cx, float cy, float rx, float ry, Rgba color)
{
    fill(static_cast<int>(cx - rx - 1), static_cast<int>(cy - ry - 1), static_cast<int>(cx + rx + 2),
         static_cast<int>(cy + ry + 2), color, [&](float px, float py) {
             const float nx = (px - cx) / rx, ny = (py - cy) / ry;
             // Scaling by the shorter radius is exact for a circle and approximate otherwise: with
             // radii 20 and 5, a point one pixel beyond the long end reads as 0.25, so the edge is
             // softer there.
             const float d = (std::sqrt(nx * nx + ny * ny) - 1.0f) * std::min(rx, ry);
             return 0.5f - d;
         });
}

void Canvas::ellipseOutline(float cx, float cy, float rx, float ry, float thickness, Rgba color)
{
    fill(static_cast<int>(cx - rx - 1), static_cast<int>(cy - ry - 1), static_cast<int>(cx + rx + 2),
         static_cast<int>(cy + ry + 2), color, [&](float px, float py) {
             const float nx = (px - cx) / rx, ny = (py - cy) / ry;
             const float d = (std::sqrt(nx * nx + ny * ny) - 1.0f) * std::min(rx, ry);
             return std::min(0.5f - d, d + thickness + 0.5f);
         });
}

void Canvas::polygon(const std::vector<Point>& points, Rgba color)
{
    if (points.size() < 3) {
        return;
    }
    float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (const Point& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Even-odd test: counts the edges crossed to the right of the point, so either winding works
    // and doubly covered areas become holes. The first condition also rules out horizontal edges,
    // for which the division would be by zero.
    auto inside = [&](float px, float py) {
        bool in = false;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Point& a = points[i];
            const Point& b = points[j];
            if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) {
                in = !in;
            }
        }
        return in;
    };
    // 4 x 4 supersampling is plenty for placeholder art.
    fill(static_cast<int>(minX) - 1, static_cast<int>(minY) - 1, static_cast<int>(maxX) + 2,
         static_cast<int>(maxY) + 2, color, [&](float px, float py) {
             int hits = 0;
             for (int sy = 0; sy < 4; ++sy) {
                 for (int sx = 0; sx < 4; ++sx) {
                     // Subtracting 0.5 goes from the pixel's centre to its corner; the samples
                     // then lie at 0.125, 0.375, 0.625 and 0.875 on each axis.
                     hits += inside(px - 0.5f + (sx + 0.5f) / 4, py - 0.5f + (sy + 0.5f) / 4) ? 1 : 0;
                 }
             }
             return hits / 16.0f;
         });
}

void Canvas::capsule(float x, float y, float w, float h, Rgba color)
{
    roundedBox(x, y, w, h, std::min(w, h) / 2, color, color);
}

// Gives 0 x 0 for empty text or a missing font. The outline is not included, so callers add it
// themselves.
void Canvas::measure(const std::string& utf8, int size, int& w, int& h)
{
    w = h = 0;
    TTF_Font* font = fontOfSize(size);
    if (font != nullptr && !utf8.empty()) {
        TTF_SizeUTF8(font, utf8.c_str(), &w, &h);
    }
}

void Canvas::text(const std::string& utf8, float cx, float cy, int size, Rgba color, int outline, Rgba outlineColor)
{
    TTF_Font* font = fontOfSize(size);
    if (font == nullptr || utf8.empty()) {
        return;
    }
    auto draw = [&](Rgba c, int outlineWidth) {
        TTF_SetFontOutline(font, outlineWidth);
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{c.r, c.g, c.b, c.a});
        // The font is shared through the cache, so its outline is reset at once; otherwise later
        // measurements and plain text would come out too large.
        TTF_SetFontOutline(font, 0);
        if (rendered == nullptr) {
            return;
        }
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
        if (rgba == nullptr) {
            return;
        }
        // Each pass is centred by its own size, which keeps the plain text in the middle of the
        // wider outlined one drawn beneath it.
        const int ox = static_cast<int>(std::lround(cx - rgba->w / 2.0f));
        const int oy = static_cast<int>(std::lround(cy - rgba->h / 2.0f));
        for (int y = 0; y < rgba->h; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x) {
                const std::uint8_t* p = row + x * 4;
                blendPixel(ox + x, oy + y, Rgba{p[0], p[1], p[2], 255}, p[3] / 255.0f * (c.a / 255.0f));
            }
        }
        SDL_FreeSurface(rgba);
    };
    if (outline > 0) {
        draw(outlineColor, outline);
    }
    draw(color, 0);
}

void Canvas::blit(const Canvas& source, int x, int y)
{
    SDL_Rect dst{x, y, source.width(), source.height()};
    // Without this mode SDL would blend by alpha; here transparent source pixels must replace what
    // lies below. The mode stays set on the source's surface.
    SDL_SetSurfaceBlendMode(source.surface(), SDL_BLENDMODE_NONE);
    SDL_BlitSurface(source.surface(), nullptr, _surface, &dst);
}

void Canvas::compose(const Canvas& source, int x, int y)
{
    for (int sy = 0; sy < source.height(); ++sy) {
        const auto* row = static_cast<const std::uint8_t*>(source.surface()->pixels) + sy * source.surface()->pitch;
        for (int sx = 0; sx < source.width(); ++sx) {
            const std::uint8_t* p = row + sx * 4;
            if (p[3] != 0) {
                blendPixel(x + sx, y + sy, {p[0], p[1], p[2], p[3]}, 1.0f);
            }
        }
    }
}

void Canvas::clipToEllipse(float cx, float cy, float rx, float ry)
{
    for (int y = 0; y < _height; ++y) {
        auto* row = static_cast<std::uint8_t*>(_surface->pixels) + y * _surface->pitch;
        for (int x = 0; x < _width; ++x) {
            const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            // About one pixel of soft edge.
            const float inside = clamp01((1.0f - std::sqrt(dx * dx + dy * dy)) * std::min(rx, ry) + 0.5f);
            // Scales alpha and leaves the colour bytes alone, so a second call with the same
            // ellipse thins the soft edge again.
            row[x * 4 + 3] = static_cast<std::uint8_t>(row[x * 4 + 3] * inside + 0.5f);
        }
    }
}

bool Canvas::savePng(const std::string& path) const
{
    if (IMG_SavePNG(_surface, path.c_str()) != 0) {
        std::fprintf(stderr, "resgen: cannot write %s: %s\n", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

} // namespace resgen
