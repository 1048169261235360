#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace testserver {

// The files of a resource update and their "db.conf" manifest. A folder that holds a
// "db.conf" is served as it is; otherwise the manifest is built from its files.
class ResourceFolder {
public:
    static constexpr const char* kManifestName = "db.conf";

    // False with one error line when the folder does not exist.
    [[nodiscard]] bool open(const std::filesystem::path& root, const std::string& version);
    bool isOpen() const { return !_root.empty(); }

    const std::string& manifest() const { return _manifest; }

    // The bytes of a file under the root; nothing for a path that is absolute, leaves the
    // root, names a folder or does not exist.
    std::optional<std::string> read(std::string_view relativePath) const;

    // "version:<version>" and one "path  md5  length" line per file, in path order.
    static std::string buildManifest(const std::filesystem::path& root, const std::string& version);

private:
    std::filesystem::path _root;
    std::string _manifest;
};

// A path below `root` for a client's relative path, or nothing when it would leave the root.
std::optional<std::filesystem::path> resolveUnder(const std::filesystem::path& root, std::string_view relativePath);

// The whole file, or nothing.
std::optional<std::string> readFileBytes(const std::filesystem::path& file);

} // namespace testserver
