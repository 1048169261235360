#pragma once

#include "app/mapgpsdata/GpsDataFile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Finds and reads the path network of a map by its name. The file is the network path format
// (DEFINE::res::map::game_map_gps_path) filled with the name, looked up in the data roots in
// order; the first root holding it answers.
class GpsDataLoader {
public:
    // The default roots: the resource search roots (downloaded resources first, then the
    // shipped resources, where the networks live in res/mapgpsdata/).
    GpsDataLoader();
    explicit GpsDataLoader(std::vector<std::filesystem::path> roots);

    static std::vector<std::filesystem::path> defaultRoots();
    const std::vector<std::filesystem::path>& roots() const { return _roots; }

    // The file of a network name under the first root that has it; nothing when the name is
    // not valid (with an error line) or no root has the file (silently).
    std::optional<std::filesystem::path> find(const std::string& name) const;
    // The edges of a network; nothing with one error line when the name is not valid, no
    // root has the file, or the file is refused.
    [[nodiscard]] std::optional<std::vector<GpsEdge>> load(const std::string& name) const;

    // The file name of a network inside a root ("mapgpsdata/NAME.gps").
    static std::string relativePath(const std::string& name);

private:
    std::vector<std::filesystem::path> _roots;
};
