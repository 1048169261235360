/*
 * Builds and animates three skeleton plans: a figure with a gun, a two-door curtain and a badge.
 * heroPlan picks one by name; its build paints pictures and adds bones and slots to the Rig, and
 * its animate writes the keys and swings of one style into a Motion, addressing those bones by
 * name. build has to run first on the same object, because it also stores the gun bone names, the
 * half width or the banner flag that animate reads. Bone positions count y upwards, while the
 * painters count it down from the top edge of the canvas.
 */
#include "SkeletonRig.h"
#include "Symbols.h"

namespace resgen::skeleton {
namespace {

// The hero: a front slot set (facing left, mirrored for right) and a back slot set (facing up),
// told apart by their name prefixes. Each set has its aim bone, gun and fire point; the gun of
// the other set shrinks to nothing while one set plays.
class Humanoid : public Plan {
public:
    // Lengths are fractions of H, so the figure scales with it. Adding up the chain puts the
    // pelvis at 0.4H, the chest at 0.42H and the skull at 0.75H; the head picture, centred at
    // 0.89H and 0.32H tall, ends near 1.05H.
    void build(Rig& r) override
    {
        const float H = r.H;
        front = r.name("front");
        back = r.name("back");
        const std::string weapon = r.name("weapon"), aim = r.name("aim"), fire = r.name("fire");
        r.picture("ground", H * 0.56F, H * 0.14F, drawGround);
        r.picture("leg", H * 0.13F, H * 0.42F, [&](Canvas& c) { drawLeg(c, r.color2); });
        r.picture("body", H * 0.38F, H * 0.36F, [&](Canvas& c) { drawTorso(c, r.color, parseColor("#f5b041")); });
        r.picture("head", H * 0.32F, H * 0.32F, [&](Canvas& c) { drawHead(c, skin(), r.color2, false, ink()); });
        r.picture("head_back", H * 0.32F, H * 0.32F, [&](Canvas& c) { drawHead(c, skin(), r.color2, true, ink()); });
        r.picture("weapon", H * 0.46F, H * 0.13F, [&](Canvas& c) { drawGun(c, parseColor("#85929e")); });

        r.bone("root", "", 0, 0);
        r.bone("pelvis", "root", 0, H * 0.4F);
        r.bone("leg_back", "pelvis", H * 0.06F, 0);
        r.bone("leg_front", "pelvis", -H * 0.05F, 0);
        r.bone("chest", "pelvis", 0, H * 0.02F);
        r.bone("skull", "chest", 0, H * 0.33F);
        frontGun = front + "gun";
        backGun = back + "gun";
        // Gun and fire point are siblings under the aim bone. Turning the aim bone carries both,
        // while shrinking or kicking the gun bone leaves the fire point where it is.
        r.bone(front + aim, "chest", -H * 0.05F, H * 0.22F);
        r.bone(frontGun, front + aim, 0, 0);
        // The gun picture is 0.46H long and centred 0.17H left of the aim bone, so it ends 0.17H +
        // 0.23H = 0.4H out. Change the picture and this offset together, or shots leave from
        // beside the muzzle.
        r.bone(front + fire, front + aim, -H * 0.4F, H * 0.02F);
        r.bone(back + aim, "chest", H * 0.07F, H * 0.24F);
        r.bone(backGun, back + aim, 0, 0);
        r.bone(back + fire, back + aim, 0, H * 0.42F);
        // The foot and body bones hang on the root and not on the pelvis, so their boxes stay put
        // while the figure bobs, jumps or falls.
        r.bone(r.name("foot"), "root", 0, 0);
        r.bone(r.name("body"), "root", 0, 0);

        // Slots are drawn in the order they are added, from back to front, so the shadow has to
        // come first.
        r.slot("ground", "root", json::array({r.image("ground")}));
        // Seen from behind the gun points up, in front of the hero and so behind the body.
        r.slot(back + weapon, backGun, json::array({r.image("weapon", 0, H * 0.17F, kPi / 2)}));
        // The leg is 0.42H tall and centred 0.19H below a pelvis at 0.4H, so it reaches from 0.42H
        // down to 0: the sole touches the ground and the top overlaps the hip.
        r.slot("leg_back", "leg_back", json::array({r.image("leg", 0, -H * 0.19F)}));
        r.slot("leg_front", "leg_front", json::array({r.image("leg", 0, -H * 0.19F)}));
        r.slot("body", "chest", json::array({r.image("body", 0, H * 0.16F)}));
        // One slot holds both heads, and animate picks by position: 0 is the face, 1 the back of
        // the head. Swapping them here would turn the head the wrong way in both views.
        r.slot("head", "skull", json::array({r.image("head", 0, H * 0.14F), r.image("head_back", 0, H * 0.14F)}));
        r.slot(front + weapon, frontGun, json::array({r.image("weapon", -H * 0.17F, 0)}));
        r.point(front + fire, front + fire);
        r.point(back + fire, back + fire);
        r.point(front + aim, front + aim);
        r.point(back + aim, back + aim);
        r.anchors();
        r.box(r.name("foot") + "_boundingBox", r.name("foot"), H * 0.15F, -H * 0.05F, H * 0.05F);
        r.box(r.name("body") + "_boundingBox", r.name("body"), H * 0.16F, H * 0.05F, H * 0.95F);
    }

    // Writes the body motion first and the recoil after it. A view other than "back" counts as
    // front. The two parts key different bones, so the shooting styles can reuse the idle and walk
    // motion unchanged.
    void animate(const Rig& r, Motion& m, const std::string& style, const std::string& view) override
    {
        const float H = r.H;
        const bool fromBehind = view == "back";
        m.show("head", fromBehind ? 1 : 0);
        const std::string hidden = fromBehind ? frontGun : backGun;
        const std::string shown = fromBehind ? backGun : frontGun;
        // One key at time 0 is enough to keep the unused gun at zero size for the whole play,
        // since nothing else keys that bone.
        m.keys(hidden, {{0.0F, set({{"scaleX", 0}, {"scaleY", 0}})}});
        const bool walking = style == "walk" || style == "walk_shoot";
        if (style == "idle" || style == "idle_shoot") {
            m.swing("chest", {{"y", H * 0.012F}});
            m.swing("skull", {{"rotation", 0.03F, kPi / 2}});
        } else if (walking) {
            m.swing("leg_front", {{"rotation", 0.5F}});
            // Half a cycle of phase puts this leg opposite the front one.
            m.swing("leg_back", {{"rotation", 0.5F, kPi}});
            // Two bobs a play, one for each step, because a play holds one full swing of both
            // legs.
            m.swing("pelvis", {{"y", H * 0.02F, kPi / 2}}, 2);
        } else if (style == "skill") {
            // Jump and swell both peak at half time and end on the empty setup pose, so the figure
            // lands as it started.
            m.keys("pelvis", {{0.0F, {}}, {m.f * 0.5F, set({{"y", H * 0.12F}})}, {m.f, {}}});
            m.keys("chest", {{0.0F, {}}, {m.f * 0.5F, set({{"scaleX", 1.1F}, {"scaleY", 1.1F}})}, {m.f, {}}});
        } else if (style == "dead") {
            // Falls backwards (to the right of a figure facing left) and stays down.
            m.keys("pelvis", {{0.0F, {}},
                              {m.f * 0.6F, set({{"rotation", 1.45F}, {"x", H * 0.05F}, {"y", -H * 0.28F}})},
                              {m.f, set({{"rotation", kPi / 2}, {"x", H * 0.05F}, {"y", -H * 0.3F}})}});
        } else {
            fail("the humanoid plan has no motion " + style);
        }
        if (style == "idle_shoot" || style == "walk_shoot") {
            // Recoil along the barrel, twice a play.
            const char* along = fromBehind ? "y" : "x";
            // The kick runs against the barrel: the front gun points left, so it moves to positive
            // x, and the back gun points up, so it moves to negative y.
            const float kick = fromBehind ? -H * 0.04F : H * 0.04F;
            std::vector<std::pair<float, json>> frames;
            for (int shot = 0; shot < 2; ++shot) {
                // With m.f = 100 the keys fall at 0, 6 and 25 for the first shot and at 50, 56 and
                // 75 for the second: a sharp kick, then a slower return.
                const float t0 = m.f * static_cast<float>(shot) / 2;
                frames.push_back({t0, {}});
                frames.push_back({t0 + m.f * 0.06F, set({{along, kick}})});
                frames.push_back({t0 + m.f * 0.25F, {}});
            }
            // Holds the gun at rest from the second return to the end of the play.
            frames.push_back({m.f, {}});
            m.keys(shown, frames);
        }
    }

private:
    std::string front, back, frontGun, backGun;
};

// The transition curtain: two doors that meet at the screen centre, a spinner while closed.
// The setup pose is closed, so a curtain shown before any animation covers the screen.
class Curtain : public Plan {
public:
    void build(Rig& r) override
    {
        halfWidth = r.entry().value("halfWidth", 1000.0F);
        const float height = r.entry().value("screenHeight", 900.0F);
        r.picture("door", 200, 96, [&](Canvas& c) {
            const float w = c.width(), h = c.height();
            c.roundedBox(0, 0, w, h, 0, shade(r.color, 0.1F), shade(r.color, -0.25F));
            // The bright strip lies on the picture's right edge, which is the edge that meets the
            // other door; the right door gets it on its left by mirroring.
            c.roundedBox(w - 4, 0, 4, h, 0, parseColor("#f5b041"), parseColor("#b9770e"));
            for (int i = 1; i < 4; ++i) {
                c.roundedBox(0, h * static_cast<float>(i) / 4, w - 4, 1, 0, r.color2, r.color2);
            }
        });
        r.picture("spinner", 96, 96, [&](Canvas& c) {
            c.ellipseOutline(48, 48, 44, 44, 8, withAlpha(parseColor("#ffffff"), 90));
            c.ellipse(48, 8, 9, 9, parseColor("#f5b041"));
            c.ellipse(82, 30, 6, 6, withAlpha(parseColor("#f5b041"), 180));
            c.ellipse(82, 68, 4, 4, withAlpha(parseColor("#f5b041"), 110));
        });
        // A door is 20 wider than half the screen, so the two overlap at the centre and leave no
        // gap. With halfWidth 1000 the scale is 1020 / 200 = 5.1, and the left door, centred at
        // -500, covers -1010 to 10.
        const float scaleX = (halfWidth + 20) / 200, scaleY = height / 96;
        r.bone("root", "", 0, 0);
        r.bone("door_left", "root", -halfWidth / 2, 0);
        r.bone("door_right", "root", halfWidth / 2, 0);
        r.bone("spinner", "root", 0, 0);
        r.slot("door_left", "door_left", json::array({r.image("door", 0, 0, 0, scaleX, scaleY)}));
        r.slot("door_right", "door_right", json::array({r.image("door", 0, 0, 0, -scaleX, scaleY)}));
        r.slot("spinner", "spinner", json::array({r.image("spinner")}));
    }
    void animate(const Rig&, Motion& m, const std::string& style, const std::string&) override
    {
        const json away = set({{"scaleX", 0}, {"scaleY", 0}});
        if (style == "close" || style == "open") {
            const bool closing = style == "close";
            const json outLeft = set({{"x", -halfWidth}}), outRight = set({{"x", halfWidth}});
            // The empty object is the closed setup pose, so closing runs from the shifted pose to
            // it and opening runs the other way. The shift is a full halfWidth, the value build
            // stored.
            m.keys("door_left", {{0.0F, closing ? outLeft : json::object()}, {m.f, closing ? json::object() : outLeft}});
            m.keys("door_right", {{0.0F, closing ? outRight : json::object()}, {m.f, closing ? json::object() : outRight}});
            m.keys("spinner", {{0.0F, away}});
        } else if (style == "loop") {
            // Only the spinner is keyed, so the doors rest in their closed setup pose. The full
            // turn ends at the angle it began with, and the loop repeats without a jump.
            m.keys("spinner", {{0.0F, {}}, {m.f, set({{"rotation", 2 * kPi}})}});
        } else {
            fail("the curtain plan has no motion " + style);
        }
    }

private:
    float halfWidth = 1000;
};

// Emblems of the login screen and the lobby buttons: a face with a label, a turning glow and
// a twinkling spark.
class Badge : public Plan {
public:
    void build(Rig& r) override
    {
        // Without a size the face is 120 by 120. The array needs width and height in that order;
        // at throws when one is absent.
        const json size = r.entry().value("size", json::array({120, 120}));
        const float w = size.at(0).get<float>(), h = size.at(1).get<float>();
        const std::string text = r.entry().value("text", std::string());
        const std::string scene = r.entry().value("scene", std::string());
        banner = r.entry().value("shape", std::string("disc")) == "banner";
        // A disc turns a ring around it; a banner pulses a frame around its edge.
        r.picture("glow", banner ? w + 24 : w * 1.3F, banner ? h + 24 : h * 1.3F, [&](Canvas& c) {
            const Rgba gold = withAlpha(parseColor("#f5b041"), 120);
            if (banner) {
                c.roundedBorder(0, 0, c.width(), c.height(), h * 0.36F, 8, gold);
                return;
            }
            c.ellipseOutline(c.width() / 2.0F, c.height() / 2.0F, c.width() / 2.0F - 2, c.height() / 2.0F - 2,
                             std::min(w, h) * 0.08F, gold);
            // This dot makes the turn visible: a plain round ring looks the same at every angle.
            c.ellipse(c.width() / 2.0F, 6, 5, 5, parseColor("#f5b041"));
        });
        r.picture("face", w, h, [&](Canvas& c) {
            const float cw = c.width(), ch = c.height();
            if (banner) {
                c.roundedBox(0, 0, cw, ch, ch * 0.3F, ink(), ink());
                c.roundedBox(3, 3, cw - 6, ch - 6, ch * 0.27F, shade(r.color, 0.15F), shade(r.color, -0.25F));
                if (!scene.empty()) {
                    // A place seen through an oval window across the banner.
                    window(c, scene, std::max(8, static_cast<int>(ch * 0.08F)));
                }
            } else if (!scene.empty()) {
                // A place seen through a round window framed in the badge's colour.
                c.ellipse(cw / 2, ch / 2, cw / 2 - 1, ch / 2 - 1, ink());
                c.ellipse(cw / 2, ch / 2, cw / 2 - 3, ch / 2 - 3, r.color);
                window(c, scene, std::max(6, static_cast<int>(cw * 0.06F)));
                c.ellipse(cw / 2, ch * 0.3F, cw * 0.26F, ch * 0.1F, withAlpha(parseColor("#ffffff"), 28));
            } else {
                c.ellipse(cw / 2, ch / 2, cw / 2 - 1, ch / 2 - 1, ink());
                c.ellipse(cw / 2, ch / 2, cw / 2 - 4, ch / 2 - 4, r.color);
                c.ellipse(cw / 2, ch * 0.38F, cw * 0.3F, ch * 0.18F, withAlpha(shade(r.color, 0.45F), 110));
            }
            if (!text.empty()) {
                const float letters = static_cast<float>(std::max<std::size_t>(1, codePoints(text)));
                // The size is limited by the face's height and by 80% of its width shared among
                // the letters. On a 120 by 120 face two letters get min(50.4, 48) = 48 and five
                // get 19. The floor of 10 wins for long labels, which may then run wider than that
                // 80%.
                const int fontSize = std::max(10, static_cast<int>(std::min(ch * 0.42F, cw * 0.8F / letters)));
                c.text(text, cw / 2, ch / 2, fontSize, parseColor("#ffffff"), std::max(1, fontSize / 14), ink());
            }
        });
        r.picture("spark", std::min(w, h) * 0.25F, std::min(w, h) * 0.25F, [](Canvas& c) {
            // Outer tips at o and inner corners at 0.3 of it alternate around the centre, giving a
            // four-pointed star.
            const float cx = c.width() / 2.0F, cy = c.height() / 2.0F, o = cx - 1, i = o * 0.3F;
            c.polygon({{cx, cy - o}, {cx + i, cy - i}, {cx + o, cy}, {cx + i, cy + i}, {cx, cy + o}, {cx - i, cy + i},
                       {cx - o, cy}, {cx - i, cy - i}},
                      parseColor("#fdfefe"));
        });
        r.bone("root", "", 0, 0);
        r.bone("glow", "root", 0, 0);
        r.bone("face", "root", 0, 0);
        // As a child of the face, at its upper right, the spark follows the face's pulse and adds
        // its own twinkle.
        r.bone("spark", "face", w * 0.36F, h * 0.36F);
        r.slot("glow", "glow", json::array({r.image("glow")}));
        r.slot("face", "face", json::array({r.image("face")}));
        r.slot("spark", "spark", json::array({r.image("spark")}));
    }
    void animate(const Rig&, Motion& m, const std::string& style, const std::string&) override
    {
        if (style != "loop") {
            fail("the badge plan has no motion " + style);
        }
        if (banner) {
            m.swing("glow", {{"scaleX", 0.03F}, {"scaleY", 0.08F}}, 2);
        } else {
            m.keys("glow", {{0.0F, {}}, {m.f, set({{"rotation", 2 * kPi}})}});
        }
        m.swing("face", {{"scaleX", 0.05F}, {"scaleY", 0.05F}});
        m.swing("spark", {{"scaleX", 0.5F}, {"scaleY", 0.5F}, {"rotation", 0.8F}}, 2);
    }

private:
    // The scene drawn inside an ink-rimmed ellipse `inset` pixels in from the face's edges.
    static void window(Canvas& c, const std::string& scene, int inset)
    {
        const float cw = c.width(), ch = c.height();
        // The face must be larger than twice the inset both ways, or nothing is left for the
        // scene. A 120 pixel disc has inset 7, which leaves 106 by 106.
        Canvas place(static_cast<int>(cw) - 2 * inset, static_cast<int>(ch) - 2 * inset);
        if (!drawScene(place, scene)) {
            fail("the badge plan has no scene " + scene);
        }
        place.clipToEllipse(place.width() / 2.0F, place.height() / 2.0F, place.width() / 2.0F, place.height() / 2.0F);
        // The rim's radius is 2 larger than the scene's, 55 against 53 in that case. It is painted
        // before the scene goes on top; the other way round it would cover the picture.
        c.ellipse(cw / 2, ch / 2, cw / 2 - inset + 2, ch / 2 - inset + 2, ink());
        c.compose(place, inset, inset);
    }

    bool banner = false;
};

} // namespace

// Matches the name exactly and hands the caller a new plan to own, so the state stored by one
// build is not shared with another. An unknown name gives a null pointer, which the caller has to
// check.
std::unique_ptr<Plan> heroPlan(const std::string& name)
{
    if (name == "humanoid") {
        return std::make_unique<Humanoid>();
    }
    if (name == "curtain") {
        return std::make_unique<Curtain>();
    }
    if (name == "badge") {
        return std::make_unique<Badge>();
    }
    return nullptr;
}

} // namespace resgen::skeleton
