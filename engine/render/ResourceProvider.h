#pragma once

#include "engine/render/AnimationCache.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/Font.h"
#include "engine/render/MediaBackend.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

// Where pictures, fonts and layouts come from. Everything loads lazily on first use; a
// missing file answers a placeholder and is logged once. Names are relative to the search
// paths; an absolute name or one that climbs out with ".." is refused. Files are decoded by a
// media backend: the headless one (sizes, no pixels) until a program that draws sets another.
class ResourceProvider {
public:
    static ResourceProvider& instance();

    ResourceProvider();
    ~ResourceProvider();
    ResourceProvider(const ResourceProvider&) = delete;
    ResourceProvider& operator=(const ResourceProvider&) = delete;

    // Forgets the fonts the previous backend opened; pictures already loaded stay.
    void setMedia(std::unique_ptr<MediaBackend> media);
    MediaBackend& media() { return *_media; }

    // Folders searched in order (the downloaded folder first, then shipped, then generated art).
    void setSearchPaths(std::vector<std::string> paths);
    void addSearchPath(std::string path);
    const std::vector<std::string>& searchPaths() const { return _searchPaths; }
    // An outside file service may answer instead of the search paths (full path or empty).
    using Resolver = std::function<std::string(const std::string& name)>;
    void setResolver(Resolver resolver) { _resolver = std::move(resolver); }

    // Full path of a resource, or empty when it exists nowhere (or the name is refused).
    std::string resolve(const std::string& name) const;
    bool exists(const std::string& name) const { return !resolve(name).empty(); }
    [[nodiscard]] std::optional<std::string> readText(const std::string& name) const;

    // Never nullptr: a missing or broken picture gives a placeholder of the same name.
    const Texture* texture(const std::string& name);
    void addTexture(const std::string& name, std::unique_ptr<Texture> texture);
    // The placeholder picture kept under a name, made without looking for a file (no log line).
    const Texture* placeholderTexture(const std::string& name);
    std::size_t removeUnusedTextures();
    std::size_t textureCount() const { return _textures.size(); }

    // The TrueType font of a file at a size; a missing or unreadable file falls back to the
    // default (CJK) font, logged once per file name. nullptr when even that cannot be opened.
    const Font* font(const std::string& file, int size);
    void setDefaultFontFile(std::string path) { _defaultFont = std::move(path); }
    const std::string& defaultFontFile() const { return _defaultFont; }

    // A bitmap font's glyph table and picture, or nullptr when missing or broken (logged once).
    const BitmapFont* bitmapFont(const std::string& file);

    SpriteFrameCache& spriteFrames() { return _frames; }
    AnimationCache& animations() { return _animations; }

    // Logs "<what> <name> missing" once per name; answers whether this was the first time.
    bool reportMissing(const std::string& what, const std::string& name);
    // Forgets every cached resource and reported name (scene changes keep the caches; tests reset).
    void reset();

private:
    std::unique_ptr<MediaBackend> _media;
    std::vector<std::string> _searchPaths;
    Resolver _resolver;
    std::map<std::string, std::unique_ptr<Texture>> _textures;
    std::map<std::pair<std::string, int>, std::unique_ptr<Font>> _fonts;
    std::map<std::string, std::unique_ptr<BitmapFont>> _bitmapFonts;
    std::set<std::string> _reported;
    std::string _defaultFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    SpriteFrameCache _frames;
    AnimationCache _animations;
};

} // namespace engine
