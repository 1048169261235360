/*
 * Cleans and confines relative paths as text, and derives names from paths. The other joining
 * functions rely on confinedRelativePath() for the rule that a path stays under its root. Only
 * asideName() looks at the disk.
 */
#include "engine/platform/SafePath.h"

#include "engine/base/Log.h"

#include <vector>

namespace engine {

std::optional<std::string> confinedRelativePath(std::string_view relative)
{
    if (relative.empty() || relative.front() == '/' || relative.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // The bound includes size() so that the last part is handled; substr() at exactly size() gives
    // an empty part, as after the slash in "a/".
    while (start <= relative.size()) {
        std::size_t end = relative.find('/', start);
        if (end == std::string_view::npos) {
            end = relative.size();
        }
        const std::string_view part = relative.substr(start, end - start);
        // Each ".." cancels the part before it. In "a/../../b" the first removes "a" and the
        // second finds nothing left, so the path is refused.
        if (part == "..") {
            if (parts.empty()) {
                return std::nullopt;
            }
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    if (parts.empty()) {
        return std::nullopt; // names the root itself, not something under it
    }
    std::string joined;
    for (const auto part : parts) {
        if (!joined.empty()) {
            joined += '/';
        }
        joined += part;
    }
    return joined;
}

std::optional<std::filesystem::path> resolveUnder(const std::filesystem::path& root, std::string_view relative,
                                                  const char* who)
{
    const auto confined = confinedRelativePath(relative);
    if (!confined) {
        const std::string shown(relative.substr(0, relative.find('\0')));
        logError("%s refused path \"%s\": not a relative path under its root", who, shown.c_str());
        return std::nullopt;
    }
    return root / *confined;
}

std::optional<std::string> joinResourcePath(const std::string& baseDir, const std::string& relative)
{
    // Tested before joining, because after "map/" a leading slash would be just an empty part and
    // be dropped.
    if (relative.empty() || relative.front() == '/' || relative.find('\\') != std::string::npos) {
        return std::nullopt;
    }
    // The path may leave baseDir but not the root: "map/a" with "../b.png" gives "map/b.png".
    return confinedRelativePath(baseDir.empty() ? relative : baseDir + "/" + relative);
}

std::string resourceFolderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    // No slash gives an empty folder, which joinResourcePath() takes as the root.
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::filesystem::path asideName(const std::filesystem::path& file)
{
    std::error_code error;
    std::filesystem::path aside = file;
    // Appended to the whole name, so the old extension stays: "x.json" becomes "x.json.damaged".
    aside += ".damaged";
    for (int n = 1; std::filesystem::exists(aside, error) && n < 1000; ++n) {
        aside = file;
        aside += ".damaged." + std::to_string(n);
    }
    return aside;
}

} // namespace engine
