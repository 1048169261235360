/*
 * Maps a piece of header text to a type word by searching it for each entry of a fixed,
 * case-sensitive table.
 */
#include "app/NetMgr/protoUtil/autoTools/toolsFunc.h"

#include <array>
#include <utility>

namespace {

// Checked in this order: a longer macro must come before the shorter one it contains.
constexpr std::array<std::pair<std::string_view, std::string_view>, 22> kCTypes = {{
    {"__SBOOLEAN", "slong"},
    {"__UCHARS_STRING", "uchar_string"},
    {"__STCHARS_STRING", "stchar_string"},
    {"__SLONG", "slong"},
    {"__SINT64", "sint64"},
    {"__STCHAR", "stchar"},
    {"__UINT64", "uint64"},
    {"__UCHAR", "uchar"},
    {"__SCHAR", "uchar"},
    {"__USHORT", "ushort"},
    {"__ULONG", "ulong"},
    {"__STRUCT", "structbuf"},
    {"__SINT32", "sint32"},
    {"__SINT16", "sint16"},
    {"__SINT8", "sint8"},
    {"__SFLOAT", "sfloat"},
    {"__SSHORT", "sshort"},
    {"uchar", "uchar"},
    {"int", "sint"},
    {"slong", "slong"},
    {"sboolean", "slong"},
    {"enum", "enum"},
}};

} // namespace

std::optional<std::string_view> toolutil_get_c_type(std::string_view text) {
    // An empty pair anywhere rules the text out before the table is consulted, so "__UCHAR()"
    // gives nothing.
    if (text.find("()") != std::string_view::npos) {
        return std::nullopt;
    }
    // Table order decides, not position in the text: "__STCHARS(szKey, 64)" holds no
    // "__STCHARS_STRING", so it falls through to "__STCHAR" and gives "stchar".
    for (const auto& [needle, type] : kCTypes) {
        if (text.find(needle) != std::string_view::npos) {
            return type;
        }
    }
    return std::nullopt;
}
