#include "Skeleton.h"

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>

namespace resgen {
namespace {

using nlohmann::json;

constexpr float kPi = 3.14159265358979F;
constexpr float kFrameRate = 24;

Rgba ink() { return parseColor("#1b2631"); }
Rgba skin() { return parseColor("#f5cba7"); }

// Two decimals keep the files readable; the art does not need more.
double num(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }

[[noreturn]] void fail(const std::string& why) { throw std::runtime_error(why); }

// Bones, slots and pictures of one armature, in the order they are added (parents first,
// slots in draw order).
class Rig {
public:
    explicit Rig(const json& entry)
        : H(entry.value("height", 100.0F)),
          color(parseColor(entry.value("color", std::string("#5dade2")))),
          color2(parseColor(entry.value("color2", std::string("#2c3e50")))),
          _entry(entry)
    {
        if (!(H > 0 && H <= 2048)) {
            fail("height out of range");
        }
    }

    // A name the manifest gives under "names"; every plan states which it needs.
    std::string name(const char* key) const
    {
        const json names = _entry.value("names", json::object());
        if (!names.contains(key) || !names[key].is_string() || names[key].get<std::string>().empty()) {
            fail(std::string("names.") + key + " is missing");
        }
        return names[key].get<std::string>();
    }
    std::string optionalName(const char* key) const
    {
        const json names = _entry.value("names", json::object());
        return names.contains(key) && names[key].is_string() ? names[key].get<std::string>() : std::string();
    }
    const json& entry() const { return _entry; }

    void bone(const std::string& name, const std::string& parent, float x, float y, float rotation = 0)
    {
        if (!_boneNames.insert(name).second) {
            fail("bone " + name + " twice");
        }
        json b = {{"name", name}, {"x", num(x)}, {"y", num(y)}};
        if (!parent.empty()) {
            b["parent"] = parent;
        }
        if (rotation != 0) {
            b["rotation"] = num(rotation);
        }
        bones.push_back(std::move(b));
    }

    // A picture of w x h pixels (one design unit each), drawn once and shared by displays.
    void picture(const std::string& region, float w, float h, const std::function<void(Canvas&)>& draw)
    {
        if (_sizes.count(region) != 0) {
            return;
        }
        const int pw = std::max(1, static_cast<int>(std::lround(w)));
        const int ph = std::max(1, static_cast<int>(std::lround(h)));
        auto canvas = std::make_unique<Canvas>(pw, ph);
        draw(*canvas);
        _sizes[region] = {pw, ph};
        regions.push_back({region, std::move(canvas)});
    }

    json image(const std::string& region, float x = 0, float y = 0, float rotation = 0, float scaleX = 1,
               float scaleY = 1) const
    {
        const auto it = _sizes.find(region);
        if (it == _sizes.end()) {
            fail("no picture " + region);
        }
        json d = {{"type", "image"}, {"name", region}, {"x", num(x)}, {"y", num(y)},
                  {"width", it->second.first}, {"height", it->second.second}};
        if (rotation != 0) {
            d["rotation"] = num(rotation);
        }
        if (scaleX != 1 || scaleY != 1) {
            d["scaleX"] = num(scaleX);
            d["scaleY"] = num(scaleY);
        }
        return d;
    }

    void slot(const std::string& name, const std::string& bone, json displays)
    {
        if (!_slotNames.insert(name).second) {
            fail("slot " + name + " twice");
        }
        if (_boneNames.count(bone) == 0) {
            fail("slot " + name + " on unknown bone " + bone);
        }
        slots.push_back({{"name", name}, {"bone", bone}, {"displays", std::move(displays)}});
    }

    // A slot that only marks a place: views hang their own nodes there.
    void point(const std::string& name, const std::string& bone) { slot(name, bone, json::array({{{"type", "empty"}}})); }

    // A box centred on its bone, so its points and the bone's position both say where it is.
    void box(const std::string& slotName, const std::string& bone, float halfWidth, float y0, float y1)
    {
        slot(slotName, bone,
             json::array({{{"type", "boundingBox"},
                           {"vertices", {num(-halfWidth), num(y0), num(halfWidth), num(y0), num(halfWidth), num(y1),
                                         num(-halfWidth), num(y1)}}}}));
    }

    // "anchors": {"HP": [x, y], ...}: places on the root, in units of the height, one bone and
    // one empty slot each.
    void anchors()
    {
        const json list = _entry.value("anchors", json::object());
        for (const auto& [anchor, at] : list.items()) {
            if (!at.is_array() || at.size() != 2) {
                fail("anchor " + anchor + " is not [x, y]");
            }
            bone(anchor, "root", at[0].get<float>() * H, at[1].get<float>() * H);
            point(anchor, anchor);
        }
    }

    float H;
    Rgba color;
    Rgba color2;
    json bones = json::array();
    json slots = json::array();
    std::vector<Region> regions;

private:
    const json& _entry;
    std::set<std::string> _boneNames;
    std::set<std::string> _slotNames;
    std::map<std::string, std::pair<int, int>> _sizes;
};

// The tracks of one animation of `frames` frames.
class Motion {
public:
    explicit Motion(float frames) : f(frames) {}

    struct Channel {
        const char* property;
        float amplitude;
        float phase = 0;
    };

    // Explicit keyframes of one bone: time and the offsets from the setup pose.
    void keys(const std::string& bone, const std::vector<std::pair<float, json>>& frames)
    {
        json list = json::array();
        for (const auto& [t, values] : frames) {
            json k = values.is_object() ? values : json::object();
            k["t"] = num(t);
            list.push_back(std::move(k));
        }
        add(bone, std::move(list));
    }

    // A sine swing of a few properties over the whole animation, `cycles` times: loops meet
    // their start. Scales swing around 1.
    void swing(const std::string& bone, const std::vector<Channel>& channels, int cycles = 1)
    {
        constexpr int kSteps = 8;
        json list = json::array();
        for (int i = 0; i <= kSteps * cycles; ++i) {
            json k = {{"t", num(f * static_cast<float>(i) / static_cast<float>(kSteps * cycles))}};
            const float angle = 2 * kPi * static_cast<float>(i) / kSteps;
            for (const Channel& c : channels) {
                const std::string p = c.property;
                const float base = p.rfind("scale", 0) == 0 ? 1.0F : 0.0F;
                k[p] = num(base + c.amplitude * std::sin(angle + c.phase));
            }
            list.push_back(std::move(k));
        }
        add(bone, std::move(list));
    }

    void show(const std::string& slot, int display)
    {
        slots.push_back({{"name", slot}, {"frames", json::array({{{"t", 0}, {"display", display}}})}});
    }

    bool has(const std::string& bone) const { return _bones.count(bone) != 0; }

    float f;
    json bones = json::array();
    json slots = json::array();

private:
    void add(const std::string& bone, json frames)
    {
        if (!_bones.insert(bone).second) {
            fail("two tracks for bone " + bone);
        }
        bones.push_back({{"name", bone}, {"frames", std::move(frames)}});
    }
    std::set<std::string> _bones;
};

json set(std::initializer_list<std::pair<const char*, float>> values)
{
    json k = json::object();
    for (const auto& [p, v] : values) {
        k[p] = num(v);
    }
    return k;
}

std::size_t codePoints(const std::string& text)
{
    std::size_t n = 0;
    for (const char ch : text) {
        n += (static_cast<unsigned char>(ch) & 0xC0U) != 0x80U ? 1 : 0;
    }
    return n;
}

// ---- shared pictures -----------------------------------------------------------------------

void drawGround(Canvas& c)
{
    c.ellipse(c.width() / 2.0F, c.height() / 2.0F, c.width() / 2.0F - 1, c.height() / 2.0F - 1, parseColor("#00000066"));
}

void drawLeg(Canvas& c, Rgba color)
{
    const float w = c.width(), h = c.height();
    c.capsule(w * 0.12F, 0, w * 0.76F, h * 0.9F, ink());
    c.capsule(w * 0.2F, 1, w * 0.6F, h * 0.86F, color);
    c.roundedBox(0, h * 0.8F, w, h * 0.2F, h * 0.08F, ink(), ink());
}

void drawTorso(Canvas& c, Rgba color, Rgba belt)
{
    const float w = c.width(), h = c.height();
    c.roundedBox(0, 0, w, h, w * 0.25F, ink(), ink());
    c.roundedBox(2, 2, w - 4, h - 4, w * 0.22F, shade(color, 0.12F), shade(color, -0.2F));
    c.roundedBox(2, h * 0.72F, w - 4, h * 0.12F, 1, belt, belt);
}

// A face looking left; from behind (`back`) only the hair shows.
void drawHead(Canvas& c, Rgba skinColor, Rgba hair, bool back, Rgba eyes)
{
    const float w = c.width(), h = c.height();
    c.ellipse(w / 2, h / 2, w / 2 - 1, h / 2 - 1, ink());
    c.ellipse(w / 2, h / 2, w / 2 - 3, h / 2 - 3, back ? hair : skinColor);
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

// A gun pointing left, the hand at its grip.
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
    c.ellipse(cx - r * 1.5F, cy, r * 0.45F, r * 0.45F, ink());
    c.ellipse(cx + r * 1.1F, cy, r * 0.45F, r * 0.45F, ink());
}

// ---- body plans -----------------------------------------------------------------------------

class Plan {
public:
    virtual ~Plan() = default;
    virtual void build(Rig& rig) = 0;
    // Styles every plan knows: idle, walk, attack, dead; humanoids add idle_shoot, walk_shoot
    // and skill, the curtain close, loop and open, badges loop.
    virtual void animate(const Rig& rig, Motion& m, const std::string& style, const std::string& view) = 0;
};

// The hero: a front slot set (facing left, mirrored for right) and a back slot set (facing up),
// told apart by their name prefixes. Each set has its aim bone, gun and fire point; the gun of
// the other set shrinks to nothing while one set plays.
class Humanoid : public Plan {
public:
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
        r.bone(front + aim, "chest", -H * 0.05F, H * 0.22F);
        r.bone(frontGun, front + aim, 0, 0);
        r.bone(front + fire, front + aim, -H * 0.4F, H * 0.02F);
        r.bone(back + aim, "chest", H * 0.07F, H * 0.24F);
        r.bone(backGun, back + aim, 0, 0);
        r.bone(back + fire, back + aim, 0, H * 0.42F);
        r.bone(r.name("foot"), "root", 0, 0);
        r.bone(r.name("body"), "root", 0, 0);

        r.slot("ground", "root", json::array({r.image("ground")}));
        // Seen from behind the gun points up, in front of the hero and so behind the body.
        r.slot(back + weapon, backGun, json::array({r.image("weapon", 0, H * 0.17F, kPi / 2)}));
        r.slot("leg_back", "leg_back", json::array({r.image("leg", 0, -H * 0.19F)}));
        r.slot("leg_front", "leg_front", json::array({r.image("leg", 0, -H * 0.19F)}));
        r.slot("body", "chest", json::array({r.image("body", 0, H * 0.16F)}));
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

    void animate(const Rig& r, Motion& m, const std::string& style, const std::string& view) override
    {
        const float H = r.H;
        const bool fromBehind = view == "back";
        m.show("head", fromBehind ? 1 : 0);
        const std::string hidden = fromBehind ? frontGun : backGun;
        const std::string shown = fromBehind ? backGun : frontGun;
        m.keys(hidden, {{0.0F, set({{"scaleX", 0}, {"scaleY", 0}})}});
        const bool walking = style == "walk" || style == "walk_shoot";
        if (style == "idle" || style == "idle_shoot") {
            m.swing("chest", {{"y", H * 0.012F}});
            m.swing("skull", {{"rotation", 0.03F, kPi / 2}});
        } else if (walking) {
            m.swing("leg_front", {{"rotation", 0.5F}});
            m.swing("leg_back", {{"rotation", 0.5F, kPi}});
            m.swing("pelvis", {{"y", H * 0.02F, kPi / 2}}, 2);
        } else if (style == "skill") {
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
            const float kick = fromBehind ? -H * 0.04F : H * 0.04F;
            std::vector<std::pair<float, json>> frames;
            for (int shot = 0; shot < 2; ++shot) {
                const float t0 = m.f * static_cast<float>(shot) / 2;
                frames.push_back({t0, {}});
                frames.push_back({t0 + m.f * 0.06F, set({{along, kick}})});
                frames.push_back({t0 + m.f * 0.25F, {}});
            }
            frames.push_back({m.f, {}});
            m.keys(shown, frames);
        }
    }

private:
    std::string front, back, frontGun, backGun;
};

// Monsters: a foot box, a body box, an attack box in front (art faces left) and a crash box,
// each centred on its own bone; the fire point in the mouth; anchors from the manifest.
class Monster : public Plan {
public:
    void build(Rig& r) override
    {
        r.bone("root", "", 0, 0);
        r.picture("ground", width(r) * 0.8F, r.H * 0.16F, drawGround);
        r.slot("ground", "root", json::array({r.image("ground")}));
        mouth = buildBody(r);
        if (const std::string fire = r.optionalName("fire"); !fire.empty()) {
            r.bone(fire, mouth, mouthAt.first * r.H, mouthAt.second * r.H);
            r.point(fire, fire);
        }
        r.anchors();
        const float W = width(r), H = r.H;
        r.bone(r.name("foot"), "root", 0, 0);
        r.box(r.name("foot") + "_boundingBox", r.name("foot"), W * 0.32F, -H * 0.05F, H * 0.05F);
        r.bone(r.name("body"), "root", 0, H * 0.45F);
        r.box(r.name("body") + "_boundingBox", r.name("body"), W * 0.36F, -H * 0.4F, H * 0.4F);
        r.bone(r.name("attack"), "root", -W * 0.5F, H * 0.4F);
        r.box(r.name("attack") + "_boundingBox", r.name("attack"), W * 0.3F, -H * 0.35F, H * 0.35F);
        r.bone(r.name("crash"), "root", 0, H * 0.45F);
        r.box(r.name("crash") + "_boundingBox", r.name("crash"), W * 0.42F, -H * 0.45F, H * 0.45F);
    }

protected:
    virtual float widthFactor() const = 0;
    float width(const Rig& r) const { return r.H * widthFactor(); }
    // Adds the plan's own bones, pictures and slots; answers the bone that carries the mouth.
    virtual std::string buildBody(Rig& r) = 0;

    std::string mouth;
    std::pair<float, float> mouthAt{0, 0}; // the fire point on the mouth bone, in heights
};

// Zombies, soldiers, casters: upright on two legs, arms reaching forward.
class Biped : public Monster {
    float widthFactor() const override { return 0.6F; }
    std::string buildBody(Rig& r) override
    {
        const float H = r.H;
        r.picture("leg", H * 0.14F, H * 0.42F, [&](Canvas& c) { drawLeg(c, r.color2); });
        r.picture("body", H * 0.4F, H * 0.38F, [&](Canvas& c) { drawTorso(c, r.color, r.color2); });
        r.picture("head", H * 0.3F, H * 0.3F,
                  [&](Canvas& c) { drawHead(c, shade(r.color, 0.45F), r.color2, false, parseColor("#ec7063")); });
        r.picture("arm", H * 0.36F, H * 0.1F, [&](Canvas& c) { drawArm(c, shade(r.color, 0.3F)); });
        r.bone("pelvis", "root", 0, H * 0.4F);
        r.bone("leg_back", "pelvis", H * 0.06F, 0);
        r.bone("leg_front", "pelvis", -H * 0.05F, 0);
        r.bone("chest", "pelvis", 0, H * 0.02F, -0.12F);
        r.bone("skull", "chest", -H * 0.02F, H * 0.33F);
        r.bone("arm_back", "chest", H * 0.04F, H * 0.26F);
        r.bone("arm_front", "chest", -H * 0.06F, H * 0.25F);
        r.slot("arm_back", "arm_back", json::array({r.image("arm", -H * 0.15F, 0)}));
        r.slot("leg_back", "leg_back", json::array({r.image("leg", 0, -H * 0.19F)}));
        r.slot("leg_front", "leg_front", json::array({r.image("leg", 0, -H * 0.19F)}));
        r.slot("body", "chest", json::array({r.image("body", 0, H * 0.17F)}));
        r.slot("head", "skull", json::array({r.image("head", 0, H * 0.13F)}));
        r.slot("arm_front", "arm_front", json::array({r.image("arm", -H * 0.15F, 0)}));
        mouthAt = {-0.12F, 0.1F};
        return "skull";
    }
    void animate(const Rig& r, Motion& m, const std::string& style, const std::string&) override
    {
        const float H = r.H;
        if (style == "idle") {
            m.swing("chest", {{"rotation", 0.04F}, {"y", H * 0.01F, kPi / 2}});
            m.swing("arm_front", {{"rotation", 0.08F}});
            m.swing("arm_back", {{"rotation", 0.08F, kPi / 3}});
        } else if (style == "walk") {
            m.swing("leg_front", {{"rotation", 0.45F}});
            m.swing("leg_back", {{"rotation", 0.45F, kPi}});
            m.swing("pelvis", {{"y", H * 0.02F, kPi / 2}}, 2);
            m.swing("arm_front", {{"rotation", 0.15F, kPi}});
        } else if (style == "attack") {
            m.keys("arm_front", {{0.0F, {}}, {m.f * 0.35F, set({{"rotation", 0.9F}})},
                                 {m.f * 0.5F, set({{"rotation", -0.4F}})}, {m.f, {}}});
            m.keys("chest", {{0.0F, {}}, {m.f * 0.35F, set({{"x", H * 0.03F}})},
                             {m.f * 0.5F, set({{"x", -H * 0.06F}, {"rotation", -0.1F}})}, {m.f, {}}});
        } else if (style == "dead") {
            m.keys("pelvis", {{0.0F, {}},
                              {m.f * 0.6F, set({{"rotation", 1.45F}, {"x", H * 0.05F}, {"y", -H * 0.28F}})},
                              {m.f, set({{"rotation", kPi / 2}, {"x", H * 0.05F}, {"y", -H * 0.3F}})}});
        } else {
            fail("the biped plan has no motion " + style);
        }
    }
};

// Beetles and worms on six legs: a shell, a head with mandibles in front.
class Bug : public Monster {
    float widthFactor() const override { return 1.3F; }
    std::string buildBody(Rig& r) override
    {
        const float H = r.H;
        r.picture("shell", H * 1.05F, H * 0.56F, [&](Canvas& c) {
            const float w = c.width(), h = c.height();
            c.ellipse(w / 2, h / 2, w / 2 - 1, h / 2 - 1, ink());
            c.ellipse(w / 2, h / 2, w / 2 - 3, h / 2 - 3, r.color);
            c.ellipse(w * 0.55F, h * 0.35F, w * 0.28F, h * 0.14F, withAlpha(shade(r.color, 0.45F), 160));
            for (int i = 1; i <= 3; ++i) {
                c.ellipse(w * (0.25F + 0.18F * i), h * 0.62F, w * 0.05F, h * 0.08F, r.color2);
            }
        });
        r.picture("head", H * 0.4F, H * 0.36F, [&](Canvas& c) {
            const float w = c.width(), h = c.height();
            c.polygon({{0, h * 0.25F}, {w * 0.35F, h * 0.4F}, {w * 0.05F, h * 0.55F}}, ink());
            c.polygon({{0, h * 0.85F}, {w * 0.35F, h * 0.6F}, {w * 0.05F, h * 0.5F}}, ink());
            c.ellipse(w * 0.6F, h / 2, w * 0.38F, h * 0.42F, ink());
            c.ellipse(w * 0.6F, h / 2, w * 0.34F, h * 0.38F, shade(r.color, -0.25F));
            drawEyes(c, w * 0.52F, h * 0.4F, h * 0.08F, parseColor("#f7dc6f"));
        });
        r.picture("legs", H * 0.5F, H * 0.3F, [&](Canvas& c) {
            const float w = c.width(), h = c.height();
            for (int i = 0; i < 3; ++i) {
                const float x = w * (0.2F + 0.3F * i);
                c.polygon({{x - 2, 0}, {x + 2, 0}, {x - w * 0.06F + 2, h}, {x - w * 0.06F - 2, h}}, ink());
            }
        });
        r.bone("shell", "root", 0, H * 0.34F);
        r.bone("head", "shell", -H * 0.6F, -H * 0.02F);
        r.bone("legs_front", "shell", -H * 0.2F, -H * 0.16F);
        r.bone("legs_back", "shell", H * 0.22F, -H * 0.16F);
        r.slot("legs_back", "legs_back", json::array({r.image("legs")}));
        r.slot("body", "shell", json::array({r.image("shell")}));
        r.slot("legs_front", "legs_front", json::array({r.image("legs")}));
        r.slot("head", "head", json::array({r.image("head")}));
        mouthAt = {-0.16F, 0};
        return "head";
    }
    void animate(const Rig& r, Motion& m, const std::string& style, const std::string&) override
    {
        const float H = r.H;
        if (style == "idle") {
            m.swing("shell", {{"y", H * 0.015F}});
            m.swing("head", {{"rotation", 0.05F, kPi / 2}});
        } else if (style == "walk") {
            m.swing("legs_front", {{"rotation", 0.25F}}, 2);
            m.swing("legs_back", {{"rotation", 0.25F, kPi}}, 2);
            m.swing("shell", {{"y", H * 0.02F, kPi / 2}}, 2);
        } else if (style == "attack") {
            m.keys("head", {{0.0F, {}}, {m.f * 0.3F, set({{"x", H * 0.08F}})},
                            {m.f * 0.5F, set({{"x", -H * 0.12F}})}, {m.f, {}}});
            m.keys("shell", {{0.0F, {}}, {m.f * 0.3F, set({{"scaleX", 0.92F}})},
                             {m.f * 0.5F, set({{"scaleX", 1.06F}})}, {m.f, {}}});
        } else if (style == "dead") {
            m.keys("shell", {{0.0F, {}}, {m.f * 0.6F, set({{"rotation", kPi}, {"y", -H * 0.08F}})},
                             {m.f, set({{"rotation", kPi}, {"y", -H * 0.08F}})}});
        } else {
            fail("the bug plan has no motion " + style);
        }
    }
};

// Hounds and toads on four legs.
class Hound : public Monster {
    float widthFactor() const override { return 1.3F; }
    std::string buildBody(Rig& r) override
    {
        const float H = r.H;
        r.picture("torso", H * 1.1F, H * 0.4F, [&](Canvas& c) {
            const float w = c.width(), h = c.height();
            c.roundedBox(0, 0, w, h, h * 0.45F, ink(), ink());
            c.roundedBox(2, 2, w - 4, h - 4, h * 0.42F, shade(r.color, 0.1F), shade(r.color, -0.25F));
        });
        r.picture("head", H * 0.42F, H * 0.34F, [&](Canvas& c) {
            const float w = c.width(), h = c.height();
            c.polygon({{w * 0.6F, 0}, {w * 0.85F, h * 0.35F}, {w * 0.55F, h * 0.35F}}, ink());
            c.roundedBox(0, h * 0.25F, w, h * 0.7F, h * 0.25F, ink(), ink());
            c.roundedBox(2, h * 0.25F + 2, w - 4, h * 0.7F - 4, h * 0.22F, shade(r.color, 0.15F), r.color);
            c.ellipse(w * 0.45F, h * 0.45F, h * 0.08F, h * 0.08F, parseColor("#f7dc6f"));
            c.roundedBox(w * 0.02F, h * 0.7F, w * 0.4F, h * 0.06F, 1, ink(), ink());
        });
        r.picture("legs", H * 0.3F, H * 0.36F, [&](Canvas& c) {
            const float w = c.width(), h = c.height();
            c.capsule(w * 0.05F, 0, w * 0.3F, h, ink());
            c.capsule(w * 0.6F, 0, w * 0.3F, h, ink());
            c.capsule(w * 0.05F + 2, 2, w * 0.3F - 4, h - 4, shade(r.color, -0.3F));
            c.capsule(w * 0.6F + 2, 2, w * 0.3F - 4, h - 4, shade(r.color, -0.3F));
        });
        r.picture("tail", H * 0.4F, H * 0.1F, [&](Canvas& c) {
            c.polygon({{0, c.height() * 0.2F}, {static_cast<float>(c.width()), c.height() * 0.5F},
                       {0, c.height() * 0.8F}},
                      ink());
        });
        r.bone("torso", "root", 0, H * 0.48F);
        r.bone("head", "torso", -H * 0.55F, H * 0.12F);
        r.bone("tail", "torso", H * 0.52F, H * 0.1F, -0.4F);
        r.bone("legs_fore", "torso", -H * 0.35F, -H * 0.1F);
        r.bone("legs_hind", "torso", H * 0.35F, -H * 0.1F);
        r.slot("tail", "tail", json::array({r.image("tail", H * 0.18F, 0)}));
        r.slot("legs_hind", "legs_hind", json::array({r.image("legs", 0, -H * 0.18F)}));
        r.slot("legs_fore", "legs_fore", json::array({r.image("legs", 0, -H * 0.18F)}));
        r.slot("body", "torso", json::array({r.image("torso")}));
        r.slot("head", "head", json::array({r.image("head")}));
        mouthAt = {-0.2F, -0.04F};
        return "head";
    }
    void animate(const Rig& r, Motion& m, const std::string& style, const std::string&) override
    {
        const float H = r.H;
        if (style == "idle") {
            m.swing("torso", {{"y", H * 0.012F}});
            m.swing("tail", {{"rotation", 0.3F}}, 2);
            m.swing("head", {{"rotation", 0.05F, kPi / 2}});
        } else if (style == "walk") {
            m.swing("legs_fore", {{"rotation", 0.4F}}, 2);
            m.swing("legs_hind", {{"rotation", 0.4F, kPi}}, 2);
            m.swing("torso", {{"rotation", 0.06F}, {"y", H * 0.03F, kPi / 2}}, 2);
        } else if (style == "attack") {
            m.keys("torso", {{0.0F, {}}, {m.f * 0.3F, set({{"x", H * 0.05F}, {"y", -H * 0.04F}})},
                             {m.f * 0.5F, set({{"x", -H * 0.15F}, {"y", H * 0.1F}})}, {m.f, {}}});
            m.keys("head", {{0.0F, {}}, {m.f * 0.3F, set({{"rotation", 0.3F}})},
                            {m.f * 0.5F, set({{"rotation", -0.25F}})}, {m.f, {}}});
        } else if (style == "dead") {
            m.keys("torso", {{0.0F, {}}, {m.f * 0.6F, set({{"rotation", 0.25F}, {"y", -H * 0.25F}})},
                             {m.f, set({{"rotation", 0.25F}, {"y", -H * 0.25F}})}});
            m.keys("legs_fore", {{0.0F, {}}, {m.f * 0.6F, set({{"rotation", 1.2F}})}, {m.f, set({{"rotation", 1.2F}})}});
            m.keys("legs_hind", {{0.0F, {}}, {m.f * 0.6F, set({{"rotation", 1.2F}})}, {m.f, set({{"rotation", 1.2F}})}});
        } else {
            fail("the hound plan has no motion " + style);
        }
    }
};

// Slimes: one blob that squashes and stretches.
class Slime : public Monster {
    float widthFactor() const override { return 1.0F; }
    std::string buildBody(Rig& r) override
    {
        const float H = r.H;
        r.picture("blob", H * 0.95F, H * 0.85F, [&](Canvas& c) {
            const float w = c.width(), h = c.height();
            c.ellipse(w / 2, h * 0.6F, w / 2 - 1, h * 0.4F - 1, ink());
            c.ellipse(w / 2, h * 0.42F, w * 0.36F, h * 0.4F, ink());
            c.ellipse(w / 2, h * 0.6F, w / 2 - 3, h * 0.4F - 3, r.color);
            c.ellipse(w / 2, h * 0.42F, w * 0.36F - 2, h * 0.4F - 2, r.color);
            c.ellipse(w * 0.62F, h * 0.28F, w * 0.1F, h * 0.08F, withAlpha(parseColor("#ffffff"), 150));
            drawEyes(c, w * 0.38F, h * 0.5F, h * 0.07F, parseColor("#ffffff"));
        });
        r.bone("blob", "root", 0, 0);
        r.slot("body", "blob", json::array({r.image("blob", 0, H * 0.42F)}));
        mouthAt = {-0.25F, 0.45F};
        return "blob";
    }
    void animate(const Rig& r, Motion& m, const std::string& style, const std::string&) override
    {
        const float H = r.H;
        if (style == "idle") {
            m.swing("blob", {{"scaleX", 0.05F}, {"scaleY", -0.05F}});
        } else if (style == "walk") {
            m.keys("blob", {{0.0F, set({{"scaleY", 0.85F}, {"scaleX", 1.1F}})},
                            {m.f * 0.25F, set({{"y", H * 0.15F}, {"scaleY", 1.1F}, {"scaleX", 0.9F}})},
                            {m.f * 0.5F, set({{"scaleY", 0.85F}, {"scaleX", 1.1F}})},
                            {m.f * 0.75F, set({{"y", H * 0.15F}, {"scaleY", 1.1F}, {"scaleX", 0.9F}})},
                            {m.f, set({{"scaleY", 0.85F}, {"scaleX", 1.1F}})}});
        } else if (style == "attack") {
            m.keys("blob", {{0.0F, {}},
                            {m.f * 0.3F, set({{"x", H * 0.05F}, {"scaleX", 0.85F}, {"scaleY", 1.2F}})},
                            {m.f * 0.5F, set({{"x", -H * 0.12F}, {"scaleX", 1.3F}, {"scaleY", 0.8F}})},
                            {m.f, {}}});
        } else if (style == "dead") {
            m.keys("blob", {{0.0F, {}}, {m.f * 0.6F, set({{"scaleX", 1.6F}, {"scaleY", 0.15F}})},
                            {m.f, set({{"scaleX", 1.6F}, {"scaleY", 0.15F}})}});
        } else {
            fail("the slime plan has no motion " + style);
        }
    }
};

// The sandworm boss: a chain of segments behind a head with mandibles.
class Worm : public Monster {
    static constexpr int kSegments = 4;
    float widthFactor() const override { return 2.0F; }
    static std::string segment(int i) { return "segment" + std::to_string(i); }
    std::string buildBody(Rig& r) override
    {
        const float H = r.H;
        for (int i = 1; i <= kSegments; ++i) {
            const float size = H * (0.56F - 0.06F * static_cast<float>(i));
            r.picture(segment(i), size * 1.1F, size, [&, i](Canvas& c) {
                const float w = c.width(), h = c.height();
                c.ellipse(w / 2, h / 2, w / 2 - 1, h / 2 - 1, ink());
                c.ellipse(w / 2, h / 2, w / 2 - 3, h / 2 - 3, shade(r.color, i % 2 == 0 ? -0.1F : 0.05F));
                c.ellipse(w * 0.5F, h * 0.3F, w * 0.3F, h * 0.1F, withAlpha(shade(r.color, 0.4F), 140));
            });
        }
        r.picture("head", H * 0.62F, H * 0.56F, [&](Canvas& c) {
            const float w = c.width(), h = c.height();
            c.polygon({{0, h * 0.15F}, {w * 0.4F, h * 0.35F}, {w * 0.1F, h * 0.5F}}, parseColor("#f5b041"));
            c.polygon({{0, h * 0.85F}, {w * 0.4F, h * 0.65F}, {w * 0.1F, h * 0.5F}}, parseColor("#f5b041"));
            c.ellipse(w * 0.6F, h / 2, w * 0.38F, h * 0.45F, ink());
            c.ellipse(w * 0.6F, h / 2, w * 0.35F, h * 0.42F, r.color2);
            drawEyes(c, w * 0.5F, h * 0.36F, h * 0.07F, parseColor("#ec7063"));
            c.polygon({{w * 0.5F, h * 0.05F}, {w * 0.6F, -h * 0.1F}, {w * 0.7F, h * 0.05F}}, parseColor("#f5b041"));
        });
        r.bone(segment(kSegments), "root", H * 0.7F, H * 0.22F);
        for (int i = kSegments - 1; i >= 1; --i) {
            r.bone(segment(i), segment(i + 1), -H * 0.36F, H * 0.05F);
        }
        r.bone("head", segment(1), -H * 0.38F, H * 0.14F);
        for (int i = kSegments; i >= 1; --i) {
            r.slot(segment(i), segment(i), json::array({r.image(segment(i))}));
        }
        r.slot("head", "head", json::array({r.image("head")}));
        mouthAt = {-0.3F, 0};
        return "head";
    }
    void animate(const Rig& r, Motion& m, const std::string& style, const std::string&) override
    {
        const float H = r.H;
        if (style == "idle" || style == "walk") {
            const float amplitude = style == "idle" ? 0.06F : 0.12F;
            for (int i = 1; i <= kSegments; ++i) {
                m.swing(segment(i), {{"rotation", amplitude, kPi * static_cast<float>(i) / 3}});
            }
            m.swing("head", {{"rotation", amplitude}, {"y", H * 0.02F, kPi / 2}});
        } else if (style == "attack") {
            m.keys("head", {{0.0F, {}}, {m.f * 0.3F, set({{"rotation", 0.35F}, {"y", H * 0.08F}})},
                            {m.f * 0.5F, set({{"rotation", -0.35F}, {"x", -H * 0.1F}})}, {m.f, {}}});
            m.keys(segment(1), {{0.0F, {}}, {m.f * 0.5F, set({{"x", -H * 0.08F}})}, {m.f, {}}});
        } else if (style == "dead") {
            for (int i = 1; i <= kSegments; ++i) {
                m.keys(segment(i), {{0.0F, {}}, {m.f * 0.6F, set({{"rotation", 0.15F}, {"y", -H * 0.04F}})},
                                    {m.f, set({{"rotation", 0.15F}, {"y", -H * 0.04F}})}});
            }
            m.keys("head", {{0.0F, {}}, {m.f * 0.6F, set({{"rotation", 0.6F}, {"y", -H * 0.3F}})},
                            {m.f, set({{"rotation", 0.6F}, {"y", -H * 0.3F}})}});
        } else {
            fail("the worm plan has no motion " + style);
        }
    }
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
            m.keys("door_left", {{0.0F, closing ? outLeft : json::object()}, {m.f, closing ? json::object() : outLeft}});
            m.keys("door_right", {{0.0F, closing ? outRight : json::object()}, {m.f, closing ? json::object() : outRight}});
            m.keys("spinner", {{0.0F, away}});
        } else if (style == "loop") {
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
        const json size = r.entry().value("size", json::array({120, 120}));
        const float w = size.at(0).get<float>(), h = size.at(1).get<float>();
        const std::string text = r.entry().value("text", std::string());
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
            c.ellipse(c.width() / 2.0F, 6, 5, 5, parseColor("#f5b041"));
        });
        r.picture("face", w, h, [&](Canvas& c) {
            const float cw = c.width(), ch = c.height();
            if (banner) {
                c.roundedBox(0, 0, cw, ch, ch * 0.3F, ink(), ink());
                c.roundedBox(3, 3, cw - 6, ch - 6, ch * 0.27F, shade(r.color, 0.15F), shade(r.color, -0.25F));
            } else {
                c.ellipse(cw / 2, ch / 2, cw / 2 - 1, ch / 2 - 1, ink());
                c.ellipse(cw / 2, ch / 2, cw / 2 - 4, ch / 2 - 4, r.color);
                c.ellipse(cw / 2, ch * 0.38F, cw * 0.3F, ch * 0.18F, withAlpha(shade(r.color, 0.45F), 110));
            }
            if (!text.empty()) {
                const float letters = static_cast<float>(std::max<std::size_t>(1, codePoints(text)));
                const int fontSize = std::max(10, static_cast<int>(std::min(ch * 0.42F, cw * 0.8F / letters)));
                c.text(text, cw / 2, ch / 2, fontSize, parseColor("#ffffff"), std::max(1, fontSize / 14), ink());
            }
        });
        r.picture("spark", std::min(w, h) * 0.25F, std::min(w, h) * 0.25F, [](Canvas& c) {
            const float cx = c.width() / 2.0F, cy = c.height() / 2.0F, o = cx - 1, i = o * 0.3F;
            c.polygon({{cx, cy - o}, {cx + i, cy - i}, {cx + o, cy}, {cx + i, cy + i}, {cx, cy + o}, {cx - i, cy + i},
                       {cx - o, cy}, {cx - i, cy - i}},
                      parseColor("#fdfefe"));
        });
        r.bone("root", "", 0, 0);
        r.bone("glow", "root", 0, 0);
        r.bone("face", "root", 0, 0);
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
    bool banner = false;
};

std::unique_ptr<Plan> planOf(const std::string& name)
{
    if (name == "humanoid") {
        return std::make_unique<Humanoid>();
    }
    if (name == "biped") {
        return std::make_unique<Biped>();
    }
    if (name == "bug") {
        return std::make_unique<Bug>();
    }
    if (name == "hound") {
        return std::make_unique<Hound>();
    }
    if (name == "slime") {
        return std::make_unique<Slime>();
    }
    if (name == "worm") {
        return std::make_unique<Worm>();
    }
    if (name == "curtain") {
        return std::make_unique<Curtain>();
    }
    if (name == "badge") {
        return std::make_unique<Badge>();
    }
    fail("unknown plan \"" + name + "\"");
}

void substitute(json& value, const std::string& key, const std::string& text)
{
    if (value.is_string()) {
        std::string s = value.get<std::string>();
        for (std::size_t pos = s.find(key); pos != std::string::npos; pos = s.find(key, pos + text.size())) {
            s.replace(pos, key.size(), text);
        }
        value = s;
    } else if (value.is_structured()) {
        for (auto& item : value) {
            substitute(item, key, text);
        }
    }
}

// An animation entry with "count": n stands for n copies, "{n}" replaced by 1..n; a count
// that is a text names the entry's field that holds the number ("count": "attacks").
std::vector<json> animationEntries(const json& entry)
{
    std::vector<json> result;
    for (const json& a : entry.value("animations", json::array())) {
        const auto counted = a.find("count");
        const int count = counted == a.end()          ? 1
                          : counted->is_string()      ? entry.value(counted->get<std::string>(), 0)
                                                      : counted->get<int>();
        for (int n = 1; n <= count; ++n) {
            json copy = a;
            copy.erase("count");
            if (a.contains("count")) {
                substitute(copy, "{n}", std::to_string(n));
            }
            result.push_back(std::move(copy));
        }
    }
    return result;
}

} // namespace

SkeletonArt buildSkeleton(const json& entry)
{
    if (!entry.is_object()) {
        fail("a skeleton entry is not an object");
    }
    Rig rig(entry);
    auto plan = planOf(entry.value("plan", std::string()));
    plan->build(rig);

    json animations = json::array();
    std::set<std::string> names;
    for (const json& a : animationEntries(entry)) {
        const std::string name = a.value("name", std::string());
        if (name.empty() || !names.insert(name).second) {
            fail("animation \"" + name + "\" has no name or comes twice");
        }
        const float frames = a.value("frames", 24.0F);
        if (!(frames > 0 && frames <= 2400)) {
            fail("animation " + name + " has a bad frame count");
        }
        Motion motion(frames);
        plan->animate(rig, motion, a.value("motion", std::string("idle")), a.value("view", std::string("front")));
        json events = json::array();
        for (const json& e : a.value("events", json::array())) {
            const float t = e.value("t", 0.0F);
            if (t < 0 || t > frames) {
                fail("animation " + name + " has an event outside its frames");
            }
            events.push_back({{"t", num(t)}, {"name", e.at("name").get<std::string>()}, {"int", e.value("int", 0)}});
        }
        json out = {{"name", name}, {"duration", num(frames)}, {"playTimes", a.value("playTimes", 1)},
                    {"bones", motion.bones}};
        if (!motion.slots.empty()) {
            out["slots"] = motion.slots;
        }
        if (!events.empty()) {
            out["events"] = events;
        }
        animations.push_back(std::move(out));
    }

    SkeletonArt art;
    art.skeleton = {{"name", entry.value("name", std::string())},
                    {"frameRate", kFrameRate},
                    {"armatures", json::array({{{"name", entry.value("armature", std::string("Armature"))},
                                                {"bones", rig.bones},
                                                {"slots", rig.slots},
                                                {"animations", animations}}})}};
    art.regions = std::move(rig.regions);
    return art;
}

} // namespace resgen
