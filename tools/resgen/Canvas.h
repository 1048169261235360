#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;

namespace resgen {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

// "#rrggbb" or "#rrggbbaa"; anything else gives opaque magenta so a bad manifest entry shows.
Rgba parseColor(const std::string& text);
Rgba shade(Rgba c, float amount); // amount > 0 lightens, < 0 darkens
Rgba withAlpha(Rgba c, std::uint8_t a);

struct Point {
    float x = 0, y = 0;
};

// An RGBA picture in memory with anti-aliased shape fills (coverage from signed distances).
// Coordinates are pixels from the top-left corner.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return _width; }
    int height() const { return _height; }
    SDL_Surface* surface() const { return _surface; }

    // Rounded box [x, x+w) x [y, y+h), vertical gradient from `top` to `bottom`.
    void roundedBox(float x, float y, float w, float h, float radius, Rgba top, Rgba bottom);
    // A ring of `thickness` px along the inside of the rounded box.
    void roundedBorder(float x, float y, float w, float h, float radius, float thickness, Rgba color);
    void ellipse(float cx, float cy, float rx, float ry, Rgba color);
    void ellipseOutline(float cx, float cy, float rx, float ry, float thickness, Rgba color);
    void polygon(const std::vector<Point>& points, Rgba color);
    void capsule(float x, float y, float w, float h, Rgba color);

    // Text centred on (cx, cy) with an optional dark outline; size in points.
    void text(const std::string& utf8, float cx, float cy, int size, Rgba color, int outline, Rgba outlineColor);
    // Width and height of a text at a size (for laying out font cells).
    static void measure(const std::string& utf8, int size, int& w, int& h);

    // Copies another canvas onto this one at (x, y), without blending.
    void blit(const Canvas& source, int x, int y);
    // Draws another canvas over this one at (x, y), blending by its alpha.
    void compose(const Canvas& source, int x, int y);
    // Clears everything outside the ellipse (soft at the edge), for pictures framed by a disc.
    void clipToEllipse(float cx, float cy, float rx, float ry);

    bool savePng(const std::string& path) const;

    static void setFontFile(const std::string& path);
    // Closes the fonts opened so far.
    static void closeFonts();

private:
    void blendPixel(int x, int y, Rgba c, float coverage);
    template <typename Coverage>
    void fill(int x0, int y0, int x1, int y1, Rgba color, Coverage coverage);

    int _width;
    int _height;
    SDL_Surface* _surface;
};

} // namespace resgen
