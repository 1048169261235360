#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// File services of the platform. Resource paths are relative and are looked up through the
// search roots: the folder of downloaded resources under the writable folder first, then the
// resources shipped with the app. Everything else takes full paths.
// Main thread only. Failures write one error line and answer nothing.
class FileUtils {
public:
    FileUtils();
    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    // The program-wide instance.
    static FileUtils& getInstance();

    // The folder the app may write to. Created on first write.
    void setWritablePath(std::filesystem::path folder);
    const std::filesystem::path& getWritablePath() const { return _writablePath; }
    // The folder of downloaded resources, relative to the writable folder ("assets/").
    [[nodiscard]] bool setDownloadFolder(std::string_view relative);
    std::filesystem::path getDownloadPath() const { return _writablePath / _downloadFolder; }
    // The resources shipped with the app: one folder, or several searched in order.
    void setResourceRoot(std::filesystem::path folder);
    void setResourceRoots(std::vector<std::filesystem::path> folders);
    // The first shipped folder (empty when none is set).
    const std::filesystem::path& getResourceRoot() const;
    // Search roots in order: downloaded resources, then the shipped folders.
    std::vector<std::filesystem::path> getSearchRoots() const;

    // Full path of a resource, found in the first search root that has it. A missing file
    // answers nothing without a log line; a path that would leave its root is refused.
    std::optional<std::filesystem::path> fullPathForFilename(std::string_view resourcePath);
    bool isResourceExist(std::string_view resourcePath);
    [[nodiscard]] std::optional<std::string> readResourceText(std::string_view resourcePath);
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> readResourceBytes(std::string_view resourcePath);
    // Forgets every resolved path, so files replaced by an update are found anew.
    void clearPathCache() { _pathCache.clear(); }
    std::size_t cachedPathCount() const { return _pathCache.size(); }

    // A path under the writable folder (for files the app writes); refused like resource paths.
    std::optional<std::filesystem::path> writablePathFor(std::string_view relative) const;

    // Full-path operations.
    [[nodiscard]] std::optional<std::string> readText(const std::filesystem::path& file) const;
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> readBytes(const std::filesystem::path& file) const;
    // Writes through a temporary file renamed over the target, so a crash never leaves half a file.
    // Creates missing parent folders.
    [[nodiscard]] bool writeText(const std::filesystem::path& file, std::string_view text) const;
    [[nodiscard]] bool writeBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) const;
    // Entries directly in a folder, as full paths in name order.
    std::optional<std::vector<std::filesystem::path>> listFolder(const std::filesystem::path& folder) const;
    // Moves a file or folder; an existing target file is replaced, and a folder moved onto an
    // existing folder is merged into it. Missing parent folders of the target are created.
    [[nodiscard]] bool renameFile(const std::filesystem::path& from, const std::filesystem::path& to) const;
    [[nodiscard]] bool removeFile(const std::filesystem::path& file) const;
    // Removes a folder and everything in it. A missing folder is not an error.
    [[nodiscard]] bool removeFolder(const std::filesystem::path& folder) const;
    [[nodiscard]] bool createFolder(const std::filesystem::path& folder) const;
    bool isFileExist(const std::filesystem::path& file) const;
    bool isFolderExist(const std::filesystem::path& folder) const;

private:
    enum class Lookup { Found, Missing, Refused };
    Lookup lookup(std::string_view resourcePath, const char* who, std::filesystem::path& found);

    std::filesystem::path _writablePath;
    std::string _downloadFolder = "assets";
    std::vector<std::filesystem::path> _resourceRoots;
    std::unordered_map<std::string, std::filesystem::path> _pathCache;
};

} // namespace engine
