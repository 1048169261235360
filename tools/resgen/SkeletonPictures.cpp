/*
 * Paints the body parts that several skeletons share, each onto a Canvas of its own. Most shapes
 * are sized as fractions of the canvas, so a part scales with the rig, while outlines and insets
 * are fixed pixels. Within a part the dark ink shape goes first and a smaller coloured one over
 * it, which leaves the outline; reordering the calls would hide one of them. The functions keep no
 * state and match the draw callback that Rig::picture runs once per region.
 */
#include "SkeletonRig.h"

namespace resgen::skeleton {

void drawGround(Canvas& c)
{
    c.ellipse(c.width() / 2.0F, c.height() / 2.0F, c.width() / 2.0F - 1, c.height() / 2.0F - 1, parseColor("#00000066"));
}

void drawLeg(Canvas& c, Rgba color)
{
    const float w = c.width(), h = c.height();
    c.capsule(w * 0.12F, 0, w * 0.76F, h * 0.9F, ink());
    c.capsule(w * 0.2F, 1, w * 0.6F, h * 0.86F, color);
    // Painted last to cover the leg's lower end: at h = 50 the leg reaches 45 and this box starts
    // at 40.
    c.roundedBox(0, h * 0.8F, w, h * 0.2F, h * 0.08F, ink(), ink());
}

void drawTorso(Canvas& c, Rgba color, Rgba belt)
{
    const float w = c.width(), h = c.height();
    c.roundedBox(0, 0, w, h, w * 0.25F, ink(), ink());
    c.roundedBox(2, 2, w - 4, h - 4, w * 0.22F, shade(color, 0.12F), shade(color, -0.2F));
    c.roundedBox(2, h * 0.72F, w - 4, h * 0.12F, 1, belt, belt);
}

void drawHead(Canvas& c, Rgba skinColor, Rgba hair, bool back, Rgba eyes)
{
    const float w = c.width(), h = c.height();
    c.ellipse(w / 2, h / 2, w / 2 - 1, h / 2 - 1, ink());
    c.ellipse(w / 2, h / 2, w / 2 - 3, h / 2 - 3, back ? hair : skinColor);
    // From behind, skinColor and eyes go unused, as the fringe and eyes are skipped.
    if (back) {
        c.ellipse(w * 0.5F, h * 0.62F, w * 0.22F, h * 0.12F, shade(hair, -0.2F));
        return;
    }
    c.polygon({{w * 0.1F, h * 0.42F}, {w * 0.2F, h * 0.12F}, {w * 0.6F, h * 0.04F}, {w * 0.92F, h * 0.25F},
               {w * 0.95F, h * 0.6F}, {w * 0.75F, h * 0.38F}, {w * 0.35F, h * 0.32F}},
              hair);
    c.ellipse(w * 0.3F, h * 0.52F, w * 0.06F, h * 0.08F, eyes);
    c.ellipse(w * 0.52F, h * 0.52F, w * 0.06F, h * 0.08F, eyes);
}

void drawGun(Canvas& c, Rgba metal)
{
    const float w = c.width(), h = c.height();
    c.roundedBox(0, h * 0.2F, w * 0.62F, h * 0.3F, 1, ink(), ink());
    c.roundedBox(w * 0.3F, h * 0.08F, w * 0.55F, h * 0.5F, h * 0.12F, shade(metal, 0.2F), shade(metal, -0.3F));
    c.polygon({{w * 0.62F, h * 0.5F}, {w * 0.8F, h * 0.5F}, {w * 0.86F, h}, {w * 0.7F, h}}, ink());
    c.ellipse(w * 0.86F, h * 0.55F, h * 0.3F, h * 0.3F, skin());
}

void drawArm(Canvas& c, Rgba color)
{
    const float w = c.width(), h = c.height();
    c.capsule(0, 0, w, h, ink());
    c.capsule(2, 2, w - 4, h - 4, color);
    c.ellipse(h * 0.55F, h / 2, h * 0.45F, h * 0.45F, shade(color, -0.25F));
}

void drawEyes(Canvas& c, float cx, float cy, float r, Rgba glow)
{
    c.ellipse(cx - r * 1.3F, cy, r, r, glow);
    c.ellipse(cx + r * 1.3F, cy, r, r, glow);
    // Pupils sit 0.2 r left of their eyes: with r = 10, eyes at -13 and +13, pupils at -15 and
    // +11.
    c.ellipse(cx - r * 1.5F, cy, r * 0.45F, r * 0.45F, ink());
    c.ellipse(cx + r * 1.1F, cy, r * 0.45F, r * 0.45F, ink());
}

} // namespace resgen::skeleton
