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

} // namespace testserver
