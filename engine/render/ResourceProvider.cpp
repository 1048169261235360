/*
 * Turns resource names into cached textures, fonts and bitmap fonts. A lookup first checks its
 * map; on a miss the name goes through resolve() to a full path, the media backend or a parser
 * decodes the file, and the result is stored even when it is a placeholder or null, so a failure
 * is not retried on each call. Callers get raw pointers into maps that own the objects, valid
 * until the entry is erased or replaced. The sprite frame and animation caches are built on top of
 * this object and have to be emptied before the textures.
 */
#include "engine/render/ResourceProvider.h"

#include "engine/base/Log.h"
#include "engine/platform/SafePath.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace fs = std::filesystem;

ResourceProvider& ResourceProvider::instance()
{
    static ResourceProvider provider;
    return provider;
}

ResourceProvider::ResourceProvider() : _media(std::make_unique<HeadlessMedia>()), _frames(*this), _animations(_frames)
{}

ResourceProvider::~ResourceProvider()
{
    // Clears from the top layer down: _animations was built over _frames, and _frames over this
    // provider, so both are emptied while the members below them still exist.
    _animations.clear();
    _frames.clear();
    _fonts.clear();
}

void ResourceProvider::setMedia(std::unique_ptr<MediaBackend> media)
{
    // A null backend is ignored, which keeps _media non-null for media() and the loaders. Fonts go
    // before the backend that opened them is destroyed, so Font pointers handed out earlier are
    // invalid after this call.
    if (media) {
        _fonts.clear();
        _media = std::move(media);
    }
}

void ResourceProvider::setSearchPaths(std::vector<std::string> paths) { _searchPaths = std::move(paths); }

void ResourceProvider::addSearchPath(std::string path) { _searchPaths.push_back(std::move(path)); }

std::string ResourceProvider::resolve(const std::string& name) const
{
    const auto confined = confinedRelativePath(name);
    if (!confined) {
        return {};
    }
    // The resolver sees only the confined name and wins over the search paths; an empty answer
    // falls through to them.
    if (_resolver) {
        std::string found = _resolver(*confined);
        if (!found.empty()) {
            return found;
        }
    }
    std::error_code ec;
    for (const std::string& folder : _searchPaths) {
        const fs::path candidate = fs::path(folder) / *confined;
        // The error_code overload reports an unreadable folder as false instead of throwing, and
        // the search moves on to the next folder.
        if (fs::is_regular_file(candidate, ec)) {
            return candidate.string();
        }
    }
    return {};
}

std::optional<std::string> ResourceProvider::readText(const std::string& name) const
{
    const std::string path = resolve(name);
    if (path.empty()) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool ResourceProvider::reportMissing(const std::string& what, const std::string& name)
{
    // The kind is part of the key, so a picture and a font of the same name are each reported
    // once.
    if (!_reported.insert(what + ":" + name).second) {
        return false;
    }
    logError("ResourceProvider: %s %s missing, using a placeholder", what.c_str(), name.c_str());
    return true;
}

const Texture* ResourceProvider::texture(const std::string& name)
{
    auto it = _textures.find(name);
    if (it != _textures.end()) {
        return it->second.get();
    }
    std::unique_ptr<Texture> loaded;
    const std::string path = resolve(name);
    if (!path.empty()) {
        std::string error;
        if (std::optional<Image> image = _media->loadPicture(path, error)) {
            loaded = Texture::fromImage(std::move(*image), name);
        }
        if (!loaded) {
            logError("ResourceProvider: cannot decode picture %s: %s", name.c_str(), error.c_str());
        }
    } else {
        reportMissing("picture", name);
    }
    if (!loaded) {
        loaded = Texture::placeholder(name);
    }
    const Texture* result = loaded.get();
    // A placeholder is cached under the real name too, so a file that appears later is not picked
    // up until this entry is removed.
    _textures[name] = std::move(loaded);
    return result;
}

const Texture* ResourceProvider::placeholderTexture(const std::string& name)
{
    // The prefix keeps this entry apart from the one texture() stores under the plain name, so
    // asking for a placeholder never hides the real picture.
    const std::string key = "#placeholder:" + name;
    auto it = _textures.find(key);
    if (it == _textures.end()) {
        it = _textures.emplace(key, Texture::placeholder(name)).first;
    }
    return it->second.get();
}

void ResourceProvider::addTexture(const std::string& name, std::unique_ptr<Texture> texture)
{
    auto it = _textures.find(name);
    // Replacing an entry destroys the old Texture, so one with uses is kept and the new one passed
    // in is dropped.
    if (it != _textures.end() && it->second->uses() > 0) {
        logError("ResourceProvider:addTexture %s is in use and stays", name.c_str());
        return;
    }
    _textures[name] = std::move(texture);
}

std::size_t ResourceProvider::removeUnusedTextures()
{
    std::size_t removed = 0;
    for (auto it = _textures.begin(); it != _textures.end();) {
        // Only counted uses protect a texture: a bare pointer from texture() with no use
        // registered dangles after this.
        if (it->second->uses() <= 0) {
            it = _textures.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}

const Font* ResourceProvider::font(const std::string& file, int size)
{
    // Clamped before the key is built, so sizes 600 and 512 share one cached font and size 0
    // becomes 1.
    size = std::clamp(size, 1, 512);
    const std::string& wanted = file.empty() ? _defaultFont : file;
    auto key = std::make_pair(wanted, size);
    auto it = _fonts.find(key);
    if (it != _fonts.end()) {
        return it->second.get();
    }
    // The default font is given by full path, which resolve() would refuse as an absolute name, so
    // it goes to the backend as it stands.
    std::string path = wanted == _defaultFont ? _defaultFont : resolve(wanted);
    if (path.empty()) {
        reportMissing("font", wanted);
        path = _defaultFont;
    }
    std::string error;
    std::unique_ptr<Font> font = _media->openFont(path, size, error);
    if (!font && path != _defaultFont) {
        // Once per file, not once per size.
        if (_reported.insert("font-open:" + wanted).second) {
            logError("ResourceProvider:font cannot open %s: %s", wanted.c_str(), error.c_str());
        }
        font = _media->openFont(_defaultFont, size, error);
    }
    if (!font && reportMissing("default font", _defaultFont)) {
        logError("ResourceProvider:font %s", error.c_str());
    }
    const Font* result = font.get();
    // Null is stored as well when even the default font fails.
    _fonts[key] = std::move(font);
    return result;
}

const BitmapFont* ResourceProvider::bitmapFont(const std::string& file)
{
    auto it = _bitmapFonts.find(file);
    if (it != _bitmapFonts.end()) {
        return it->second.get();
    }
    std::unique_ptr<BitmapFont> font;
    if (auto text = readText(file)) {
        const std::string image = BitmapFont::imageOf(*text, file);
        // The picture comes through texture(), so a missing one is a placeholder, and the font
        // refers to an entry of _textures.
        font = BitmapFont::parse(*text, file, image.empty() ? nullptr : texture(image));
    } else {
        reportMissing("bitmap font", file);
    }
    const BitmapFont* result = font.get();
    _bitmapFonts[file] = std::move(font);
    return result;
}

void ResourceProvider::reset()
{
    // Users go before what they use: bitmap fonts were parsed with pointers into _textures. Fonts
    // from font(), the backend and the search paths stay.
    _animations.clear();
    _frames.clear();
    _bitmapFonts.clear();
    _textures.clear();
    _reported.clear();
}

} // namespace engine
