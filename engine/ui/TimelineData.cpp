/*
 * Turns the timeline fields of a layout's JSON into the sorted plain data that playback reads.
 * fromJson walks the sections in turn, using small readers that report failure by return value,
 * and gives up at the first bad entry, so a caller gets a complete result or none. Sorting and
 * dropping empty tracks here are what let playback search keys and fire events without checking
 * again.
 */
#include "engine/ui/TimelineData.h"

#include "engine/base/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

using json = nlohmann::json;

// Names match exactly, case included; nullopt for an unknown one makes fromJson reject the layout.
std::optional<TimelineData::Property> propertyOf(const std::string& name)
{
    using P = TimelineData::Property;
    if (name == "position")
        return P::Position;
    if (name == "scale")
        return P::Scale;
    if (name == "rotation")
        return P::Rotation;
    if (name == "opacity")
        return P::Opacity;
    if (name == "color")
        return P::Color;
    if (name == "visible")
        return P::Visible;
    return std::nullopt;
}

std::optional<TimelineData::Ease> easeOf(const std::string& name)
{
    using E = TimelineData::Ease;
    if (name == "linear")
        return E::Linear;
    if (name == "step")
        return E::Step;
    if (name == "easeIn")
        return E::EaseIn;
    if (name == "easeOut")
        return E::EaseOut;
    if (name == "easeInOut")
        return E::EaseInOut;
    return std::nullopt;
}

// Checks a keyframe value against its property and stores it as floats. Slots the property does
// not use are left alone, so they keep the zeros of a new Key and interpolate harmlessly. On false
// the caller must discard the key.
bool readValue(const json& v, TimelineData::Property p, float out[3])
{
    using P = TimelineData::Property;
    switch (p) {
    case P::Position:
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            return false;
        out[0] = v[0].get<float>();
        out[1] = v[1].get<float>();
        return true;
    case P::Scale:
        // A single number scales both axes: 2 is stored as 2, 2.
        if (v.is_number()) {
            out[0] = out[1] = v.get<float>();
            return true;
        }
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            return false;
        out[0] = v[0].get<float>();
        out[1] = v[1].get<float>();
        return true;
    case P::Rotation:
    case P::Opacity:
        if (!v.is_number())
            return false;
        out[0] = v.get<float>();
        if (p == P::Opacity)
            out[0] = std::clamp(out[0], 0.0F, 255.0F);
        return true;
    case P::Visible:
        if (!v.is_boolean())
            return false;
        out[0] = v.get<bool>() ? 1.0F : 0.0F;
        return true;
    case P::Color: {
        unsigned r = 0, g = 0, b = 0;
        // The length test is needed because %2x also accepts one digit and sscanf ignores trailing
        // text. "#FF8000" gives 255, 128, 0.
        if (!v.is_string() || v.get<std::string>().size() != 7 ||
            std::sscanf(v.get<std::string>().c_str(), "#%2x%2x%2x", &r, &g, &b) != 3) {
            return false;
        }
        out[0] = static_cast<float>(r);
        out[1] = static_cast<float>(g);
        out[2] = static_cast<float>(b);
        return true;
    }
    }
    return false;
}

// Far below the limit of int, so the narrowing cast in frameOf keeps the value.
constexpr long long kMaxFrame = 1000000;

// A frame number within 0..kMaxFrame.
bool frameOf(const json& object, const char* key, int& out)
{
    const auto it = object.find(key);
    // A number written with a fraction, even 3.0, is not an integer to the JSON library and is
    // refused. On failure out keeps its old value.
    if (it == object.end() || !it->is_number_integer()) {
        return false;
    }
    // Unsigned JSON integers too large for long long turn negative in this conversion, so the
    // range test below refuses them too.
    const long long v = it->get<long long>();
    if (v < 0 || v > kMaxFrame) {
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

} // namespace

const TimelineData::AnimationInfo* TimelineData::animation(const std::string& name) const
{
    // With duplicate names the first in file order is found. The pointer refers into the vector,
    // so it holds only while the list is unchanged.
    for (const AnimationInfo& a : animations) {
        if (a.name == name) {
            return &a;
        }
    }
    return nullptr;
}

std::optional<TimelineData> TimelineData::fromJson(const json& layout, const std::string& fileName)
{
    TimelineData data;
    // Logs the reason with the file name and yields the nullopt that fromJson returns; whatever
    // was gathered in data is dropped.
    auto bad = [&](const char* what) {
        logError("TimelineData:fromJson %s: %s", fileName.c_str(), what);
        return std::nullopt;
    };
    if (!layout.is_object()) {
        return bad("not an object");
    }
    // Without fps the default of 60 stands. Zero is refused because playback would not advance.
    if (layout.contains("fps")) {
        if (!layout["fps"].is_number() || !(layout["fps"].get<float>() > 0.0F) ||
            !std::isfinite(layout["fps"].get<float>())) {
            return bad("fps must be a positive number");
        }
        data.fps = layout["fps"].get<float>();
    }
    // A missing section reads as an empty array, so a layout without any timeline fields gives
    // empty data, not an error.
    for (const json& a : layout.value("animations", json::array())) {
        AnimationInfo info;
        if (!a.is_object() || !a.value("name", json()).is_string() || !frameOf(a, "start", info.start) ||
            !frameOf(a, "end", info.end)) {
            return bad("an animation needs a name and start and end frames");
        }
        info.name = a["name"].get<std::string>();
        // Equal start and end are allowed and make an animation of one frame.
        if (info.end < info.start) {
            return bad("an animation's frames must satisfy 0 <= start <= end");
        }
        data.lastFrame = std::max(data.lastFrame, info.end);
        data.animations.push_back(std::move(info));
    }
    for (const json& t : layout.value("timeline", json::array())) {
        if (!t.is_object() || !t.value("property", json()).is_string() || !t.value("frames", json()).is_array()) {
            return bad("a track needs property and frames");
        }
        Track track;
        const auto target = t.find("target");
        // A missing target, or one that is not a string, becomes the empty path, which means the
        // layout root.
        track.target = target != t.end() && target->is_string() ? target->get<std::string>() : std::string();
        const auto property = propertyOf(t["property"].get<std::string>());
        if (!property) {
            return bad("unknown track property");
        }
        track.property = *property;
        for (const json& k : t["frames"]) {
            Key key;
            // readValue needs the track's property, so that is settled before the keys are read.
            // The finite checks catch numbers such as 1e39, valid in JSON but too large for a
            // float.
            if (!k.is_object() || !frameOf(k, "frame", key.frame) || !k.contains("value") ||
                !readValue(k["value"], track.property, key.values) || !std::isfinite(key.values[0]) ||
                !std::isfinite(key.values[1]) || !std::isfinite(key.values[2])) {
                return bad("a keyframe needs a frame >= 0 and a value of its property");
            }
            const auto easeIt = k.find("ease");
            // No ease means Linear, while one that is not a string or has an unknown name fails
            // the whole load.
            const auto ease = easeIt == k.end() ? std::optional<Ease>(Ease::Linear)
                : easeIt->is_string()           ? easeOf(easeIt->get<std::string>())
                                                : std::nullopt;
            if (!ease) {
                return bad("unknown ease");
            }
            // Visibility has no in-between, so its keys switch at their own frame. A given ease is
            // still checked above, then replaced.
            key.ease = track.property == Property::Visible ? Ease::Step : *ease;
            data.lastFrame = std::max(data.lastFrame, key.frame);
            track.keys.push_back(key);
        }
        // Playback needs ascending frames. Keys on the same frame keep file order, which allows a
        // jump: with values A then B at frame 10, between other keys, the track runs towards A and
        // continues from B.
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const Key& a, const Key& b) { return a.frame < b.frame; });
        // Timeline::apply reads the first and last key of each track unchecked, so one without
        // keys must not get in.
        if (!track.keys.empty()) {
            data.tracks.push_back(std::move(track));
        }
    }
    for (const json& e : layout.value("events", json::array())) {
        int frame = 0;
        if (!e.is_object() || !frameOf(e, "frame", frame) || !e.value("name", json()).is_string()) {
            return bad("an event needs a frame >= 0 and a name");
        }
        const auto target = e.find("target");
        data.events.push_back(
            Event{frame, e["name"].get<std::string>(),
                  target != e.end() && target->is_string() ? target->get<std::string>() : std::string()});
        data.lastFrame = std::max(data.lastFrame, frame);
    }
    // Timeline::fireEvents walks the list in order, so this order is the order of the callbacks;
    // events on one frame fire as listed in the layout.
    std::stable_sort(data.events.begin(), data.events.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return data;
}

} // namespace engine
