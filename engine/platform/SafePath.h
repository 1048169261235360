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
std::optional<std::filesystem::path> resolveUnder(const std::filesystem::path& root,
                                                  std::string_view relative,
                                                  const char* who = "resolveUnder");

} // namespace engine
