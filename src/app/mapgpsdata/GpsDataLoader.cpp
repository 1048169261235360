/*
 * Turns a network name into parsed edges in three steps. The name is checked and formatted into a
 * relative path, the roots are tried in order for a regular file, and its text goes to
 * GpsDataFile::parse. The roots are fixed at construction and the lookups are const, so a loader
 * keeps no result and each load reads the file again.
 */
#include "app/mapgpsdata/GpsDataLoader.h"

#include "app/Define/DEFINE.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SafePath.h"

#include <system_error>

GpsDataLoader::GpsDataLoader() : _roots(defaultRoots()) {}

GpsDataLoader::GpsDataLoader(std::vector<std::filesystem::path> roots) : _roots(std::move(roots)) {}

std::vector<std::filesystem::path> GpsDataLoader::defaultRoots()
{
    std::vector<std::filesystem::path> roots;
    for (const std::filesystem::path& root : engine::FileUtils::getInstance().getSearchRoots()) {
        // Without a writable folder the download root is a relative path: not a root.
        if (root.is_absolute()) {
            roots.push_back(root);
        }
    }
    return roots;
}

std::string GpsDataLoader::relativePath(const std::string& name)
{
    return DEFINE::fillFormat(DEFINE::res::map::game_map_gps_path, name);
}

std::optional<std::filesystem::path> GpsDataLoader::find(const std::string& name) const
{
    // The name becomes part of a file path, so it is checked before the path is built.
    if (!GpsDataFile::isValidName(name)) {
        engine::logError("GpsDataLoader:find network name \"%s\" is not letters, digits, '_' and '-'", name.c_str());
        return std::nullopt;
    }
    const std::string relative = relativePath(name);
    for (const std::filesystem::path& root : _roots) {
        const auto file = engine::resolveUnder(root, relative, "GpsDataLoader:find");
        // With an error code, a missing or unreadable entry gives false instead of an exception,
        // and the search moves on to the next root.
        std::error_code error;
        if (file && std::filesystem::is_regular_file(*file, error)) {
            return file;
        }
    }
    return std::nullopt;
}

std::optional<std::vector<GpsEdge>> GpsDataLoader::load(const std::string& name) const
{
    // find makes the same check; returning here first keeps a bad name to one error line, tagged
    // with load.
    if (!GpsDataFile::isValidName(name)) {
        engine::logError("GpsDataLoader:load network name \"%s\" is not letters, digits, '_' and '-'", name.c_str());
        return std::nullopt;
    }
    const auto file = find(name);
    if (!file) {
        engine::logError("GpsDataLoader:load no path network %s", relativePath(name).c_str());
        return std::nullopt;
    }
    const auto text = engine::FileUtils::getInstance().readText(*file);
    if (!text) {
        engine::logError("GpsDataLoader:load cannot read %s", file->c_str());
        return std::nullopt;
    }
    return GpsDataFile::parse(*text, file->string());
}
