/*
 * Assembles the skeleton document of one manifest entry together with the pictures it uses. The
 * entry's body plan first builds bones, slots and regions into a rig and then animates against
 * that same rig, so building has to come before the first animation. Animation entries are
 * expanded into single copies, checked, and turned into one motion each. A problem found on the
 * way goes to fail, which throws and so gives up the whole skeleton.
 */
#include "Skeleton.h"
#include "SkeletonRig.h"

#include <set>
#include <string>
#include <vector>

namespace resgen {
namespace {

using namespace skeleton;

std::unique_ptr<Plan> planOf(const std::string& name)
{
    // A null result means the name is not one of that family's plans. Heroes are asked first and
    // would win a name known to both.
    if (auto plan = heroPlan(name)) {
        return plan;
    }
    if (auto plan = monsterPlan(name)) {
        return plan;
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
        // Iterating over an object visits its values, so text is replaced at any depth while the
        // keys stay as they are.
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
        // With "count": "attacks" and "attacks": 3 in the skeleton entry, three copies result; if
        // that field is missing, the count is 0 and the animation is left out.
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
        // The check runs after the expansion, so a counted entry whose name lacks "{n}" fails at
        // its second copy.
        if (name.empty() || !names.insert(name).second) {
            fail("animation \"" + name + "\" has no name or comes twice");
        }
        const float frames = a.value("frames", 24.0F);
        // The range is tested in negated form so that NaN, for which each comparison is false, is
        // refused too.
        if (!(frames > 0 && frames <= 2400)) {
            fail("animation " + name + " has a bad frame count");
        }
        Motion motion(frames);
        plan->animate(rig, motion, a.value("motion", std::string("idle")), a.value("view", std::string("front")));
        json events = json::array();
        for (const json& e : a.value("events", json::array())) {
            const float t = e.value("t", 0.0F);
            // Event times are in frames and both ends are allowed: with 24 frames, 0 and 24 pass
            // and 25 fails.
            if (t < 0 || t > frames) {
                fail("animation " + name + " has an event outside its frames");
            }
            events.push_back({{"t", num(t)}, {"name", e.at("name").get<std::string>()}, {"int", e.value("int", 0)}});
        }
        json out = {{"name", name}, {"duration", num(frames)}, {"playTimes", a.value("playTimes", 1)},
                    {"bones", motion.bones}};
        // Slots and events appear in the document only when there are some, instead of as empty
        // values.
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
    // The regions own their canvases through unique pointers, so they are moved out; the rig is
    // not used after this.
    art.regions = std::move(rig.regions);
    return art;
}

} // namespace resgen
