#include "engine/ui/TimelineData.h"

#include "engine/base/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {

using json = nlohmann::json;

std::optional<TimelineData::Property> propertyOf(const std::string& name)
{
    using P = TimelineData::Property;
    if (name == "position") return P::Position;
    if (name == "scale") return P::Scale;
    if (name == "rotation") return P::Rotation;
    if (name == "opacity") return P::Opacity;
    if (name == "color") return P::Color;
    if (name == "visible") return P::Visible;
    return std::nullopt;
}

std::optional<TimelineData::Ease> easeOf(const std::string& name)
{
    using E = TimelineData::Ease;
    if (name == "linear") return E::Linear;
    if (name == "step") return E::Step;
    if (name == "easeIn") return E::EaseIn;
    if (name == "easeOut") return E::EaseOut;
    if (name == "easeInOut") return E::EaseInOut;
    return std::nullopt;
}

bool readValue(const json& v, TimelineData::Property p, float out[3])
{
    using P = TimelineData::Property;
    switch (p) {
    case P::Position:
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
        out[0] = v[0].get<float>();
        out[1] = v[1].get<float>();
        return true;
    case P::Scale:
        if (v.is_number()) {
            out[0] = out[1] = v.get<float>();
            return true;
        }
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
        out[0] = v[0].get<float>();
        out[1] = v[1].get<float>();
        return true;
    case P::Rotation:
    case P::Opacity:
        if (!v.is_number()) return false;
        out[0] = v.get<float>();
        if (p == P::Opacity) out[0] = std::clamp(out[0], 0.0F, 255.0F);
        return true;
    case P::Visible:
        if (!v.is_boolean()) return false;
        out[0] = v.get<bool>() ? 1.0F : 0.0F;
        return true;
    case P::Color: {
        unsigned r = 0, g = 0, b = 0;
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

} // namespace

const TimelineData::AnimationInfo* TimelineData::animation(const std::string& name) const
{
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
    auto bad = [&](const char* what) {
        logError("TimelineData:fromJson %s: %s", fileName.c_str(), what);
        return std::nullopt;
    };
    if (!layout.is_object()) {
        return bad("not an object");
    }
    if (layout.contains("fps")) {
        if (!layout["fps"].is_number() || layout["fps"].get<float>() <= 0.0F) {
            return bad("fps must be a positive number");
        }
        data.fps = layout["fps"].get<float>();
    }
    for (const json& a : layout.value("animations", json::array())) {
        if (!a.is_object() || !a.value("name", json()).is_string() || !a.value("start", json()).is_number_integer() ||
            !a.value("end", json()).is_number_integer()) {
            return bad("an animation needs name, start and end");
        }
        AnimationInfo info{a["name"].get<std::string>(), a["start"].get<int>(), a["end"].get<int>()};
        if (info.start < 0 || info.end < info.start) {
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
        track.target = t.value("target", std::string());
        const auto property = propertyOf(t["property"].get<std::string>());
        if (!property) {
            return bad("unknown track property");
        }
        track.property = *property;
        for (const json& k : t["frames"]) {
            Key key;
            if (!k.is_object() || !k.value("frame", json()).is_number_integer() || k["frame"].get<int>() < 0 ||
                !k.contains("value") || !readValue(k["value"], track.property, key.values)) {
                return bad("a keyframe needs a frame >= 0 and a value of its property");
            }
            key.frame = k["frame"].get<int>();
            const auto ease = easeOf(k.value("ease", std::string("linear")));
            if (!ease) {
                return bad("unknown ease");
            }
            key.ease = track.property == Property::Visible ? Ease::Step : *ease;
            data.lastFrame = std::max(data.lastFrame, key.frame);
            track.keys.push_back(key);
        }
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const Key& a, const Key& b) { return a.frame < b.frame; });
        if (!track.keys.empty()) {
            data.tracks.push_back(std::move(track));
        }
    }
    for (const json& e : layout.value("events", json::array())) {
        if (!e.is_object() || !e.value("frame", json()).is_number_integer() || e["frame"].get<int>() < 0 ||
            !e.value("name", json()).is_string()) {
            return bad("an event needs a frame >= 0 and a name");
        }
        data.events.push_back(Event{e["frame"].get<int>(), e["name"].get<std::string>(), e.value("target", std::string())});
        data.lastFrame = std::max(data.lastFrame, e["frame"].get<int>());
    }
    std::stable_sort(data.events.begin(), data.events.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return data;
}

} // namespace engine
