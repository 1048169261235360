#pragma once

#include <optional>
#include <string>

namespace engine {

// Joins a relative resource path to a folder inside the resource root and normalises it.
// Answers nullopt for an empty, absolute or backslash path and for one that would leave the
// root, so a path taken from a data file cannot reach outside the resources.
[[nodiscard]] std::optional<std::string> joinResourcePath(const std::string& baseDir, const std::string& relative);

// The folder part of a resource path ("map/a/b.tmx" -> "map/a").
std::string resourceFolderOf(const std::string& path);

} // namespace engine
