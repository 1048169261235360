#pragma once

#include <cstddef>
#include <cstdint>

namespace native {

// Every message starts with a 10-byte head: total length (u32), root, main and sub id
// (u16 each), all little-endian. docs/protocol.md describes the whole format.
inline constexpr std::size_t kMsgHeadSize = 10;
// Largest message either side may send, head included.
inline constexpr std::size_t kMaxMessageSize = 65536;
// Largest id a head can carry.
inline constexpr std::uint32_t kMaxMsgId = 0xFFFF;

struct MsgIds {
    std::uint32_t root = 0;
    std::uint32_t main = 0;
    std::uint32_t sub = 0;

    friend bool operator==(const MsgIds&, const MsgIds&) = default;
};

inline std::uint32_t readU32Le(const std::uint8_t* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
        static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

inline std::uint16_t readU16Le(const std::uint8_t* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

} // namespace native
