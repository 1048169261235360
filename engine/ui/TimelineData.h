#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace engine {

// The animations of a layout file: named frame ranges, keyframe tracks and frame events
// (format in docs/resources.md). Plain data, checked once when the layout is read.
struct TimelineData {
    enum class Property { Position, Scale, Rotation, Opacity, Color, Visible };
    enum class Ease { Linear, Step, EaseIn, EaseOut, EaseInOut };

    struct Key {
        int frame = 0;
        float values[3] = {0, 0, 0};
        Ease ease = Ease::Linear;
    };
    struct Track {
        std::string target; // path from the layout root; empty = the root itself
        Property property = Property::Position;
        std::vector<Key> keys; // sorted by frame
    };
    struct AnimationInfo {
        std::string name;
        int start = 0;
        int end = 0;
    };
    struct Event {
        int frame = 0;
        std::string name;
        std::string target;
    };

    float fps = 60.0F;
    std::vector<AnimationInfo> animations;
    std::vector<Track> tracks;
    std::vector<Event> events; // sorted by frame, stable
    int lastFrame = 0; // the largest frame any key, event or animation names

    bool empty() const { return animations.empty() && tracks.empty() && events.empty(); }
    const AnimationInfo* animation(const std::string& name) const;

    // Reads the timeline fields of a layout document; nullopt (logged, naming the file) on bad data.
    [[nodiscard]] static std::optional<TimelineData> fromJson(const nlohmann::json& layout,
                                                              const std::string& fileName);
};

} // namespace engine
