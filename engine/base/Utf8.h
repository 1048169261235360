#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

// Character counting over UTF-8 text, for limits and cuts that must never split a character.
namespace engine::utf8 {

inline bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0U) == 0x80U; }

// Characters (code points) of a UTF-8 text.
inline std::size_t codePoints(const std::string& text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return !isContinuation(c); }));
}

// Bytes taken by the first `count` characters.
inline std::size_t prefixBytes(const std::string& text, std::size_t count)
{
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isContinuation(text[i]) && seen++ == count) {
            return i;
        }
    }
    return text.size();
}

} // namespace engine::utf8
