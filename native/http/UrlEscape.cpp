/*
 * Builds an escaped copy of a text in one pass, byte by byte.
 */
#include "native/http/UrlEscape.h"

namespace native {

std::string urlEscape(std::string_view value)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(value.size());
    for (const char c : value) {
        // Unsigned, so that byte >> 4 stays within 0 to 15 for bytes above 0x7F; 0xE9 gives digits
        // 14 and 9, written %E9.
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
            (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
        if (unreserved) {
            escaped += c;
        } else {
            escaped += '%';
            escaped += digits[byte >> 4];
            escaped += digits[byte & 0x0f];
        }
    }
    return escaped;
}

} // namespace native
