#pragma once

#include <optional>
#include <string_view>

// The type word of the first known macro or type name that the text contains; nothing when
// it contains none, or holds an empty pair of parentheses.
std::optional<std::string_view> toolutil_get_c_type(std::string_view text);
