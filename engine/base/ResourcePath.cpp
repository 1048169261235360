/*
 * Joins and splits resource paths purely as text, so the files need not exist.
 */
#include "engine/base/ResourcePath.h"

#include <filesystem>

namespace engine {

std::optional<std::string> joinResourcePath(const std::string& baseDir, const std::string& relative)
{
    if (relative.empty() || relative.front() == '/' || relative.find('\\') != std::string::npos
        || relative.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    // Normalising comes before the check, so ".." may be used inside the root: "map/a" with
    // "../b.png" gives "map/b.png", while "map" with "../../x" gives "../x" and is refused.
    const std::filesystem::path joined = (std::filesystem::path(baseDir) / relative).lexically_normal();
    const std::string text = joined.generic_string();
    if (text.empty() || text == "." || text == ".." || text.rfind("../", 0) == 0 || joined.is_absolute()) {
        return std::nullopt;
    }
    return text;
}

std::string resourceFolderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

} // namespace engine
