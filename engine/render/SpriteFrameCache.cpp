/*
 * Keeps named sprite frames, read from JSON sheets or added one by one, and owns them. Each cached
 * frame that has a texture holds one use on it, taken when the frame is stored and returned when
 * it is replaced or removed. A frame's own use count, raised by the sprites showing it, protects
 * it from replacement and from the removal methods, though not from clear. The list of loaded
 * sheets is kept beside the frames and is brought up to date by the loading and removing methods.
 */
#include "engine/render/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/render/ResourceProvider.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

namespace engine {

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& sheetPath)
{
    const auto text = _provider.readText(sheetPath);
    if (!text) {
        _provider.reportMissing("sprite sheet", sheetPath);
        return false;
    }
    // Parsing without exceptions gives a discarded value for broken text, which is not an object
    // and so fails the check below.
    const auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object() || !doc.contains("image") || !doc["image"].is_string() || !doc.contains("frames") ||
        !doc["frames"].is_object()) {
        logError("SpriteFrameCache:addSpriteFramesWithFile %s is not a sprite sheet", sheetPath.c_str());
        return false;
    }
    // The image name is relative to the sheet's folder: "ui/a.json" naming "b.png" gives
    // "ui/b.png".
    const std::string image =
        (std::filesystem::path(sheetPath).parent_path() / doc["image"].get<std::string>()).generic_string();
    const Texture* texture = _provider.texture(image);
    for (const auto& [name, value] : doc["frames"].items()) {
        const auto& rect = value.is_object() ? value.value("rect", nlohmann::json()) : nlohmann::json();
        // Accepts whole numbers of limited size, so they fit an int and the sums made from them
        // cannot overflow. A value written as 3.0 is refused.
        auto smallWhole = [](const nlohmann::json& v) {
            return v.is_number_integer() && v.template get<long long>() >= -65536 &&
                v.template get<long long>() <= 65536;
        };
        if (!rect.is_array() || rect.size() != 4 || !std::all_of(rect.begin(), rect.end(), smallWhole)) {
            logError("SpriteFrameCache:addSpriteFramesWithFile %s frame %s has no rect", sheetPath.c_str(),
                     name.c_str());
            // One bad frame is skipped and the rest of the sheet still loads.
            continue;
        }
        auto frame = std::make_unique<SpriteFrame>();
        frame->name = name;
        frame->texture = texture;
        frame->x = rect[0].get<int>();
        frame->y = rect[1].get<int>();
        // A negative size becomes zero, giving an empty frame that Sprite does not draw.
        frame->width = std::max(0, rect[2].get<int>());
        frame->height = std::max(0, rect[3].get<int>());
        // Rects are clipped to the picture so a bad sheet cannot read outside it.
        frame->x = std::clamp(frame->x, 0, texture->width());
        frame->y = std::clamp(frame->y, 0, texture->height());
        // Runs after x is clamped, so the space left is not negative: x 90 and width 20 in a
        // texture 100 wide leave a width of 10.
        frame->width = std::min(frame->width, texture->width() - frame->x);
        frame->height = std::min(frame->height, texture->height() - frame->y);
        const auto& offset = value.value("offset", nlohmann::json::array({0, 0}));
        // Without a sourceSize the frame counts as untrimmed, using the size left after clipping.
        const auto& source = value.value("sourceSize", nlohmann::json::array({frame->width, frame->height}));
        if (offset.is_array() && offset.size() == 2 && smallWhole(offset[0]) && smallWhole(offset[1])) {
            frame->offsetX = offset[0].get<int>();
            frame->offsetY = offset[1].get<int>();
        }
        frame->sourceWidth = frame->width;
        frame->sourceHeight = frame->height;
        if (source.is_array() && source.size() == 2 && smallWhole(source[0]) && smallWhole(source[1])) {
            // The untrimmed size is at least as large as the rect, so a smaller value in the sheet
            // is raised to it.
            frame->sourceWidth = std::max(frame->width, source[0].get<int>());
            frame->sourceHeight = std::max(frame->height, source[1].get<int>());
        }
        auto it = _frames.find(name);
        // Sprites hold plain pointers to frames, so one in use must not be destroyed by a reload;
        // it stays as it is, with the sheet it came from.
        if (it != _frames.end() && it->second.frame->uses > 0) {
            continue;
        }
        // Retained before the old frame lets go: on a reload both may share one texture, whose
        // count would otherwise drop in between.
        texture->retain();
        if (it != _frames.end()) {
            it->second.frame->texture->release();
        }
        _frames[name] = Entry{std::move(frame), sheetPath};
    }
    // A sheet is listed once however often it is loaded, and also when some of its frames were
    // skipped.
    if (std::find(_sheets.begin(), _sheets.end(), sheetPath) == _sheets.end()) {
        _sheets.push_back(sheetPath);
    }
    return true;
}

// Takes ownership. If a frame of the same name is in use, that one stays and the new frame is
// destroyed on return.
void SpriteFrameCache::addSpriteFrame(std::unique_ptr<SpriteFrame> frame)
{
    if (!frame) {
        return;
    }
    auto it = _frames.find(frame->name);
    if (it != _frames.end()) {
        if (it->second.frame->uses > 0) {
            return;
        }
        if (it->second.frame->texture != nullptr) {
            it->second.frame->texture->release();
        }
    }
    if (frame->texture != nullptr) {
        frame->texture->retain();
    }
    // Copied first, because the move below empties the pointer the name is read through.
    const std::string name = frame->name;
    _frames[name] = Entry{std::move(frame), std::string()};
}

// The cache keeps ownership. Without a retain, the pointer holds only until the frame is replaced
// or removed.
SpriteFrame* SpriteFrameCache::getSpriteFrame(const std::string& name) const
{
    auto it = _frames.find(name);
    return it == _frames.end() ? nullptr : it->second.frame.get();
}

// Tells that the sheet was loaded and not dropped since; some of its frames may still be gone.
bool SpriteFrameCache::isSheetLoaded(const std::string& sheetPath) const
{
    return std::find(_sheets.begin(), _sheets.end(), sheetPath) != _sheets.end();
}

std::size_t SpriteFrameCache::removeUnusedSpriteFrames()
{
    std::size_t removed = 0;
    for (auto it = _frames.begin(); it != _frames.end();) {
        // A frame that no one retained has a count of zero and goes, even if it was loaded a
        // moment ago.
        if (it->second.frame->uses <= 0) {
            if (it->second.frame->texture != nullptr) {
                it->second.frame->texture->release();
            }
            it = _frames.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    // A sheet with no frames left is forgotten, so isSheetLoaded turns false; one frame still in
    // use keeps its sheet listed.
    _sheets.erase(std::remove_if(_sheets.begin(), _sheets.end(),
                                 [this](const std::string& sheet) {
                                     return std::none_of(_frames.begin(), _frames.end(),
                                                         [&](const auto& e) { return e.second.sheet == sheet; });
                                 }),
                  _sheets.end());
    return removed;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& sheetPath)
{
    for (auto it = _frames.begin(); it != _frames.end();) {
        if (it->second.sheet == sheetPath && it->second.frame->uses <= 0) {
            if (it->second.frame->texture != nullptr) {
                it->second.frame->texture->release();
            }
            it = _frames.erase(it);
        } else {
            ++it;
        }
    }
    // The sheet is forgotten even if frames in use remain. Loading it again brings back the
    // removed ones and leaves those in use untouched.
    _sheets.erase(std::remove(_sheets.begin(), _sheets.end(), sheetPath), _sheets.end());
}

// Drops every frame whatever its use count, so sprites must have let go of theirs first: their
// release writes to the frame.
void SpriteFrameCache::clear()
{
    for (auto& [name, entry] : _frames) {
        if (entry.frame->texture != nullptr) {
            entry.frame->texture->release();
        }
    }
    _frames.clear();
    _sheets.clear();
}

} // namespace engine
