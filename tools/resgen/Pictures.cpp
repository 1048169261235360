/*
 * Turns one JSON image entry into a canvas: the entry's size sets the canvas, its "kind" picks a
 * drawing branch, and the branch reads further optional fields with defaults. Positions are mostly
 * fractions of the width and height, so shapes scale with the requested size. Later calls paint
 * over earlier ones, which is why many shapes are laid down dark first and then again, smaller, in
 * their own colour. Panels and labels are shared between kinds, and an icon tries its symbol
 * before it falls back to a label. An unknown kind travels back as false and ends as a null
 * picture.
 */
#include "Pictures.h"

#include "MapArt.h"
#include "Symbols.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using nlohmann::json;

namespace resgen {

// The fallback applies only when the key is missing; a key that holds something other than text
// makes value() throw.
Rgba colorOf(const json& e, const char* key, const char* fallback)
{
    return parseColor(e.value(key, std::string(fallback)));
}

namespace {

void drawLabel(Canvas& c, const json& e, float cx, float cy, int defaultSize)
{
    const std::string text = e.value("text", std::string());
    if (text.empty()) {
        return;
    }
    int size = e.value("textSize", defaultSize);
    // A long name shrinks to stay inside the picture.
    int w = 0, h = 0;
    // The text is measured at the wanted size and then scaled in proportion. On a canvas 100 px
    // wide the room is 86, so a text that measures 172 at size 24 is drawn at 24 * 86 / 172 = 12.
    // The floor of 8 wins over the fit, so a very long text can still reach past the room.
    Canvas::measure(text, size, w, h);
    const float room = c.width() * 0.86f;
    if (w > room && w > 0) {
        size = std::max(8, static_cast<int>(size * room / w));
    }
    // Integer division keeps size / 14 at 1 up to size 27 and gives 2 from size 28.
    c.text(text, cx, cy, size, colorOf(e, "textColor", "#ffffff"), std::max(1, size / 14), parseColor("#1b2631"));
}

void drawPanel(Canvas& c, const json& e, Rgba base)
{
    const float w = c.width(), h = c.height();
    // The default corner is a quarter of the shorter side, capped at 16: a 200 by 40 panel gets
    // 10, a 200 by 100 panel gets 16.
    const float r = e.value("radius", std::min(16.0f, std::min(w, h) / 4));
    c.roundedBox(0, 0, w, h, r, shade(base, 0.12f), shade(base, -0.18f));
    c.roundedBorder(0, 0, w, h, r, 2, shade(base, 0.35f));
}

void drawStar(Canvas& c, Rgba color)
{
    const float cx = c.width() / 2.0f, cy = c.height() / 2.0f;
    const float outer = std::min(cx, cy) - 1, inner = outer * 0.45f;
    std::vector<Point> pts;
    // Ten points lie 36 degrees apart, starting at -90 degrees, which is straight up because y
    // grows downwards. Even points are the tips, odd ones the notches between them at 0.45 of the
    // outer radius.
    for (int i = 0; i < 10; ++i) {
        const float angle = static_cast<float>(-M_PI / 2 + i * M_PI / 5);
        const float radius = i % 2 == 0 ? outer : inner;
        pts.push_back({cx + radius * std::cos(angle), cy + radius * std::sin(angle)});
    }
    c.polygon(pts, shade(color, -0.35f));
    // The same points are pulled 18% towards the centre and filled again, so the darker first star
    // remains visible as a rim.
    for (Point& p : pts) {
        p.x = cx + (p.x - cx) * 0.82f;
        p.y = cy + (p.y - cy) * 0.82f;
    }
    c.polygon(pts, color);
}

void drawCharacter(Canvas& c, const json& e, Rgba body)
{
    const float w = c.width(), h = c.height();
    const std::string shape = e.value("shape", std::string("hero"));
    const Rgba outline = parseColor("#1b2631");
    // Foot shadow, body, head, eyes: readable at a glance, hero and monsters differ by silhouette.
    c.ellipse(w / 2, h * 0.92f, w * 0.36f, h * 0.06f, parseColor("#00000066"));
    // The shape name is not checked here: whatever is not "hero" gets the monster body, and only
    // "boss" adds the spike.
    if (shape == "hero") {
        c.roundedBox(w * 0.24f, h * 0.42f, w * 0.52f, h * 0.48f, w * 0.14f, outline, outline);
        c.roundedBox(w * 0.27f, h * 0.44f, w * 0.46f, h * 0.44f, w * 0.12f, shade(body, 0.1f), shade(body, -0.2f));
        // Both radii of the head and eyes come from the width, so the head stays round on a canvas
        // that is taller than wide.
        c.ellipse(w / 2, h * 0.28f, w * 0.22f, w * 0.22f, outline);
        c.ellipse(w / 2, h * 0.28f, w * 0.19f, w * 0.19f, parseColor("#f5cba7"));
        c.ellipse(w * 0.43f, h * 0.27f, w * 0.03f, w * 0.04f, outline);
        c.ellipse(w * 0.57f, h * 0.27f, w * 0.03f, w * 0.04f, outline);
    } else {
        // Monsters and bosses: a blob with horns; bosses carry a crown of spikes.
        c.ellipse(w / 2, h * 0.58f, w * 0.42f, h * 0.34f, outline);
        c.ellipse(w / 2, h * 0.58f, w * 0.39f, h * 0.31f, body);
        c.polygon({{w * 0.22f, h * 0.38f}, {w * 0.30f, h * 0.12f}, {w * 0.38f, h * 0.34f}}, outline);
        c.polygon({{w * 0.62f, h * 0.34f}, {w * 0.70f, h * 0.12f}, {w * 0.78f, h * 0.38f}}, outline);
        if (shape == "boss") {
            c.polygon({{w * 0.40f, h * 0.28f}, {w * 0.50f, h * 0.04f}, {w * 0.60f, h * 0.28f}}, parseColor("#f5b041"));
        }
        c.ellipse(w * 0.38f, h * 0.52f, w * 0.08f, w * 0.08f, parseColor("#ffffff"));
        c.ellipse(w * 0.62f, h * 0.52f, w * 0.08f, w * 0.08f, parseColor("#ffffff"));
        // The pupils sit 0.01 of the width further in than the whites (0.39 against 0.38, 0.61
        // against 0.62) and slightly lower, so the eyes look a little inwards and down.
        c.ellipse(w * 0.39f, h * 0.53f, w * 0.035f, w * 0.035f, outline);
        c.ellipse(w * 0.61f, h * 0.53f, w * 0.035f, w * 0.035f, outline);
    }
}

// A side view of a gun, muzzle to the left (art faces left), grip at the right: a short slide
// for "pistol", a long barrel with magazine and stock for "rifle".
void drawGun(Canvas& c, const json& e, Rgba metal)
{
    const float w = c.width(), h = c.height();
    const Rgba outline = parseColor("#1b2631");
    const Rgba grip = colorOf(e, "color2", "#6e4b3a");
    // A shape other than "rifle" is drawn as a pistol, so an entry without a shape still gives a
    // gun.
    if (e.value("shape", std::string("pistol")) == "rifle") {
        // The barrel reaches to 0.4 of the width while the body starts at 0.3 and is painted over
        // it, so no gap shows between them. The pistol's muzzle and slide overlap the same way,
        // from 0.1 to 0.2.
        c.roundedBox(0, h * 0.3F, w * 0.4F, h * 0.16F, 1, outline, outline);                          // barrel
        c.roundedBox(w * 0.3F, h * 0.18F, w * 0.45F, h * 0.38F, h * 0.08F, shade(metal, 0.2F), shade(metal, -0.3F));
        c.polygon({{w * 0.44F, h * 0.56F}, {w * 0.54F, h * 0.56F}, {w * 0.5F, h * 0.98F}, {w * 0.4F, h * 0.94F}},
                  outline);                                                                                 // magazine
        c.polygon({{w * 0.72F, h * 0.22F}, {w * 0.98F, h * 0.3F}, {w * 0.98F, h * 0.82F}, {w * 0.72F, h * 0.56F}},
                  grip);                                                                                    // stock
        c.polygon({{w * 0.64F, h * 0.56F}, {w * 0.72F, h * 0.56F}, {w * 0.74F, h * 0.9F}, {w * 0.66F, h * 0.9F}}, grip);
    } else {
        c.roundedBox(0, h * 0.2F, w * 0.2F, h * 0.22F, 1, outline, outline);                           // muzzle
        c.roundedBox(w * 0.1F, h * 0.08F, w * 0.78F, h * 0.4F, h * 0.1F, shade(metal, 0.2F), shade(metal, -0.3F));
        c.polygon({{w * 0.62F, h * 0.48F}, {w * 0.86F, h * 0.48F}, {w * 0.96F, h}, {w * 0.72F, h}}, grip);
        c.ellipseOutline(w * 0.56F, h * 0.58F, h * 0.14F, h * 0.14F, std::max(1.0F, h * 0.06F), outline);
    }
}

// An icon's `symbol` instead of a label: "hero" (a bust, `look` as drawBust), "pistol" or
// "rifle" (a gun across the middle). Mirrored on screen, none of them reads wrong.
bool drawSymbol(Canvas& c, const json& e, bool disc)
{
    // False is returned only for a missing or empty symbol and tells the caller to draw a label
    // instead; in that case nothing has been painted yet.
    const std::string symbol = e.value("symbol", std::string());
    if (symbol.empty()) {
        return false;
    }
    const int w = c.width(), h = c.height();
    if (symbol == "hero") {
        const int inset = disc ? 3 : 2;
        // The bust gets a canvas of its own so that the clipping below cuts the bust alone and
        // leaves the icon's background whole. The inset of 3 matches the inner disc: on a 64 px
        // icon the bust is 58 px wide and clipped to radius 29, the same as 64 / 2 - 3.
        Canvas bust(w - 2 * inset, h - 2 * inset);
        drawBust(bust, colorOf(e, "color2", "#2c3e50"), e.value("look", std::string("short")));
        if (disc) {
            bust.clipToEllipse(bust.width() / 2.0f, bust.height() / 2.0f, bust.width() / 2.0f, bust.height() / 2.0f);
        }
        c.compose(bust, inset, inset);
    } else {
        const bool rifle = symbol == "rifle";
        const int gw = static_cast<int>(w * 0.84f);
        // The height follows from the width by a fixed ratio, whatever the icon's own proportions.
        // A 64 px wide icon gives a gun 53 px wide, 20 px high for a rifle and 27 px for a pistol.
        const int gh = static_cast<int>(gw / (rifle ? 2.6f : 1.9f));
        Canvas gun(gw, gh);
        json look = e;
        // In an icon entry "shape" tells disc from card, but drawGun reads the same field as the
        // type of gun, so it is overwritten in a copy. A symbol other than "hero" or "rifle" ends
        // up as a pistol.
        look["shape"] = rifle ? "rifle" : "pistol";
        drawGun(gun, look, colorOf(e, "color2", "#2c3e50"));
        // The shadow goes straight onto the icon before the gun is composed, so the gun covers its
        // upper part.
        c.ellipse(w / 2.0f, h * 0.5f + gh * 0.45f, w * 0.38f, h * 0.05f, parseColor("#00000040"));
        c.compose(gun, (w - gw) / 2, (h - gh) / 2);
    }
    return true;
}

bool drawEntry(Canvas& c, const json& e)
{
    const std::string kind = e.value("kind", std::string("panel"));
    const Rgba base = colorOf(e, "color", "#2c3e50");
    const float w = c.width(), h = c.height();
    if (kind == "panel") {
        drawPanel(c, e, base);
        drawLabel(c, e, w / 2, h / 2, 24);
    } else if (kind == "button") {
        drawPanel(c, e, base);
        // The default text size is 42% of the height but at least 14: a button 100 px high gets
        // 42, one of 30 px gets 14 instead of 12.
        drawLabel(c, e, w / 2, h / 2, std::max(14, static_cast<int>(h * 0.42f)));
    } else if (kind == "frame") {
        const float r = e.value("radius", 8.0f);
        c.roundedBorder(0, 0, w, h, r, e.value("border", 3.0f), base);
    } else if (kind == "fill") {
        // Without "color2" the second colour falls back to "color" and then to the same default,
        // which makes the fill one flat tone. The temporary string behind c_str() lives until the
        // end of the full expression, so the pointer is valid inside colorOf.
        c.roundedBox(0, 0, w, h, e.value("radius", 0.0f), base, colorOf(e, "color2", e.value("color", std::string("#2c3e50")).c_str()));
    } else if (kind == "bar") {
        // A corner radius of half the height turns both ends of the bar into half circles.
        c.roundedBox(0, 0, w, h, h / 2, shade(base, 0.2f), shade(base, -0.2f));
    } else if (kind == "icon") {
        const std::string shape = e.value("shape", std::string("disc"));
        const Rgba outline = parseColor("#1b2631");
        if (shape == "card") {
            c.roundedBox(1, 1, w - 2, h - 2, w * 0.16f, shade(base, 0.15f), shade(base, -0.2f));
            c.roundedBorder(1, 1, w - 2, h - 2, w * 0.16f, 2, shade(base, 0.45f));
        } else {
            // The dark ellipse is 2 px larger in radius than the coloured one over it and leaves a
            // 2 px rim; the translucent third one lights the upper half.
            c.ellipse(w / 2, h / 2, w / 2 - 1, h / 2 - 1, outline);
            c.ellipse(w / 2, h / 2, w / 2 - 3, h / 2 - 3, base);
            c.ellipse(w / 2, h * 0.4f, w * 0.3f, h * 0.2f, withAlpha(shade(base, 0.4f), 110));
        }
        // Every shape but "card" is drawn round above, so the same test decides whether a bust is
        // clipped to the disc.
        if (!drawSymbol(c, e, shape != "card")) {
            drawLabel(c, e, w / 2, h / 2, std::max(12, static_cast<int>(std::min(w, h) * 0.42f)));
        }
    } else if (kind == "chest") {
        drawChest(c, base, e.value("open", false));
    } else if (kind == "disc") {
        c.ellipse(w / 2, h / 2, w / 2 - 1, h / 2 - 1, shade(base, -0.3f));
        c.ellipse(w / 2, h / 2, w / 2 - 3, h / 2 - 3, base);
        drawLabel(c, e, w / 2, h / 2, std::max(12, static_cast<int>(std::min(w, h) * 0.42f)));
    } else if (kind == "ring") {
        c.ellipseOutline(w / 2, h / 2, w / 2 - 1, h / 2 - 1, e.value("border", std::min(w, h) * 0.12f), base);
    } else if (kind == "star") {
        drawStar(c, base);
    } else if (kind == "arrow") {
        // Drawn pointing right, then turned about the centre (`direction`: right, down, left,
        // up, upleft).
        const std::string direction = e.value("direction", std::string("right"));
        // Turns count half circles clockwise from right: 0.5 is down, 1 is left, and 1.25, or 225
        // degrees, lies halfway between left and up. An unknown direction stays pointing right.
        const float turns = direction == "down" ? 0.5f : direction == "left" ? 1.0f : direction == "up" ? 1.5f
                            : direction == "upleft" ? 1.25f : 0.0f;
        const float angle = turns * 3.14159265f;
        const float ca = std::cos(angle), sa = std::sin(angle);
        std::vector<Point> points;
        // The points are turned in a unit square and only then scaled to the canvas. None lies
        // further than 0.5 from the centre, so the arrow stays inside at any angle. For "down" the
        // tip (0.9, 0.5) has the offset (0.4, 0) and lands on (0.5, 0.9).
        for (const Point& p : {Point{0.1f, 0.2f}, Point{0.9f, 0.5f}, Point{0.1f, 0.8f}, Point{0.3f, 0.5f}}) {
            // Canvas y grows downwards: a positive angle turns clockwise on the screen.
            const float x = p.x - 0.5f, y = p.y - 0.5f;
            points.push_back({w * (0.5f + x * ca - y * sa), h * (0.5f + x * sa + y * ca)});
        }
        c.polygon(points, base);
    } else if (kind == "checkbox") {
        drawPanel(c, e, base);
        if (e.value("tick", false)) {
            c.polygon({{w * 0.2f, h * 0.5f}, {w * 0.32f, h * 0.38f}, {w * 0.45f, h * 0.55f},
                       {w * 0.78f, h * 0.2f}, {w * 0.88f, h * 0.32f}, {w * 0.45f, h * 0.78f}},
                      parseColor("#58d68d"));
        }
    } else if (kind == "character") {
        drawCharacter(c, e, base);
    } else if (kind == "capsule") {
        c.capsule(0, 0, w, h, shade(base, -0.2f));
        c.capsule(2, 2, w - 4, h - 4, base);
        c.capsule(w * 0.2f, h * 0.25f, w * 0.5f, h * 0.25f, withAlpha(parseColor("#ffffff"), 150));
    } else if (kind == "gun") {
        drawGun(c, e, base);
    } else if (kind == "tile") {
        drawTile(c, e, base);
    } else if (kind == "tileset") {
        drawTileset(c, e);
    } else if (kind == "decor") {
        drawDecor(c, e);
    } else if (kind == "hill") {
        // A range of hills for the lobby's map: far peaks darker behind the near ones.
        c.polygon({{0, h}, {0, h * 0.55f}, {w * 0.3f, h * 0.08f}, {w * 0.55f, h * 0.5f}, {w * 0.78f, h * 0.18f},
                   {w, h * 0.6f}, {w, h}},
                  shade(base, -0.25f));
        c.polygon({{0, h}, {0, h * 0.8f}, {w * 0.18f, h * 0.42f}, {w * 0.42f, h * 0.78f}, {w * 0.66f, h * 0.46f},
                   {w, h * 0.85f}, {w, h}},
                  base);
        // The light cap shares its tip with the left far peak at (0.3, 0.08) and is narrower than
        // the slopes there, so moving that peak means moving the cap too.
        c.polygon({{w * 0.24f, h * 0.2f}, {w * 0.3f, h * 0.08f}, {w * 0.36f, h * 0.2f}}, shade(base, 0.5f));
    } else if (kind == "cloud") {
        // Three puffs on a flat base, lighter on top.
        c.roundedBox(w * 0.06f, h * 0.52f, w * 0.88f, h * 0.44f, h * 0.22f, shade(base, -0.04f), shade(base, -0.12f));
        c.ellipse(w * 0.30f, h * 0.58f, w * 0.2f, h * 0.32f, shade(base, -0.06f));
        c.ellipse(w * 0.72f, h * 0.6f, w * 0.18f, h * 0.3f, shade(base, -0.06f));
        c.ellipse(w * 0.5f, h * 0.44f, w * 0.25f, h * 0.4f, base);
    } else if (kind == "text") {
        drawLabel(c, e, w / 2, h / 2, std::max(12, static_cast<int>(h * 0.6f)));
    } else {
        // The canvas is still untouched here; the path in the message tells which manifest entry
        // to look at.
        std::fprintf(stderr, "resgen: unknown kind %s for %s\n", kind.c_str(), e.value("path", std::string()).c_str());
        return false;
    }
    return true;
}

} // namespace

std::unique_ptr<Canvas> render(const json& e)
{
    int w = 64, h = 64;
    // A size that is missing or is not an array of two leaves the 64 by 64 default.
    if (e.contains("size") && e["size"].is_array() && e["size"].size() == 2) {
        w = e["size"][0].get<int>();
        h = e["size"][1].get<int>();
    }
    // Each side is clamped on its own, so [0, 9000] gives a canvas of 1 by 4096.
    auto canvas = std::make_unique<Canvas>(std::clamp(w, 1, 4096), std::clamp(h, 1, 4096));
    if (!drawEntry(*canvas, e)) {
        return nullptr;
    }
    return canvas;
}

} // namespace resgen
