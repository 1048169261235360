#pragma once

#include <string_view>

namespace engine::text {

// The text without leading and trailing blanks (spaces, tabs, line ends), as table cells are read.
inline std::string_view trim(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t\r\n";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

} // namespace engine::text
