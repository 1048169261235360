/*
 * Loads skeleton and atlas files into two tables by name and builds armatures from them. Both
 * loaders go through readFile(), which checks the path and then calls the replaceable _reader.
 * buildArmatureDisplay() pairs a skeleton with the atlas stored under the same name, so load both
 * under one name before building. The tables hold shared pointers, which the armatures share.
 */
#include "engine/skeleton/ArmatureFactory.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SafePath.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

ArmatureFactory& ArmatureFactory::shared()
{
    static ArmatureFactory factory;
    return factory;
}

ArmatureFactory::ArmatureFactory()
    : _reader([](const std::string& path) -> std::optional<std::string> {
          // The caller writes the one error line for a missing file.
          auto& files = FileUtils::getInstance();
          return files.isResourceExist(path) ? files.readResourceText(path) : std::nullopt;
      })
{}

// Replaces the reader, so later loads take files below this root instead of asking FileUtils. Data
// already loaded stays.
void ArmatureFactory::setResourceRoot(std::string root)
{
    _reader = [root = std::move(root)](const std::string& path) -> std::optional<std::string> {
        // Binary mode keeps the bytes as stored, without newline conversion.
        std::ifstream in(std::filesystem::path(root) / path, std::ios::binary);
        if (!in) {
            return std::nullopt;
        }
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
}

std::optional<std::string> ArmatureFactory::readFile(const std::string& path, const char* operation) const
{
    // A path that joinResourcePath() refuses is logged and does not reach the reader.
    const auto safe = joinResourcePath("", path);
    if (!safe) {
        logError("ArmatureFactory:%s refused path \"%s\"", operation, path.c_str());
        return std::nullopt;
    }
    auto text = _reader ? _reader(*safe) : std::nullopt;
    if (!text) {
        logError("ArmatureFactory:%s cannot read %s", operation, path.c_str());
    }
    return text;
}

bool ArmatureFactory::loadSkeletonData(const std::string& path, const std::string& dataName)
{
    // A known name answers true without touching the file. With an empty name the file must be
    // parsed first, since its own name becomes the key.
    if (!dataName.empty() && hasSkeletonData(dataName)) {
        return true;
    }
    const auto text = readFile(path, "loadSkeletonData");
    if (!text) {
        return false;
    }
    auto data = parseSkeletonData(*text, path);
    if (!data) {
        return false;
    }
    const std::string name = dataName.empty() ? data->name : dataName;
    // The first data under a name wins; loading other data under it needs removeData() first.
    if (!hasSkeletonData(name)) {
        _skeletons[name] = std::make_shared<const SkeletonData>(std::move(*data));
    }
    return true;
}

bool ArmatureFactory::loadTextureAtlas(const std::string& path, const std::string& dataName)
{
    const auto text = readFile(path, "loadTextureAtlas");
    if (!text) {
        return false;
    }
    auto atlas = parseTextureAtlas(*text, path);
    if (!atlas) {
        return false;
    }
    if (auto image = joinResourcePath(resourceFolderOf(path), atlas->imagePath); image && !atlas->imagePath.empty()) {
        atlas->imagePath = *image;
    } else if (!atlas->imagePath.empty()) {
        logError("ArmatureFactory:loadTextureAtlas %s refused image path \"%s\"", path.c_str(),
                 atlas->imagePath.c_str());
        // The atlas is still stored and the call answers true, only without an image path.
        atlas->imagePath.clear();
    }
    // Without a name the key is the path, while a skeleton falls back to the name in its data.
    // Such an atlas is found only by a skeleton stored under that same path.
    const std::string name = dataName.empty() ? path : dataName;
    if (_atlases.count(name) == 0) {
        _atlases[name] = std::make_shared<const TextureAtlasData>(std::move(*atlas));
    }
    return true;
}

std::unique_ptr<Armature> ArmatureFactory::buildArmatureDisplay(const std::string& armatureName,
                                                                const std::string& dataName)
{
    std::shared_ptr<const SkeletonData> data;
    std::string atlasName = dataName;
    if (dataName.empty()) {
        for (const auto& [name, skeleton] : _skeletons) {
            if (skeleton->findArmature(armatureName) != nullptr) {
                data = skeleton;
                // The skeleton was found by its armature, so the atlas lookup must use the name it
                // is stored under.
                atlasName = name;
                break;
            }
        }
    } else if (const auto it = _skeletons.find(dataName); it != _skeletons.end()) {
        data = it->second;
    }
    if (!data) {
        logError("ArmatureFactory:buildArmatureDisplay no skeleton data named %s", dataName.c_str());
        return nullptr;
    }
    const ArmatureData* armature = armatureName.empty() ? &data->armatures.front() : data->findArmature(armatureName);
    if (armature == nullptr) {
        logError("ArmatureFactory:buildArmatureDisplay data %s has no armature %s", dataName.c_str(),
                 armatureName.c_str());
        return nullptr;
    }
    // A missing atlas is no error here: the armature is built with a null atlas.
    std::shared_ptr<const TextureAtlasData> atlas;
    if (const auto it = _atlases.find(atlasName); it != _atlases.end()) {
        atlas = it->second;
    }
    return std::make_unique<Armature>(std::move(data), *armature, std::move(atlas), _builder);
}

// Drops only the factory's share. Armatures already built keep their data and atlas alive through
// their own pointers.
void ArmatureFactory::removeData(const std::string& dataName)
{
    _skeletons.erase(dataName);
    _atlases.erase(dataName);
}

void ArmatureFactory::clear()
{
    _skeletons.clear();
    _atlases.clear();
}

} // namespace engine
