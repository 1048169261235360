/*
 * Builds a PNG in memory: raw RGB rows are filled in, compressed with zlib and wrapped in the
 * three chunks a minimal file needs. The size has to be positive.
 */
#include "testserver/PlaceholderPng.h"

#include <zlib.h>

#include <array>
#include <vector>

namespace testserver {

namespace {

// Writes the highest byte first, as PNG requires; 64 becomes 00 00 00 40.
void putU32(std::string& out, std::uint32_t value)
{
    out += static_cast<char>(value >> 24 & 0xFF);
    out += static_cast<char>(value >> 16 & 0xFF);
    out += static_cast<char>(value >> 8 & 0xFF);
    out += static_cast<char>(value & 0xFF);
}

// The length counts the data alone, while the checksum covers the four type letters as well.
void putChunk(std::string& out, const char* type, const std::string& data)
{
    putU32(out, static_cast<std::uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    putU32(out, static_cast<std::uint32_t>(
                    crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

} // namespace

std::string placeholderPng(std::uint64_t id, int size)
{
    // Colours of the art direction: gold, green, red, cyan, and the lobby's blue-grey.
    static constexpr std::array<std::array<std::uint8_t, 3>, 5> palette = {
        {{0xf5, 0xb0, 0x41}, {0x58, 0xd6, 0x8d}, {0xec, 0x70, 0x63}, {0x5d, 0xad, 0xe2}, {0x2c, 0x3e, 0x50}}};
    const auto& fill = palette[id % palette.size()];
    // An offset of 4 in a palette of 5 keeps the border different from the fill: id 7 gives fill 2
    // and border 1.
    const auto& border = palette[(id + 4) % palette.size()];

    std::string raw;
    // Three bytes a pixel plus one filter byte a row; size 64 needs 64 * 193 = 12352 bytes.
    raw.reserve(static_cast<std::size_t>(size) * (static_cast<std::size_t>(size) * 3 + 1));
    for (int y = 0; y < size; ++y) {
        raw += '\0'; // no filter
        for (int x = 0; x < size; ++x) {
            // The border is two pixels wide, so an image of size 4 or less is all border.
            const bool edge = x < 2 || y < 2 || x >= size - 2 || y >= size - 2;
            const auto& colour = edge ? border : fill;
            raw.append(reinterpret_cast<const char*>(colour.data()), 3);
        }
    }
    // Starts as the worst-case length for the buffer; compress2 then sets it to the length really
    // used.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<Bytef> packed(packedSize);
    compress2(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
              Z_BEST_COMPRESSION);

    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    putU32(header, static_cast<std::uint32_t>(size));
    putU32(header, static_cast<std::uint32_t>(size));
    header += '\x08'; // bit depth
    header += '\x02'; // truecolour
    // Deflate compression, the standard filter method and no interlacing.
    header += std::string(3, '\0');
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", std::string(reinterpret_cast<const char*>(packed.data()), packedSize));
    putChunk(png, "IEND", {});
    return png;
}

} // namespace testserver
