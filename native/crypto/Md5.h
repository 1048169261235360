#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace native {

// MD5 digests as 32 lower-case hexadecimal digits.
std::string getStringMd5(std::string_view text);
// The digest of a file's bytes, or nothing (with one error line) when it cannot be read.
std::optional<std::string> getFileMd5(const std::filesystem::path& file);

} // namespace native
