/*
 * Draws map art from JSON entries: a row of square tiles for a tileset, or a single decoration
 * picture. For a tileset, each tile is painted on a fresh canvas by a painter chosen by shape name
 * and then copied into the next column; a decoration is painted straight onto the given canvas. A
 * few base tones come from the entry, and lighter or darker shades of them give relief. Everything
 * is layered from back to front, so the order of the drawing calls decides what stays visible.
 */
#include "MapArt.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace resgen {
namespace {

using nlohmann::json;

// A missing key takes the fallback, while a malformed colour string comes back from parseColor as
// magenta.
Rgba tone(const json& e, const char* key, const char* fallback)
{
    return parseColor(e.value(key, std::string(fallback)));
}

// A fixed scatter of small marks, the same on every run.
float scatter(std::uint32_t& state)
{
    // The multiplication is meant to wrap modulo 2^32, which unsigned arithmetic guarantees. The
    // caller's state advances with every call, so adding or removing a call shifts all later
    // marks.
    state = state * 1664525u + 1013904223u;
    // The upper 24 bits fit a float exactly, so the result lies in [0, 1) and does not round up to
    // 1.
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
}

void floorTile(Canvas& c, Rgba base, int variant)
{
    const float s = static_cast<float>(c.width());
    c.roundedBox(0, 0, s, s, 0, shade(base, 0.04f), shade(base, -0.04f));
    // The seed depends on the variant alone (7, 138, 269 for 0, 1, 2), so the variants differ but
    // each looks the same on every run.
    std::uint32_t seed = 7u + static_cast<std::uint32_t>(variant) * 131u;
    const int marks = variant == 0 ? 5 : 9;
    for (int i = 0; i < marks; ++i) {
        // Centres stay 4 px from the edges and the radius stays below 3.5, so no mark is cut off
        // at a tile's border: on a 64 px tile, x lies between 4 and 60.
        const float x = 4 + scatter(seed) * (s - 8), y = 4 + scatter(seed) * (s - 8);
        const float r = 1.5f + scatter(seed) * 2.0f;
        c.ellipse(x, y, r, r * 0.7f, shade(base, variant == 1 ? -0.18f : 0.12f));
    }
    if (variant == 1) {
        // Cracked flagstone.
        c.polygon({{s * 0.2f, s * 0.3f}, {s * 0.55f, s * 0.46f}, {s * 0.56f, s * 0.5f}, {s * 0.2f, s * 0.33f}},
                  shade(base, -0.25f));
        c.polygon({{s * 0.55f, s * 0.46f}, {s * 0.8f, s * 0.78f}, {s * 0.77f, s * 0.8f}, {s * 0.53f, s * 0.5f}},
                  shade(base, -0.25f));
    } else if (variant == 2) {
        // A tuft of the floor's lighter tone.
        for (int k = 0; k < 4; ++k) {
            const float x = s * (0.35f + 0.1f * static_cast<float>(k));
            // The blades stand at 35, 45, 55 and 65 % of the width, and their tips lean 4 px left
            // and right in turn.
            c.polygon({{x - 2, s * 0.7f}, {x + 2, s * 0.7f}, {x + 4 * static_cast<float>(k % 2 ? 1 : -1), s * 0.42f}},
                      shade(base, 0.3f));
        }
    }
    c.roundedBorder(0, 0, s, s, 0, 1, shade(base, -0.1f));
}

void wallTop(Canvas& c, Rgba wall)
{
    const float s = static_cast<float>(c.width());
    const Rgba top = shade(wall, 0.12f);
    c.roundedBox(0, 0, s, s, 0, top, top);
    // Capstones in two rows.
    const Rgba joint = shade(wall, -0.3f);
    for (int row = 0; row < 2; ++row) {
        const float y = static_cast<float>(row) * s / 2;
        c.roundedBox(0, y, s, 2, 0, joint, joint);
        // The vertical joint sits at a third of the width in the first row and at two thirds in
        // the second, so the joints do not line up: about 21 and 43 on a 64 px tile.
        const float from = row == 0 ? s / 3 : s * 2 / 3;
        c.roundedBox(from, y, 2, s / 2, 0, joint, joint);
        c.roundedBox(3, y + 4, s - 6, 3, 0, shade(top, 0.15f), shade(top, 0.15f));
    }
}

void wallFace(Canvas& c, Rgba wall)
{
    const float s = static_cast<float>(c.width());
    // The upper third is the wall's top, the rest its face toward the viewer.
    const Rgba top = shade(wall, 0.12f);
    c.roundedBox(0, 0, s, s * 0.34f, 0, top, top);
    const Rgba face = shade(wall, -0.15f);
    c.roundedBox(0, s * 0.34f, s, s * 0.66f, 0, face, shade(face, -0.2f));
    const Rgba mortar = shade(wall, -0.45f);
    for (int row = 0; row < 3; ++row) {
        // Three courses of 22 % below the 34 % top add up to the full tile height; changing one
        // share means changing the others.
        const float y = s * 0.34f + static_cast<float>(row) * s * 0.22f;
        c.roundedBox(0, y, s, 1.5f, 0, mortar, mortar);
        // Odd courses start a quarter tile in, which gives the brick bond: joints at 0 and 32,
        // then 16 and 48 on a 64 px tile.
        for (float x = row % 2 == 0 ? 0 : s / 4; x < s; x += s / 2) {
            c.roundedBox(x, y, 1.5f, s * 0.22f, 0, mortar, mortar);
        }
    }
    // The bright lip is drawn after the bricks so that it covers the seam between top and face.
    c.roundedBox(0, s * 0.34f - 2, s, 3, 0, shade(top, 0.25f), shade(top, 0.25f));
    // Half-transparent black darkens the foot of the wall while the bricks still show through.
    c.roundedBox(0, s - 4, s, 4, 0, parseColor("#00000055"), parseColor("#00000088"));
}

void waterTile(Canvas& c, Rgba water, bool shore, Rgba floor)
{
    const float s = static_cast<float>(c.width());
    c.roundedBox(0, 0, s, s, 0, shade(water, 0.05f), shade(water, -0.12f));
    const Rgba wave = shade(water, 0.32f);
    for (int row = 1; row < 4; ++row) {
        // Rows 1 and 3 start at 42 % of the width and row 2 at 12 %, so the waves are staggered.
        c.capsule(s * 0.12f + static_cast<float>(row % 2) * s * 0.3f, static_cast<float>(row) * s / 4 - 2, s * 0.32f, 3,
                  wave);
    }
    if (shore) {
        // The bank above the water, then a band of foam.
        c.roundedBox(0, 0, s, s * 0.14f, 0, shade(floor, -0.1f), shade(floor, -0.25f));
        // The foam starts 4 px left of the tile and ends 4 px right of it. Its round ends, with a
        // radius of 2.5, fall outside and are clipped, so the band runs on unbroken into a
        // neighbouring shore tile.
        c.capsule(-4, s * 0.14f - 1, s + 8, 5, withAlpha(shade(water, 0.6f), 220));
    }
}

void decalTile(Canvas& c, Rgba floor)
{
    const float s = static_cast<float>(c.width());
    // Starting from the plain floor makes the decal's edges match the floor tiles around it.
    floorTile(c, floor, 0);
    c.ellipseOutline(s / 2, s / 2, s * 0.3f, s * 0.22f, 3, shade(floor, -0.22f));
    c.ellipse(s / 2, s / 2, s * 0.12f, s * 0.08f, shade(floor, -0.3f));
}

} // namespace

void drawTileset(Canvas& c, const json& entry)
{
    const int size = entry.value("tile", 64);
    const Rgba floor = tone(entry, "floor", "#566573");
    const Rgba wall = tone(entry, "wall", "#7b5e57");
    const Rgba water = tone(entry, "water", "#2e86c1");
    int column = 0;
    for (const json& t : entry.value("tiles", json::array())) {
        Canvas tile(size, size);
        // An array element that is not an object counts as plain floor.
        const std::string shape = t.is_object() ? t.value("shape", std::string("floor")) : std::string("floor");
        if (shape == "floor2") {
            floorTile(tile, shade(floor, -0.05f), 1);
        } else if (shape == "floor3") {
            floorTile(tile, floor, 2);
        } else if (shape == "wall") {
            wallTop(tile, wall);
        } else if (shape == "wallFace") {
            wallFace(tile, wall);
        } else if (shape == "water") {
            waterTile(tile, water, false, floor);
        } else if (shape == "shore") {
            waterTile(tile, water, true, floor);
        } else if (shape == "decal") {
            decalTile(tile, floor);
        } else {
            // An unknown shape also becomes plain floor and still takes its column, so the tiles
            // after it keep their positions.
            floorTile(tile, floor, 0);
        }
        // The column equals the element's index in the array. The canvas must be at least the
        // number of tiles times the tile size wide, as columns beyond it are clipped.
        c.blit(tile, column * size, 0);
        ++column;
    }
}

void drawDecor(Canvas& c, const json& entry)
{
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const Rgba base = tone(entry, "color", "#7f8c8d");
    const Rgba outline = parseColor("#1b2631");
    const Rgba shadow = parseColor("#00000055");
    const std::string shape = entry.value("shape", std::string("rock"));
    // The ground shadow goes down first so that the object stands on it; grass and bones get none.
    if (shape != "grass" && shape != "bones") {
        c.ellipse(w / 2, h * 0.9f, w * 0.42f, h * 0.08f, shadow);
    }
    if (shape == "rock") {
        const std::vector<Point> outer{{w * 0.06f, h * 0.9f}, {w * 0.14f, h * 0.45f}, {w * 0.4f, h * 0.12f},
                                       {w * 0.72f, h * 0.2f}, {w * 0.94f, h * 0.55f}, {w * 0.9f, h * 0.9f}};
        c.polygon(outer, outline);
        std::vector<Point> inner;
        for (const Point& p : outer) {
            // Shrinks the outline toward (w / 2, 0.55 h), leaving a dark rim: on a 100 x 100
            // canvas the point (6, 90) moves to about (11.3, 85.1).
            inner.push_back({w / 2 + (p.x - w / 2) * 0.88f, h * 0.55f + (p.y - h * 0.55f) * 0.86f});
        }
        c.polygon(inner, base);
        c.polygon({{w * 0.3f, h * 0.3f}, {w * 0.44f, h * 0.2f}, {w * 0.58f, h * 0.28f}, {w * 0.4f, h * 0.42f}},
                  shade(base, 0.3f));
    } else if (shape == "bush") {
        for (const auto& [x, y, r] : {std::tuple{0.3f, 0.6f, 0.26f}, {0.7f, 0.6f, 0.26f}, {0.5f, 0.4f, 0.3f}}) {
            c.ellipse(w * x, h * y, w * r, h * r, outline);
        }
        // The fills come after all the outline discs, with radii 0.04 smaller. Drawn in pairs
        // instead, a later disc's outline would cut across the fill of an earlier one.
        for (const auto& [x, y, r] : {std::tuple{0.3f, 0.6f, 0.22f}, {0.7f, 0.6f, 0.22f}, {0.5f, 0.4f, 0.26f}}) {
            c.ellipse(w * x, h * y, w * r, h * r, base);
        }
        c.ellipse(w * 0.42f, h * 0.3f, w * 0.1f, h * 0.07f, shade(base, 0.3f));
    } else if (shape == "crate") {
        c.roundedBox(w * 0.08f, h * 0.1f, w * 0.84f, h * 0.8f, 3, outline, outline);
        c.roundedBox(w * 0.12f, h * 0.14f, w * 0.76f, h * 0.72f, 2, shade(base, 0.15f), shade(base, -0.15f));
        c.polygon({{w * 0.14f, h * 0.2f}, {w * 0.22f, h * 0.14f}, {w * 0.86f, h * 0.8f}, {w * 0.78f, h * 0.86f}},
                  shade(base, -0.3f));
        // The frame is drawn after the diagonal plank so that it covers the plank's ends.
        c.roundedBorder(w * 0.12f, h * 0.14f, w * 0.76f, h * 0.72f, 2, 3, shade(base, -0.3f));
    } else if (shape == "barrel") {
        c.roundedBox(w * 0.1f, h * 0.08f, w * 0.8f, h * 0.84f, w * 0.3f, outline, outline);
        c.roundedBox(w * 0.14f, h * 0.11f, w * 0.72f, h * 0.78f, w * 0.26f, shade(base, 0.1f), shade(base, -0.2f));
        for (const float y : {0.28f, 0.68f}) {
            c.roundedBox(w * 0.12f, h * y, w * 0.76f, h * 0.06f, 0, outline, outline);
        }
    } else if (shape == "grass") {
        for (int k = 0; k < 6; ++k) {
            const float x = w * (0.12f + 0.15f * static_cast<float>(k));
            // The tips cycle through three heights, 10, 22 and 34 % from the top, so the six
            // blades look uneven.
            const float tip = h * (0.1f + 0.12f * static_cast<float>(k % 3));
            c.polygon({{x - 3, h}, {x + 3, h}, {x + static_cast<float>(k % 2 ? 5 : -5), tip}}, shade(base, k % 2 ? 0.15f : -0.1f));
        }
    } else if (shape == "bones") {
        const Rgba bone = shade(base, 0.1f);
        c.polygon({{w * 0.1f, h * 0.3f}, {w * 0.16f, h * 0.2f}, {w * 0.9f, h * 0.7f}, {w * 0.84f, h * 0.8f}}, bone);
        c.polygon({{w * 0.1f, h * 0.7f}, {w * 0.16f, h * 0.8f}, {w * 0.9f, h * 0.3f}, {w * 0.84f, h * 0.2f}}, bone);
        // One knob for each end of the two crossed bones.
        for (const auto& [x, y] : {std::pair{0.12f, 0.25f}, {0.88f, 0.75f}, {0.12f, 0.75f}, {0.88f, 0.25f}}) {
            c.ellipse(w * x, h * y, w * 0.07f, h * 0.14f, bone);
        }
    } else if (shape == "crystal") {
        c.polygon({{w * 0.5f, 0}, {w * 0.95f, h * 0.4f}, {w * 0.5f, h * 0.92f}, {w * 0.05f, h * 0.4f}}, outline);
        c.polygon({{w * 0.5f, h * 0.05f}, {w * 0.86f, h * 0.4f}, {w * 0.5f, h * 0.86f}, {w * 0.14f, h * 0.4f}}, base);
        // Covers the left half of the inner shape with a lighter tone, which makes the vertical
        // middle line look like an edge between two facets.
        c.polygon({{w * 0.5f, h * 0.05f}, {w * 0.5f, h * 0.86f}, {w * 0.14f, h * 0.4f}}, shade(base, 0.3f));
    } else { // lamp
        // Unknown shape names end up here as well, whereas an entry without a shape is drawn as a
        // rock.
        c.roundedBox(w * 0.42f, h * 0.3f, w * 0.16f, h * 0.62f, 2, outline, outline);
        c.roundedBox(w * 0.28f, h * 0.86f, w * 0.44f, h * 0.08f, 2, outline, outline);
        // Both radii come from the width, so the glow stays round on a canvas that is not square.
        // It is translucent and lies over the post; the smaller opaque discs follow on top.
        c.ellipse(w / 2, h * 0.2f, w * 0.45f, w * 0.45f, withAlpha(base, 90));
        c.ellipse(w / 2, h * 0.2f, w * 0.26f, w * 0.26f, base);
        c.ellipse(w / 2, h * 0.2f, w * 0.12f, w * 0.12f, shade(base, 0.5f));
    }
}

} // namespace resgen
