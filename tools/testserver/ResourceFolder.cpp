/*
 * Serves the bytes of files below one root folder and supplies the manifest that lists them. A
 * successful open comes first: it keeps the root and fixes the manifest text in memory, either
 * shipped or built by hashing the folder. From then on read answers the manifest name from memory
 * and other paths from disk, through resolveUnder and then readFileBytes. Failures on the way end
 * as an empty optional.
 */
#include "testserver/ResourceFolder.h"

#include "testserver/ServerLog.h"

#include "native/crypto/Md5.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace testserver {

std::optional<std::string> readFileBytes(const std::filesystem::path& file)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::stringstream bytes;
    // An empty file inserts nothing and sets the fail bit of bytes, yet str() still gives an empty
    // string, so it counts as found.
    bytes << in.rdbuf();
    return bytes.str();
}

std::optional<std::filesystem::path> resolveUnder(const std::filesystem::path& root, std::string_view relativePath)
{
    if (relativePath.empty() || relativePath.find('\0') != std::string_view::npos
        || relativePath.find('\\') != std::string_view::npos) {
        return std::nullopt;
    }
    // Joining an absolute path to the base with / would replace the base, so such paths are
    // refused before any join.
    const std::filesystem::path relative(relativePath);
    if (relative.is_absolute() || relative.has_root_name()) {
        return std::nullopt;
    }
    for (const auto& part : relative) {
        if (part == "..") {
            return std::nullopt;
        }
    }
    // No link is served, wherever it points: what the folder holds is what it lists.
    std::error_code linkError;
    // The walk starts below the root, so the root itself may be a link; a part that does not exist
    // is not a link and passes.
    std::filesystem::path walked = root;
    for (const auto& part : relative) {
        walked /= part;
        if (std::filesystem::is_symlink(walked, linkError)) {
            return std::nullopt;
        }
    }
    // A link inside the folder may still point outside it.
    std::error_code error;
    const std::filesystem::path base = std::filesystem::weakly_canonical(root, error);
    if (error) {
        return std::nullopt;
    }
    // The weak form accepts a missing tail, so a path to no file still resolves and readFileBytes
    // then gives nothing.
    const std::filesystem::path full = std::filesystem::weakly_canonical(base / relative, error);
    if (error) {
        return std::nullopt;
    }
    // Compares whole path parts, not characters: for base /srv/res, the path /srv/res2/x differs
    // at res against res2 and is refused.
    const auto mismatch = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
    if (mismatch.first != base.end()) {
        return std::nullopt;
    }
    return full;
}

bool ResourceFolder::open(const std::filesystem::path& root, const std::string& version)
{
    std::error_code error;
    if (!std::filesystem::is_directory(root, error)) {
        serverError("ResourceFolder:open failed: %s is not a folder", root.string().c_str());
        return false;
    }
    _root = root;
    if (std::optional<std::string> shipped = readFileBytes(root / kManifestName)) {
        _manifest = std::move(*shipped);
    } else {
        _manifest = buildManifest(root, version);
    }
    return true;
}

std::optional<std::string> ResourceFolder::read(std::string_view relativePath) const
{
    if (_root.empty()) {
        return std::nullopt;
    }
    if (relativePath == kManifestName) {
        return _manifest;
    }
    const std::optional<std::filesystem::path> file = resolveUnder(_root, relativePath);
    if (!file) {
        return std::nullopt;
    }
    return readFileBytes(*file);
}

std::string ResourceFolder::buildManifest(const std::filesystem::path& root, const std::string& version)
{
    std::vector<std::string> paths;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        // resolveUnder refuses links, so a listed link could not be fetched.
        if (it->is_symlink(error)) {
            serverError("ResourceFolder: %s is a link and is left out of the update; put the file itself there",
                        it->path().string().c_str());
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file(error)) {
            continue;
        }
        // The generic form uses forward slashes, which resolveUnder needs because it refuses
        // backslashes.
        const std::string relative = std::filesystem::relative(it->path(), root, error).generic_string();
        if (!error && relative != kManifestName) {
            paths.push_back(relative);
        }
    }
    // Directory order is unspecified; sorting gives the same text for the same files.
    std::sort(paths.begin(), paths.end());
    std::string manifest = "version:" + version + "\n";
    for (const std::string& path : paths) {
        const std::optional<std::string> bytes = readFileBytes(root / path);
        if (!bytes) {
            continue;
        }
        manifest += path + "  " + native::getStringMd5(*bytes) + "  " + std::to_string(bytes->size()) + "\n";
    }
    return manifest;
}

} // namespace testserver
