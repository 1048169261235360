/*
 * Paints character busts, treasure chests and small landscapes from the Canvas's primitive shapes.
 * Positions are fractions of the canvas's width and height, so a picture stretches with its
 * canvas, while some edges are fixed pixels. Everything is painted back to front: a later shape
 * covers an earlier one, so the order of calls is part of each picture. A string or flag picks the
 * variant, and the helpers at the top supply the outline, star and tree that the variants use.
 * Nothing is kept between calls except what is on the canvas.
 */
#include "Symbols.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace resgen {

namespace {

Rgba ink() { return parseColor("#1b2631"); }

// A polygon with a dark edge of `edge` px: the outline is the same shape grown about its centre.
void outlined(Canvas& c, std::vector<Point> pts, Rgba color, float edge)
{
    // The centre is the plain average of the corners, so pts must not be empty. Each corner moves
    // `edge` px straight away from it, which makes the rim along the sides thinner than `edge`: a
    // 10 x 10 square with edge 2 has corners 7.07 px from the centre, each moves 1.41 px in x and
    // in y, and the sides get a 1.41 px rim.
    float cx = 0, cy = 0;
    for (const Point& p : pts) {
        cx += p.x;
        cy += p.y;
    }
    cx /= static_cast<float>(pts.size());
    cy /= static_cast<float>(pts.size());
    std::vector<Point> grown;
    for (const Point& p : pts) {
        // The floor of 1 avoids dividing by zero for a corner that lies on the centre; a corner
        // nearer than 1 px simply moves less than `edge`.
        const float dx = p.x - cx, dy = p.y - cy, d = std::max(1.0f, std::sqrt(dx * dx + dy * dy));
        grown.push_back({p.x + dx / d * edge, p.y + dy / d * edge});
    }
    c.polygon(grown, ink());
    c.polygon(pts, color);
}

// A four-pointed star around (cx, cy). The corners alternate between tips at distance o and
// notches at 0.3 o on both axes: with o = 10, a tip at (0, -10) is followed by a notch at (3, -3).
// A larger factor gives a fatter star.
void sparkle(Canvas& c, float cx, float cy, float o, Rgba color)
{
    const float i = o * 0.3f;
    c.polygon({{cx, cy - o}, {cx + i, cy - i}, {cx + o, cy}, {cx + i, cy + i}, {cx, cy + o}, {cx - i, cy + i},
               {cx - o, cy}, {cx - i, cy - i}},
              color);
}

// A tree standing on y = `base` with its tip `height` above it, centred on x. The trunk is painted
// first, so the lowest tier, which ends 0.12 of the height above the base, hides its upper part.
void pine(Canvas& c, float x, float base, float height, Rgba leaves)
{
    const float half = height * 0.32f;
    c.roundedBox(x - height * 0.04f, base - height * 0.18f, height * 0.08f, height * 0.18f, 1, parseColor("#6e2c00"),
                 parseColor("#4d2600"));
    // Tiers run from the top down, each wider and overlapping the one before. With base and height
    // both 100 they span 0 to 48, 22 to 68 and 44 to 88, and reach 19.2, 25.6 and 32 to either
    // side.
    for (int tier = 0; tier < 3; ++tier) {
        const float top = base - height + tier * height * 0.22f;
        const float bottom = base - height * 0.12f - (2 - tier) * height * 0.2f;
        const float spread = half * (0.6f + 0.2f * tier);
        c.polygon({{x, top}, {x + spread, bottom}, {x - spread, bottom}}, shade(leaves, -0.08f * tier));
    }
}

} // namespace

// Head and shoulders in the colour `body`. `look` may be long, beard, buns, hood, helmet or visor;
// any other value gives plain short hair, without an error. The head's radius comes from the width
// and its centre from the height, so it stays round on any canvas. On 100 x 100 the head is
// centred at (50, 42) with radius 19 and ends at 61, the shoulders start at 66, and the neck from
// 56 to 70 bridges the gap.
void drawBust(Canvas& c, Rgba body, const std::string& look)
{
    const float w = c.width(), h = c.height(), cx = w / 2;
    const Rgba skinColor = parseColor("#f5cba7");
    const float headY = h * 0.42f, r = w * 0.19f;
    // Hood, helmet and visor also fall through to the last colour here, but their branches below
    // never paint hair.
    const Rgba hair = look == "long"    ? parseColor("#a04000")
                    : look == "beard"   ? parseColor("#d5d8dc")
                    : look == "buns"    ? parseColor("#6c3483")
                                        : parseColor("#2c3e50");
    const Rgba hoodColor = shade(body, -0.3f);
    const Rgba helmet = parseColor("#566573");

    // Behind the head: long hair or the hood.
    if (look == "long") {
        // The ink box is 0.08 r larger than the hair on all four sides, which gives an even rim: 2
        // px at r = 25. Keep the two lines in step when changing the shape.
        c.roundedBox(cx - r * 1.25f, headY - r * 1.1f, r * 2.5f, r * 2.9f, r * 1.1f, ink(), ink());
        c.roundedBox(cx - r * 1.17f, headY - r * 1.02f, r * 2.34f, r * 2.74f, r * 1.05f, hair, shade(hair, -0.2f));
    } else if (look == "hood") {
        // Wider than the head, so a ring of hood stays visible once the head is painted over it.
        // The strip across the forehead is added after the head.
        c.ellipse(cx, headY, r * 1.45f, r * 1.5f, ink());
        c.ellipse(cx, headY, r * 1.36f, r * 1.42f, hoodColor);
    }
    // Shoulders and chest, with a collar.
    c.roundedBox(w * 0.14f, h * 0.66f, w * 0.72f, h * 0.5f, w * 0.2f, ink(), ink());
    // Runs to 1.18 h, past the bottom of the canvas, so the lower rounded corners fall outside the
    // picture and the chest looks cut off by the frame.
    c.roundedBox(w * 0.16f + 1, h * 0.68f, w * 0.68f - 2, h * 0.5f, w * 0.19f, shade(body, 0.15f), shade(body, -0.25f));
    c.roundedBox(cx - w * 0.06f, h * 0.56f, w * 0.12f, h * 0.14f, 2, shade(skinColor, -0.15f), shade(skinColor, -0.25f));
    c.polygon({{cx - w * 0.09f, h * 0.68f}, {cx + w * 0.09f, h * 0.68f}, {cx, h * 0.8f}}, shade(skinColor, -0.1f));
    // The buns go before the head because they reach inside its circle: their centres are about
    // 1.27 r from the head's centre, with a radius of 0.42 r. Painted later, they would sit on the
    // forehead.
    if (look == "buns") {
        for (float side : {-1.0f, 1.0f}) {
            c.ellipse(cx + side * r * 0.95f, headY - r * 0.85f, r * 0.42f, r * 0.42f, ink());
            c.ellipse(cx + side * r * 0.95f, headY - r * 0.85f, r * 0.35f, r * 0.35f, hair);
        }
    }
    // The head.
    c.ellipse(cx, headY, r + 2, r + 2, ink());
    c.ellipse(cx, headY, r, r, skinColor);
    // Both looks share this helmet and its brim, which ends level with the head's centre; the
    // visor look adds its face bar further down.
    if (look == "helmet" || look == "visor") {
        c.roundedBox(cx - r * 1.12f, headY - r * 1.22f, r * 2.24f, r * 1.12f, r * 0.5f, shade(helmet, 0.15f),
                     shade(helmet, -0.2f));
        c.roundedBox(cx - r * 1.25f, headY - r * 0.22f, r * 2.5f, r * 0.22f, 2, ink(), ink());
    } else if (look == "hood") {
        c.ellipse(cx, headY - r * 0.75f, r * 1.02f, r * 0.45f, hoodColor);
    } else if (look == "beard") {
        c.ellipse(cx, headY - r * 0.8f, r * 0.75f, r * 0.28f, hair);
        c.ellipse(cx, headY + r * 0.55f, r * 0.78f, r * 0.5f, hair);
        // The mouth has to follow the beard, which covers the face from 0.05 r to 1.05 r below the
        // head's centre.
        c.roundedBox(cx - r * 0.3f, headY + r * 0.22f, r * 0.6f, r * 0.14f, r * 0.07f, ink(), ink());
    } else {
        // Short hair, long hair's fringe and the buns' crown.
        c.ellipse(cx, headY - r * 0.55f, r * 1.02f, r * 0.62f, hair);
        c.polygon({{cx - r, headY - r * 0.4f}, {cx - r * 0.7f, headY - r * 0.05f}, {cx - r * 0.4f, headY - r * 0.4f}},
                  hair);
        c.polygon({{cx + r, headY - r * 0.4f}, {cx + r * 0.7f, headY - r * 0.05f}, {cx + r * 0.4f, headY - r * 0.4f}},
                  hair);
    }
    // The bar lies where the eyes would be, so this look gets no eyes. For the others the eyes
    // come last, on top of any hair or beard that reaches them.
    if (look == "visor") {
        c.roundedBox(cx - r * 0.9f, headY - r * 0.05f, r * 1.8f, r * 0.42f, r * 0.2f, ink(), ink());
        c.roundedBox(cx - r * 0.75f, headY + r * 0.05f, r * 1.5f, r * 0.12f, r * 0.06f, parseColor("#5dade2"),
                     parseColor("#5dade2"));
    } else {
        for (float side : {-1.0f, 1.0f}) {
            c.ellipse(cx + side * r * 0.38f, headY + r * 0.08f, r * 0.12f, r * 0.17f, ink());
        }
    }
}

// A chest seen from the front, on a shadow. The box is the same in both states, and the lid's
// place in the order differs: the open lid is painted before the box and so stands behind it, the
// closed lid after it and so overlaps its rim. On 100 x 100 the box spans x 12 to 88 and y 50 to
// 84, the open lid rises to 14 and the closed one to 26. Bands and lock come last, over both
// parts.
void drawChest(Canvas& c, Rgba wood, bool open)
{
    const float w = c.width(), h = c.height(), cx = w / 2;
    const Rgba gold = parseColor("#f5b041");
    const float x0 = w * 0.12f, bw = w * 0.76f, y0 = h * 0.5f, bh = h * 0.34f;
    c.ellipse(cx, h * 0.86f, w * 0.42f, h * 0.07f, parseColor("#00000066"));
    if (open) {
        // The lid thrown back behind the box, and the dark inside.
        outlined(c, {{x0, y0}, {x0 + bw, y0}, {x0 + bw - w * 0.06f, h * 0.14f}, {x0 + w * 0.06f, h * 0.14f}},
                 shade(wood, -0.2f), 2.5f);
        // The height is what remains down to the rim less a small gap: the straps end at 0.48 h,
        // just above the rim at 0.5 h.
        c.roundedBox(x0 + w * 0.1f, h * 0.2f, w * 0.06f, y0 - h * 0.22f, 1, shade(gold, -0.15f), shade(gold, -0.3f));
        c.roundedBox(x0 + bw - w * 0.16f, h * 0.2f, w * 0.06f, y0 - h * 0.22f, 1, shade(gold, -0.15f),
                     shade(gold, -0.3f));
    }
    c.roundedBox(x0 - 2, y0 - 2, bw + 4, bh + 4, w * 0.05f, ink(), ink());
    c.roundedBox(x0, y0, bw, bh, w * 0.04f, shade(wood, 0.05f), shade(wood, -0.3f));
    c.roundedBox(x0, y0 + bh * 0.52f, bw, 2, 0, shade(wood, -0.45f), shade(wood, -0.45f));
    float bandTop = y0;
    if (open) {
        c.roundedBox(x0 + w * 0.03f, y0 - h * 0.02f, bw - w * 0.06f, h * 0.07f, w * 0.03f, ink(), ink());
        // The gold heaped above the rim.
        for (int i = 0; i < 5; ++i) {
            // Five heaps at 18, 34, 50, 66 and 82 percent of the box's width. Even ones sit lower
            // and odd ones higher, so the pile looks uneven, and their spacing is less than their
            // width, so they overlap without gaps.
            const float gx = x0 + bw * (0.18f + 0.16f * i);
            const float gy = y0 - h * (i % 2 == 0 ? 0.02f : 0.05f);
            // The slightly larger ellipse one pixel lower shows as the heap's edge.
            c.ellipse(gx, gy, w * 0.09f, h * 0.06f, shade(gold, -0.3f));
            c.ellipse(gx, gy - 1, w * 0.08f, h * 0.05f, i % 2 == 0 ? gold : parseColor("#f9e79f"));
        }
        sparkle(c, x0 + bw * 0.72f, y0 - h * 0.14f, w * 0.07f, parseColor("#fdfefe"));
    } else {
        const float lidTop = h * 0.26f;
        c.roundedBox(x0 - 2, lidTop - 2, bw + 4, y0 - lidTop + 4, w * 0.12f, ink(), ink());
        c.roundedBox(x0, lidTop, bw, y0 - lidTop, w * 0.11f, shade(wood, 0.3f), shade(wood, -0.05f));
        // The lid's fill has just covered its ink down to y0, so the seam between lid and box is
        // drawn again here.
        c.roundedBox(x0, y0 - 3, bw, 3, 0, ink(), ink());
        // Lets the bands below run in one piece over lid and box; in an open chest they start at
        // the rim.
        bandTop = lidTop + 1;
    }
    // Gold bands and the lock plate.
    for (float bx : {x0 + bw * 0.14f, x0 + bw * 0.86f - w * 0.07f}) {
        // The height is measured from bandTop to the box's bottom, so the bands end there in
        // either state: at h = 100 they are 34 tall when open and 57 when closed.
        c.roundedBox(bx, bandTop, w * 0.07f, y0 + bh - bandTop, 1, shade(gold, 0.2f), shade(gold, -0.25f));
    }
    // On the box's front when open; when closed it is raised to span 0.44 h to 0.59 h, across the
    // seam at 0.5 h.
    const float plateY = open ? y0 + h * 0.04f : y0 - h * 0.06f;
    c.roundedBox(cx - w * 0.08f, plateY, w * 0.16f, h * 0.15f, w * 0.03f, ink(), ink());
    c.roundedBox(cx - w * 0.065f, plateY + 2, w * 0.13f, h * 0.15f - 4, w * 0.025f, shade(gold, 0.25f),
                 shade(gold, -0.2f));
    c.ellipse(cx, plateY + h * 0.06f, w * 0.02f, w * 0.02f, ink());
    c.polygon({{cx - w * 0.012f, plateY + h * 0.065f}, {cx + w * 0.012f, plateY + h * 0.065f}, {cx, plateY + h * 0.11f}},
              ink());
}

// Paints the landscape called `scene` over the whole canvas and returns true. For an unknown name
// it returns false and has painted nothing. Each scene starts with the sky, which fills the
// canvas, so a new branch must do the same before its other shapes.
bool drawScene(Canvas& c, const std::string& scene)
{
    const float w = c.width(), h = c.height();
    auto sky = [&](const char* top, const char* bottom) { c.roundedBox(0, 0, w, h, 0, parseColor(top), parseColor(bottom)); };
    // Fills from y to the bottom edge and covers whatever is there. Several scenes rely on this
    // and call it late, to cut off the feet of buildings, a cave or a ship.
    auto ground = [&](float y, const char* top, const char* bottom) {
        c.roundedBox(0, y, w, h - y, 0, parseColor(top), parseColor(bottom));
    };
    if (scene == "camp") {
        // Tents by a fire under a dusk sky, a broken fence.
        sky("#5d6d7e", "#f0b27a");
        ground(h * 0.68f, "#9a7d0a", "#5b4a0c");
        outlined(c, {{w * 0.12f, h * 0.72f}, {w * 0.36f, h * 0.34f}, {w * 0.6f, h * 0.72f}}, parseColor("#7d8c3a"), 2);
        c.polygon({{w * 0.3f, h * 0.72f}, {w * 0.36f, h * 0.5f}, {w * 0.42f, h * 0.72f}}, ink());
        outlined(c, {{w * 0.58f, h * 0.74f}, {w * 0.73f, h * 0.5f}, {w * 0.88f, h * 0.74f}}, parseColor("#a04000"), 2);
        // A smaller white flame over the orange one on the same base line makes the fire's hot
        // core.
        c.polygon({{w * 0.46f, h * 0.88f}, {w * 0.5f, h * 0.74f}, {w * 0.54f, h * 0.88f}}, parseColor("#f5b041"));
        c.polygon({{w * 0.48f, h * 0.88f}, {w * 0.5f, h * 0.8f}, {w * 0.52f, h * 0.88f}}, parseColor("#fdfefe"));
        // Posts stand only near the two sides; the gap between them leaves the fire in view.
        for (float x : {0.1f, 0.2f, 0.8f, 0.9f}) {
            c.roundedBox(w * x, h * 0.76f, w * 0.03f, h * 0.1f, 1, parseColor("#6e2c00"), parseColor("#4d2600"));
        }
    } else if (scene == "forest") {
        // Pines in a grey-green mist.
        sky("#aab7b8", "#d5dbdb");
        ground(h * 0.72f, "#1e8449", "#145a32");
        pine(c, w * 0.22f, h * 0.8f, h * 0.5f, parseColor("#196f3d"));
        pine(c, w * 0.78f, h * 0.8f, h * 0.46f, parseColor("#196f3d"));
        // The largest pine stands lowest and is painted after the other two, so it reads as the
        // nearest. The mist bands follow so that they lie across the trees.
        pine(c, w * 0.5f, h * 0.84f, h * 0.62f, parseColor("#145a32"));
        c.roundedBox(0, h * 0.5f, w, h * 0.08f, h * 0.04f, parseColor("#ffffff80"), parseColor("#ffffff50"));
        c.roundedBox(0, h * 0.74f, w, h * 0.07f, h * 0.035f, parseColor("#ffffff70"), parseColor("#ffffff40"));
    } else if (scene == "desert") {
        // A sun over dunes, flat-roofed houses and a cactus.
        sky("#f8c471", "#fdebd0");
        // Both radii come from the width, which keeps the sun round on a canvas that isn't square.
        c.ellipse(w * 0.72f, h * 0.3f, w * 0.12f, w * 0.12f, parseColor("#f39c12"));
        c.polygon({{0, h * 0.72f}, {w * 0.35f, h * 0.6f}, {w * 0.7f, h * 0.7f}, {w, h * 0.62f}, {w, h}, {0, h}},
                  parseColor("#e59866"));
        c.polygon({{0, h * 0.84f}, {w * 0.5f, h * 0.76f}, {w, h * 0.86f}, {w, h}, {0, h}}, parseColor("#dc7633"));
        c.roundedBox(w * 0.22f, h * 0.5f, w * 0.22f, h * 0.2f, 1, parseColor("#d68910"), parseColor("#b9770e"));
        c.roundedBox(w * 0.42f, h * 0.42f, w * 0.16f, h * 0.28f, 1, parseColor("#ca6f1e"), parseColor("#a04000"));
        for (float x : {0.27f, 0.36f, 0.47f}) {
            c.roundedBox(w * x, h * 0.56f, w * 0.05f, h * 0.06f, 1, ink(), ink());
        }
        // Trunk, cross arm and upright arm share one colour and must overlap to read as a single
        // plant: the arm starts at 0.64 w under the upright and ends at 0.78 w inside the trunk.
        c.capsule(w * 0.72f, h * 0.52f, w * 0.07f, h * 0.28f, parseColor("#229954"));
        c.capsule(w * 0.64f, h * 0.6f, w * 0.14f, h * 0.05f, parseColor("#229954"));
        c.capsule(w * 0.64f, h * 0.54f, w * 0.05f, h * 0.1f, parseColor("#229954"));
    } else if (scene == "ice") {
        // Snow-capped canyon walls over a frozen river.
        sky("#aed6f1", "#eaf2f8");
        c.polygon({{0, h * 0.3f}, {w * 0.22f, h * 0.22f}, {w * 0.4f, h * 0.7f}, {w * 0.3f, h}, {0, h}},
                  parseColor("#2e86c1"));
        c.polygon({{w, h * 0.26f}, {w * 0.76f, h * 0.2f}, {w * 0.6f, h * 0.7f}, {w * 0.7f, h}, {w, h}},
                  parseColor("#2874a6"));
        // The snow caps reuse the top corners of the walls painted above, so a change to a wall's
        // top has to be made here too or the snow no longer fits its edge.
        c.polygon({{0, h * 0.3f}, {w * 0.22f, h * 0.22f}, {w * 0.27f, h * 0.36f}, {w * 0.12f, h * 0.34f}, {0, h * 0.4f}},
                  parseColor("#fdfefe"));
        c.polygon({{w, h * 0.26f}, {w * 0.76f, h * 0.2f}, {w * 0.72f, h * 0.33f}, {w * 0.86f, h * 0.3f}, {w, h * 0.36f}},
                  parseColor("#fdfefe"));
        // The river takes its four corners from the feet of the two walls, which closes the gap
        // between them exactly.
        c.polygon({{w * 0.4f, h * 0.7f}, {w * 0.6f, h * 0.7f}, {w * 0.7f, h}, {w * 0.3f, h}}, parseColor("#d6eaf8"));
        c.polygon({{w * 0.46f, h * 0.78f}, {w * 0.5f, h * 0.74f}, {w * 0.54f, h * 0.9f}}, parseColor("#85c1e9"));
    } else if (scene == "lava") {
        // A factory with smoking chimneys over a glowing lava floor.
        sky("#641e16", "#cb4335");
        // Chimneys go before the factory, whose wall hides their feet. Each second puff of smoke
        // is further right and smaller, as if drifting away.
        for (float x : {0.3f, 0.5f}) {
            c.roundedBox(w * x, h * 0.24f, w * 0.08f, h * 0.36f, 1, parseColor("#34495e"), parseColor("#212f3c"));
            c.ellipse(w * (x + 0.06f), h * 0.18f, w * 0.08f, h * 0.06f, parseColor("#85929e"));
            c.ellipse(w * (x + 0.12f), h * 0.1f, w * 0.06f, h * 0.05f, parseColor("#aab7b8"));
        }
        // The roof is a sawtooth: three slopes rise to 0.4 h and drop straight back to 0.48 h. The
        // walls end at 0.7 h, where the lava begins.
        c.polygon({{w * 0.16f, h * 0.7f}, {w * 0.16f, h * 0.48f}, {w * 0.3f, h * 0.4f}, {w * 0.3f, h * 0.48f},
                   {w * 0.46f, h * 0.4f}, {w * 0.46f, h * 0.48f}, {w * 0.62f, h * 0.4f}, {w * 0.62f, h * 0.48f},
                   {w * 0.84f, h * 0.48f}, {w * 0.84f, h * 0.7f}},
                  parseColor("#2c3e50"));
        for (float x : {0.24f, 0.42f, 0.6f}) {
            c.roundedBox(w * x, h * 0.54f, w * 0.08f, h * 0.06f, 1, parseColor("#f4d03f"), parseColor("#f39c12"));
        }
        ground(h * 0.7f, "#f4d03f", "#e67e22");
        c.ellipse(w * 0.25f, h * 0.84f, w * 0.12f, h * 0.05f, parseColor("#6e2c00"));
        c.ellipse(w * 0.7f, h * 0.8f, w * 0.14f, h * 0.05f, parseColor("#6e2c00"));
    } else if (scene == "base") {
        // A lit bunker door deep in a cave.
        sky("#17202a", "#283747");
        // The smaller dark ellipse leaves the larger one visible as the cave's rim. Both reach
        // below the canvas, and the ground painted at the end covers their lower part.
        c.ellipse(w * 0.5f, h * 0.74f, w * 0.46f, h * 0.5f, parseColor("#4d5656"));
        c.ellipse(w * 0.5f, h * 0.76f, w * 0.38f, h * 0.42f, parseColor("#1c2833"));
        c.roundedBox(w * 0.3f, h * 0.46f, w * 0.4f, h * 0.36f, w * 0.04f, parseColor("#7f8c8d"), parseColor("#566573"));
        // Warning marks along the door's top edge: each is 0.05 w wide and they start 0.1 w apart,
        // so at w = 100 they begin at 30, 40, 50 and 60.
        for (int i = 0; i < 4; ++i) {
            c.polygon({{w * (0.3f + 0.1f * i), h * 0.46f}, {w * (0.35f + 0.1f * i), h * 0.46f},
                       {w * (0.3f + 0.1f * i), h * 0.52f}},
                      parseColor("#f4d03f"));
        }
        c.roundedBox(w * 0.49f, h * 0.54f, w * 0.02f, h * 0.28f, 0, ink(), ink());
        c.ellipse(w * 0.22f, h * 0.42f, w * 0.04f, w * 0.04f, parseColor("#f7dc6f"));
        c.ellipse(w * 0.78f, h * 0.42f, w * 0.04f, w * 0.04f, parseColor("#f7dc6f"));
        ground(h * 0.82f, "#4d5656", "#283747");
    } else if (scene == "port") {
        // A crane and a half-sunk ship in grey water.
        sky("#85929e", "#d5d8dc");
        c.roundedBox(w * 0.14f, h * 0.2f, w * 0.04f, h * 0.46f, 0, parseColor("#b9770e"), parseColor("#9c640c"));
        c.roundedBox(w * 0.14f, h * 0.2f, w * 0.42f, h * 0.04f, 0, parseColor("#b9770e"), parseColor("#b9770e"));
        c.roundedBox(w * 0.5f, h * 0.24f, w * 0.01f, h * 0.18f, 0, ink(), ink());
        c.roundedBox(w * 0.47f, h * 0.42f, w * 0.07f, h * 0.05f, 1, ink(), ink());
        c.polygon({{w * 0.44f, h * 0.6f}, {w * 0.9f, h * 0.44f}, {w * 0.96f, h * 0.62f}, {w * 0.56f, h * 0.76f}},
                  parseColor("#6e2c00"));
        c.polygon({{w * 0.7f, h * 0.52f}, {w * 0.62f, h * 0.24f}, {w * 0.65f, h * 0.23f}, {w * 0.73f, h * 0.51f}},
                  ink());
        // The water has to come after the crane and the ship: it starts at 0.62 h and hides the
        // hull, which goes down to 0.76 h, and the crane's foot. Painted earlier, it would leave
        // the ship lying on top. The ripples then go over the water.
        ground(h * 0.62f, "#2471a3", "#154360");
        for (float x : {0.2f, 0.45f, 0.75f}) {
            c.ellipseOutline(w * x, h * 0.74f, w * 0.07f, h * 0.025f, 1.5f, parseColor("#d6eaf8"));
        }
    } else if (scene == "city") {
        // A broken skyline under a burning sky.
        sky("#922b21", "#f0b27a");
        // One roof height per building, as a fraction from the top, so a smaller value is a taller
        // building. The loop below counts to six and must match the number of entries.
        const float tops[] = {0.4f, 0.28f, 0.46f, 0.22f, 0.36f, 0.5f};
        for (int i = 0; i < 6; ++i) {
            const float x = w * (0.04f + 0.155f * i), bw = w * 0.14f, top = h * tops[i];
            c.polygon({{x, h}, {x, top + h * 0.04f}, {x + bw * 0.4f, top}, {x + bw * 0.6f, top + h * 0.06f},
                       {x + bw, top + h * 0.02f}, {x + bw, h}},
                      i % 2 == 0 ? parseColor("#1b2631") : parseColor("#283747"));
            // Window rows stop above 0.8 h, clear of the ground that starts at 0.84 h.
            for (float y = top + h * 0.1f; y < h * 0.8f; y += h * 0.12f) {
                // Lights roughly a third of the windows by arithmetic instead of chance, so the
                // same canvas size gives the same picture on each run. At h = 64 the second
                // building (i = 1) has a window at y = 24.32, which gives 171 and is lit; the one
                // at 39.68 gives 278, leaves 2 and stays dark.
                if (static_cast<int>(y * 7 + i) % 3 == 0) {
                    c.roundedBox(x + bw * 0.35f, y, bw * 0.3f, h * 0.04f, 0, parseColor("#f4d03f"), parseColor("#f4d03f"));
                }
            }
        }
        ground(h * 0.84f, "#4d5656", "#1b2631");
    } else {
        return false;
    }
    return true;
}

} // namespace resgen
