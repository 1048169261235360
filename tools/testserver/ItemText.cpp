#include "testserver/ItemText.h"

namespace testserver {

ItemText& ItemText::add(std::string_view text)
{
    _text += std::to_string(text.size());
    _text += ',';
    _text += text;
    _text += '|';
    return *this;
}

ItemText& ItemText::add(std::int64_t value)
{
    return add(std::string_view(std::to_string(value)));
}

ItemText& ItemText::addUnsigned(std::uint64_t value)
{
    return add(std::string_view(std::to_string(value)));
}

std::string fitText(std::string_view text, std::size_t bytes)
{
    if (text.size() <= bytes) {
        return std::string(text);
    }
    std::size_t end = bytes;
    // Step back over continuation bytes (10xxxxxx) to the start of the character that is cut.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return std::string(text.substr(0, end));
}

} // namespace testserver
