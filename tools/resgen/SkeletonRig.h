#pragma once

// The building blocks of the placeholder skeletons: a rig (bones, slots, pictures), the tracks
// of one animation, the shared pictures and the body plans that use them.
#include "Skeleton.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace resgen::skeleton {

using nlohmann::json;

constexpr float kPi = 3.14159265358979F;
constexpr float kFrameRate = 24;

inline Rgba ink() { return parseColor("#1b2631"); }
inline Rgba skin() { return parseColor("#f5cba7"); }

// Two decimals keep the files readable; the art does not need more.
inline double num(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }

[[noreturn]] inline void fail(const std::string& why) { throw std::runtime_error(why); }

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

inline json set(std::initializer_list<std::pair<const char*, float>> values)
{
    json k = json::object();
    for (const auto& [p, v] : values) {
        k[p] = num(v);
    }
    return k;
}

inline std::size_t codePoints(const std::string& text)
{
    std::size_t n = 0;
    for (const char ch : text) {
        n += (static_cast<unsigned char>(ch) & 0xC0U) != 0x80U ? 1 : 0;
    }
    return n;
}

// ---- shared pictures -----------------------------------------------------------------------

void drawGround(Canvas& c);
void drawLeg(Canvas& c, Rgba color);
void drawTorso(Canvas& c, Rgba color, Rgba belt);
// A face looking left; from behind (`back`) only the hair shows.
void drawHead(Canvas& c, Rgba skinColor, Rgba hair, bool back, Rgba eyes);
// A gun pointing left, the hand at its grip.
void drawGun(Canvas& c, Rgba metal);
void drawArm(Canvas& c, Rgba color);
void drawEyes(Canvas& c, float cx, float cy, float r, Rgba glow);

// ---- body plans -----------------------------------------------------------------------------

class Plan {
public:
    virtual ~Plan() = default;
    virtual void build(Rig& rig) = 0;
    // Styles every plan knows: idle, walk, attack, dead; humanoids add idle_shoot, walk_shoot
    // and skill, the curtain close, loop and open, badges loop.
    virtual void animate(const Rig& rig, Motion& m, const std::string& style, const std::string& view) = 0;
};

// The plans of the hero, the curtain and the badges; nullptr for another name.
std::unique_ptr<Plan> heroPlan(const std::string& name);
// The monster plans; nullptr for another name.
std::unique_ptr<Plan> monsterPlan(const std::string& name);

} // namespace resgen::skeleton
