#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The normalised form of a relative path that stays under its root ("a/./b/../c" -> "a/c"),
// or nothing when it is empty, absolute, holds a NUL byte or climbs above its root with "..".
// Writes no log line: for callers that report the refusal themselves.
std::optional<std::string> confinedRelativePath(std::string_view relative);

// Joins `root` and a relative path from outside (a table cell, a map file, a download name)
// so that the result stays under `root`. A refused path writes one error line naming `who`
// and answers nothing.
std::optional<std::filesystem::path> resolveUnder(const std::filesystem::path& root, std::string_view relative,
                                                  const char* who = "resolveUnder");

// Joins a relative resource path to a folder inside the resource root (the folder of the file
// that names it) and normalises it; nothing for an empty, absolute or backslash path and for
// one that would leave the root.
std::optional<std::string> joinResourcePath(const std::string& baseDir, const std::string& relative);

// The folder part of a resource path ("map/a/b.tmx" -> "map/a").
std::string resourceFolderOf(const std::string& path);

// A free name beside a damaged file ("x.damaged", then "x.damaged.1", ...), so an earlier
// damaged copy is never overwritten.
std::filesystem::path asideName(const std::filesystem::path& file);

} // namespace engine
