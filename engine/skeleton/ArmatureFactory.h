#pragma once

#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonData.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {

// The shared factory of skeletal data: skeleton files and texture atlases loaded under a data
// name, armature displays built from them, names removed one by one or all at once.
class ArmatureFactory {
public:
    // Answers the text of a resource file, or nullopt when it cannot be read.
    using FileReader = std::function<std::optional<std::string>(const std::string& path)>;

    static ArmatureFactory& shared();

    ArmatureFactory();
    ArmatureFactory(const ArmatureFactory&) = delete;
    ArmatureFactory& operator=(const ArmatureFactory&) = delete;

    // Files come through the reader; the default reads resources through FileUtils's search
    // paths (downloaded resources first); setResourceRoot reads from one folder instead.
    void setFileReader(FileReader reader) { _reader = std::move(reader); }
    void setResourceRoot(std::string root);
    // Replaces the default builder (atlas pictures, DisplaySprite.h); an empty one restores it.
    void setDisplayBuilder(DisplayBuilder builder) { _builder = std::move(builder); }

    // Loads a skeleton file under a data name (the file's own name when empty). A name already
    // loaded is kept as it is. Answers false, with an error line, when the file is missing or bad.
    [[nodiscard]] bool loadSkeletonData(const std::string& path, const std::string& dataName = "");
    [[nodiscard]] bool loadTextureAtlas(const std::string& path, const std::string& dataName = "");
    bool hasSkeletonData(const std::string& dataName) const { return _skeletons.count(dataName) != 0; }

    // A new armature display of the named armature (the data's first when empty), or nullptr.
    std::unique_ptr<Armature> buildArmatureDisplay(const std::string& armatureName, const std::string& dataName);

    // Forgets the skeleton and the atlas of a data name; displays built from them keep working.
    void removeData(const std::string& dataName);
    void clear();
    std::size_t dataCount() const { return _skeletons.size(); }

private:
    [[nodiscard]] std::optional<std::string> readFile(const std::string& path, const char* operation) const;

    FileReader _reader;
    DisplayBuilder _builder;
    // Shared with the armatures built from them, so removing a name never pulls data from
    // under a display that is still on screen.
    std::map<std::string, std::shared_ptr<const SkeletonData>> _skeletons;
    std::map<std::string, std::shared_ptr<const TextureAtlasData>> _atlases;
};

} // namespace engine
