#pragma once

#include "engine/render/SpriteFrame.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class ResourceProvider;

// Frames of sprite sheets by name. A sheet is a JSON file (docs/resources.md) naming its image
// and its frames. Frames that no node uses can be dropped (each scene does so when built).
class SpriteFrameCache {
public:
    explicit SpriteFrameCache(ResourceProvider& provider) : _provider(provider) {}

    // Adds every frame of the sheet; a frame name already present is replaced only when unused.
    [[nodiscard]] bool addSpriteFramesWithFile(const std::string& sheetPath);
    void addSpriteFrame(std::unique_ptr<SpriteFrame> frame);
    SpriteFrame* getSpriteFrame(const std::string& name) const;
    bool isSheetLoaded(const std::string& sheetPath) const;
    // Drops frames whose use count is 0; answers how many went.
    std::size_t removeUnusedSpriteFrames();
    void removeSpriteFramesFromFile(const std::string& sheetPath);
    std::size_t size() const { return _frames.size(); }
    void clear();

private:
    struct Entry {
        std::unique_ptr<SpriteFrame> frame;
        std::string sheet;
    };
    ResourceProvider& _provider;
    std::map<std::string, Entry> _frames;
    std::vector<std::string> _sheets;
};

} // namespace engine
