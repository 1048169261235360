#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace codec_test {

// "0A FF 01" -> bytes.
inline std::vector<std::uint8_t> fromHex(std::string_view hex)
{
    std::vector<std::uint8_t> bytes;
    int nibbles = 0;
    std::uint8_t current = 0;
    for (const char c : hex) {
        int value = -1;
        if (c >= '0' && c <= '9') {
            value = c - '0';
        } else if (c >= 'A' && c <= 'F') {
            value = c - 'A' + 10;
        } else if (c >= 'a' && c <= 'f') {
            value = c - 'a' + 10;
        }
        if (value < 0) {
            continue;
        }
        current = static_cast<std::uint8_t>(current << 4 | value);
        if (++nibbles == 2) {
            bytes.push_back(current);
            nibbles = 0;
            current = 0;
        }
    }
    return bytes;
}

inline std::string toHex(const std::vector<std::uint8_t>& bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string text;
    for (const std::uint8_t b : bytes) {
        if (!text.empty()) {
            text += ' ';
        }
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

// A whole message from ids and a body.
inline std::vector<std::uint8_t> message(std::uint16_t root, std::uint16_t main, std::uint16_t sub,
                                         const std::vector<std::uint8_t>& body)
{
    const auto total = static_cast<std::uint32_t>(10 + body.size());
    std::vector<std::uint8_t> bytes;
    bytes.reserve(total);
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(total >> (8 * i)));
    }
    for (const std::uint16_t id : {root, main, sub}) {
        bytes.push_back(static_cast<std::uint8_t>(id));
        bytes.push_back(static_cast<std::uint8_t>(id >> 8));
    }
    for (const std::uint8_t b : body) {
        bytes.push_back(b);
    }
    return bytes;
}

// The body of a whole message.
inline std::vector<std::uint8_t> body(const std::vector<std::uint8_t>& message)
{
    return {message.begin() + 10, message.end()};
}

// "len,value|" of one value.
inline std::string item(std::string_view value)
{
    return std::to_string(value.size()) + "," + std::string(value) + "|";
}

} // namespace codec_test
