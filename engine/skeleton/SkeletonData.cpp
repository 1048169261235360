/*
 * Parses skeleton and atlas JSON into plain data structs, checking names, indices and value types
 * on the way. The two parse functions at the end are the entry points: they parse the text, walk
 * it through the read functions and the small typed getters, and return a complete result or
 * nullopt. A getter or reader that meets a bad value throws DataError, which the parse functions
 * catch and log. Bones are read before slots and slots before animations, because each later part
 * turns names into indices of the earlier ones.
 */
#include "engine/skeleton/SkeletonData.h"

#include "engine/base/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using nlohmann::json;

// Carries the reason for a refusal up to the parse functions. It is not derived from
// std::exception, so it needs its own catch clause there.
struct DataError {
    std::string reason;
};

// Upper bounds that keep a hostile file from asking for huge allocations.
constexpr std::size_t kMaxItems = 4096;

// An absent key gives the fallback, but a key that is present with another type, null included,
// throws. The other getters follow the same rule.
float number(const json& object, const char* key, float fallback)
{
    const auto it = object.find(key);
    if (it == object.end()) {
        return fallback;
    }
    if (!it->is_number()) {
        throw DataError{std::string("\"") + key + "\" is not a number"};
    }
    const double value = it->get<double>();
    if (!std::isfinite(value)) {
        throw DataError{std::string("\"") + key + "\" is not finite"};
    }
    return static_cast<float>(value);
}

int integer(const json& object, const char* key, int fallback)
{
    const auto it = object.find(key);
    if (it == object.end()) {
        return fallback;
    }
    // A value written as 2.0 is refused too, since the JSON library stores it as a floating-point
    // number.
    if (!it->is_number_integer()) {
        throw DataError{std::string("\"") + key + "\" is not a whole number"};
    }
    const auto value = it->get<long long>();
    // Both limits are themselves allowed. The test runs on the wide value, before the cast to int.
    if (value < -1000000 || value > 1000000) {
        throw DataError{std::string("\"") + key + "\" is out of range"};
    }
    return static_cast<int>(value);
}

std::string text(const json& object, const char* key, const char* fallback = "")
{
    const auto it = object.find(key);
    if (it == object.end()) {
        return fallback;
    }
    if (!it->is_string()) {
        throw DataError{std::string("\"") + key + "\" is not a text"};
    }
    return it->get<std::string>();
}

// Returns a reference into the given object, so that object must outlive its use. An absent key
// gives a shared empty list, which lets callers loop without a check of their own. A list of 4096
// items passes and one of 4097 throws.
const json& array(const json& object, const char* key)
{
    static const json empty = json::array();
    const auto it = object.find(key);
    if (it == object.end()) {
        return empty;
    }
    if (!it->is_array() || it->size() > kMaxItems) {
        throw DataError{std::string("\"") + key + "\" is not a list or is too long"};
    }
    return *it;
}

// Must come before the getters: find() on a JSON value that is not an object reports every key as
// absent, so a stray number or list would otherwise read as an object full of defaults.
void requireObject(const json& value, const char* what)
{
    if (!value.is_object()) {
        throw DataError{std::string(what) + " is not an object"};
    }
}

// Reads one display, with every key optional: without a type it is an image, unscaled and with its
// pivot in the centre. A width or height of 0 means that no size was given, and the display
// builder then looks to the region or the picture.
DisplayData readDisplay(const json& value)
{
    requireObject(value, "a display");
    DisplayData display;
    const std::string type = text(value, "type", "image");
    if (type == "image") {
        display.type = DisplayType::Image;
    } else if (type == "boundingBox") {
        display.type = DisplayType::BoundingBox;
    } else if (type == "empty") {
        display.type = DisplayType::Empty;
    } else {
        throw DataError{"unknown display type \"" + type + "\""};
    }
    display.name = text(value, "name");
    display.path = text(value, "path");
    display.x = number(value, "x", 0);
    display.y = number(value, "y", 0);
    display.rotation = number(value, "rotation", 0);
    display.scaleX = number(value, "scaleX", 1);
    display.scaleY = number(value, "scaleY", 1);
    display.width = number(value, "width", 0);
    display.height = number(value, "height", 0);
    display.pivotX = number(value, "pivotX", 0.5F);
    display.pivotY = number(value, "pivotY", 0.5F);
    for (const auto& v : array(value, "vertices")) {
        if (!v.is_number()) {
            throw DataError{"a bounding-box vertex is not a number"};
        }
        display.vertices.push_back(v.get<float>());
    }
    // Coordinates come in x, y pairs: a triangle has 6 numbers, while a list of 5 is refused.
    if (display.vertices.size() % 2 != 0) {
        throw DataError{"a bounding box has an odd number of coordinates"};
    }
    return display;
}

// Puts frames in ascending time for any frame type with a time member. The sort is stable, so
// frames of equal time keep their file order: times 5, 2, 5 become 2, then the first 5, then the
// second. number() refuses values that are not finite, so no NaN can upset the comparison.
template <typename Frame> void sortFrames(std::vector<Frame>& frames)
{
    std::stable_sort(frames.begin(), frames.end(), [](const Frame& a, const Frame& b) { return a.time < b.time; });
}

// Needs the armature's bones and slots to be filled in already, as tracks name them and the result
// stores their indices. Any unknown name or display index throws, which rejects the whole file
// rather than the one track.
AnimationData readAnimation(const json& value, const ArmatureData& armature)
{
    requireObject(value, "an animation");
    AnimationData animation;
    animation.name = text(value, "name");
    if (animation.name.empty()) {
        throw DataError{"an animation has no name"};
    }
    animation.duration = number(value, "duration", 0);
    animation.playTimes = integer(value, "playTimes", 1);
    // A play count of 0 is valid and means without end, so just negative values are refused.
    if (animation.duration < 0 || animation.playTimes < 0) {
        throw DataError{"animation \"" + animation.name + "\" has a negative duration or play count"};
    }
    for (const auto& track : array(value, "bones")) {
        requireObject(track, "a bone track");
        // A track without a name looks up the empty text, which matches nothing because
        // readArmature refuses unnamed bones.
        const int bone = armature.findBone(text(track, "name"));
        if (bone < 0) {
            throw DataError{"animation \"" + animation.name + "\" names unknown bone \"" + text(track, "name") + "\""};
        }
        // Creates the entry even when the track has no frames. A second track for the same bone
        // adds to the same list, and the sort after the loop orders the combined frames.
        auto& frames = animation.boneFrames[bone];
        for (const auto& f : array(track, "frames")) {
            requireObject(f, "a bone frame");
            frames.push_back({number(f, "t", 0), number(f, "x", 0), number(f, "y", 0), number(f, "rotation", 0),
                              number(f, "scaleX", 1), number(f, "scaleY", 1)});
        }
        sortFrames(frames);
    }
    for (const auto& track : array(value, "slots")) {
        requireObject(track, "a slot track");
        const int slot = armature.findSlot(text(track, "name"));
        if (slot < 0) {
            throw DataError{"animation \"" + animation.name + "\" names unknown slot \"" + text(track, "name") + "\""};
        }
        auto& frames = animation.slotFrames[slot];
        for (const auto& f : array(track, "frames")) {
            requireObject(f, "a slot frame");
            const int index = integer(f, "display", 0);
            // With 2 displays the valid indices are -1, 0 and 1. The cast keeps the comparison
            // signed; against an unsigned size, -1 would turn into a huge number and be refused.
            if (index < -1 || index >= static_cast<int>(armature.slots[slot].displays.size())) {
                throw DataError{"animation \"" + animation.name + "\" shows a display the slot does not have"};
            }
            frames.push_back({number(f, "t", 0), index});
        }
        sortFrames(frames);
    }
    for (const auto& e : array(value, "events")) {
        requireObject(e, "an event");
        animation.events.push_back({number(e, "t", 0), text(e, "name"), integer(e, "int", 0)});
    }
    sortFrames(animation.events);
    return animation;
}

// Builds the armature in dependency order. Each bone and slot is appended after its own checks, so
// the lookups see just the entries that came earlier in the file.
ArmatureData readArmature(const json& value)
{
    requireObject(value, "an armature");
    ArmatureData armature;
    armature.name = text(value, "name");
    for (const auto& b : array(value, "bones")) {
        requireObject(b, "a bone");
        BoneData bone;
        bone.name = text(b, "name");
        if (bone.name.empty() || armature.findBone(bone.name) >= 0) {
            throw DataError{"a bone has no name or a name used twice"};
        }
        const std::string parent = text(b, "parent");
        if (!parent.empty()) {
            // Searches the bones read so far, so a parent that comes later, or the bone itself, is
            // not found. This keeps parents before children and rules out cycles; with bones
            // "root" and "arm" in that order, "arm" gets parent 0.
            bone.parent = armature.findBone(parent);
            if (bone.parent < 0) {
                throw DataError{"bone \"" + bone.name + "\" comes before its parent \"" + parent + "\""};
            }
        }
        bone.x = number(b, "x", 0);
        bone.y = number(b, "y", 0);
        bone.rotation = number(b, "rotation", 0);
        bone.scaleX = number(b, "scaleX", 1);
        bone.scaleY = number(b, "scaleY", 1);
        armature.bones.push_back(std::move(bone));
    }
    for (const auto& s : array(value, "slots")) {
        requireObject(s, "a slot");
        SlotData slot;
        slot.name = text(s, "name");
        if (slot.name.empty() || armature.findSlot(slot.name) >= 0) {
            throw DataError{"a slot has no name or a name used twice"};
        }
        slot.bone = armature.findBone(text(s, "bone"));
        if (slot.bone < 0) {
            throw DataError{"slot \"" + slot.name + "\" names unknown bone \"" + text(s, "bone") + "\""};
        }
        for (const auto& d : array(s, "displays")) {
            slot.displays.push_back(readDisplay(d));
        }
        // The default depends on the displays: the first one if there are any, otherwise -1, since
        // index 0 would fail the check below for an empty list.
        slot.displayIndex = integer(s, "display", slot.displays.empty() ? -1 : 0);
        if (slot.displayIndex < -1 || slot.displayIndex >= static_cast<int>(slot.displays.size())) {
            throw DataError{"slot \"" + slot.name + "\" shows a display it does not have"};
        }
        armature.slots.push_back(std::move(slot));
    }
    // Must stay after the slot loop, because readAnimation checks each display index against the
    // slot's finished list.
    for (const auto& a : array(value, "animations")) {
        armature.animations.push_back(readAnimation(a, armature));
    }
    return armature;
}

} // namespace

// Linear search that answers the position in bones, or -1. Parents, slots and bone tracks store
// this position, so reordering the list afterwards would break them.
int ArmatureData::findBone(const std::string& boneName) const
{
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == boneName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int ArmatureData::findSlot(const std::string& slotName) const
{
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].name == slotName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The first match wins, as readArmature does not refuse repeated animation names. The pointer
// leads into the animations vector and lasts until that vector changes or is destroyed.
const AnimationData* ArmatureData::findAnimation(const std::string& animationName) const
{
    for (const auto& animation : animations) {
        if (animation.name == animationName) {
            return &animation;
        }
    }
    return nullptr;
}

const ArmatureData* SkeletonData::findArmature(const std::string& armatureName) const
{
    for (const auto& armature : armatures) {
        if (armature.name == armatureName) {
            return &armature;
        }
    }
    return nullptr;
}

// The source is the JSON text itself, while where just names it in log lines.
std::optional<SkeletonData> parseSkeletonData(const std::string& source, const std::string& where)
{
    // With exceptions switched off, bad syntax yields a discarded value instead of a throw, hence
    // the check that follows.
    const json root = json::parse(source, nullptr, false);
    if (root.is_discarded()) {
        logError("SkeletonData:parse %s is not valid JSON", where.c_str());
        return std::nullopt;
    }
    try {
        requireObject(root, "the skeleton file");
        SkeletonData data;
        data.name = text(root, "name");
        data.frameRate = number(root, "frameRate", 24);
        if (!(data.frameRate > 0)) {
            throw DataError{"the frame rate is not positive"};
        }
        for (const auto& a : array(root, "armatures")) {
            data.armatures.push_back(readArmature(a));
        }
        // An absent armatures list reads as empty and ends here too, so a successful result has at
        // least one armature.
        if (data.armatures.empty()) {
            throw DataError{"no armature"};
        }
        return data;
    } catch (const DataError& error) {
        logError("SkeletonData:parse %s failed: %s", where.c_str(), error.reason.c_str());
    } catch (const json::exception& error) {
        logError("SkeletonData:parse %s failed: %s", where.c_str(), error.what());
    }
    return std::nullopt;
}

// Follows the same pattern as parseSkeletonData, but an atlas without an image or regions is still
// accepted. buildDefaultDisplay then falls back to its label for a missing region.
std::optional<TextureAtlasData> parseTextureAtlas(const std::string& source, const std::string& where)
{
    const json root = json::parse(source, nullptr, false);
    if (root.is_discarded()) {
        logError("TextureAtlas:parse %s is not valid JSON", where.c_str());
        return std::nullopt;
    }
    try {
        requireObject(root, "the atlas file");
        TextureAtlasData atlas;
        atlas.imagePath = text(root, "image");
        atlas.width = number(root, "width", 0);
        atlas.height = number(root, "height", 0);
        // Regions are an object keyed by region name, not a list, so array() cannot be used here.
        const auto it = root.find("regions");
        if (it != root.end()) {
            requireObject(*it, "\"regions\"");
            for (const auto& [name, r] : it->items()) {
                requireObject(r, "a region");
                atlas.regions[name] = {number(r, "x", 0), number(r, "y", 0), number(r, "width", 0),
                                       number(r, "height", 0)};
            }
        }
        return atlas;
    } catch (const DataError& error) {
        logError("TextureAtlas:parse %s failed: %s", where.c_str(), error.reason.c_str());
    } catch (const json::exception& error) {
        logError("TextureAtlas:parse %s failed: %s", where.c_str(), error.what());
    }
    return std::nullopt;
}

} // namespace engine
