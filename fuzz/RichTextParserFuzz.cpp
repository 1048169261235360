/*
 * Fuzzes the rich text parser: any input must yield at least one segment, and only a line break
 * may be a piece without text.
 */
#include "utils/RichTextParser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view markup(reinterpret_cast<const char*>(data), size);
    const auto segments = RichTextParser::parser(markup);
    // This holds for a zero-byte input too.
    if (segments.empty()) {
        std::abort();
    }
    std::size_t total = 0;
    for (const auto& segment : segments) {
        total += segment.text.size();
        // Each segment's text is split further into pieces.
        for (const auto& piece : RichTextParser::pieces(segment.text)) {
            if (!piece.lineBreak && piece.text.empty()) {
                std::abort();
            }
        }
    }
    // Segments only ever drop markup, never add text.
    if (total > size) {
        std::abort();
    }
    return 0;
}
