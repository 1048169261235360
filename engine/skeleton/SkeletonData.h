#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Skeleton data in our JSON format (docs/resources.md). Lengths are design units, angles are
// radians clockwise (y up), like the clockwise degrees of nodes. Frames count at `frameRate`.

struct BoneData {
    std::string name;
    int parent = -1; // index into ArmatureData::bones, -1 for a root
    float x = 0;
    float y = 0;
    float rotation = 0;
    float scaleX = 1;
    float scaleY = 1;
};

enum class DisplayType { Image, BoundingBox, Empty };

struct DisplayData {
    DisplayType type = DisplayType::Image;
    std::string name; // image: region name in the atlas (or a file path when `path` is set)
    std::string path; // image from a single file, relative to the resource root
    float x = 0;
    float y = 0;
    float rotation = 0;
    float scaleX = 1;
    float scaleY = 1;
    float width = 0;
    float height = 0;
    // Image: the point of the picture (0..1 of its size, y up) that sits at x, y.
    float pivotX = 0.5F;
    float pivotY = 0.5F;
    std::vector<float> vertices; // bounding box: flat x, y list in the bone's space
};

struct SlotData {
    std::string name;
    int bone = 0;
    int displayIndex = 0; // -1 shows nothing
    std::vector<DisplayData> displays;
};

struct BoneFrame {
    float time = 0; // frame number
    float x = 0;
    float y = 0;
    float rotation = 0;
    float scaleX = 1;
    float scaleY = 1;
};

struct SlotFrame {
    float time = 0;
    int displayIndex = 0;
};

struct EventFrame {
    float time = 0;
    std::string name;
    int intValue = 0;
};

struct AnimationData {
    std::string name;
    float duration = 0; // frames
    int playTimes = 1; // 0 without end
    std::map<int, std::vector<BoneFrame>> boneFrames; // bone index -> frames, ascending time
    std::map<int, std::vector<SlotFrame>> slotFrames; // slot index -> frames, ascending time
    std::vector<EventFrame> events; // ascending time
};

struct ArmatureData {
    std::string name;
    std::vector<BoneData> bones; // parents before children
    std::vector<SlotData> slots; // draw order
    std::vector<AnimationData> animations;

    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
    const AnimationData* findAnimation(const std::string& name) const;
};

struct SkeletonData {
    std::string name;
    float frameRate = 24;
    std::vector<ArmatureData> armatures;

    const ArmatureData* findArmature(const std::string& name) const;
};

struct AtlasRegion {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

// A texture atlas: one image and named regions of it (pixels, origin top-left as images are).
struct TextureAtlasData {
    std::string imagePath;
    float width = 0;
    float height = 0;
    std::map<std::string, AtlasRegion> regions;
};

// Parsers: one error line naming `source` and no data for anything malformed.
[[nodiscard]] std::optional<SkeletonData> parseSkeletonData(const std::string& text, const std::string& source);
[[nodiscard]] std::optional<TextureAtlasData> parseTextureAtlas(const std::string& text, const std::string& source);

} // namespace engine
