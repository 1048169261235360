#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace testserver {

// Builds the codec's item text: one "length,value|" item per value, in rule order.
class ItemText {
public:
    ItemText& add(std::string_view text);
    ItemText& add(std::int64_t value);
    ItemText& add(int value) { return add(static_cast<std::int64_t>(value)); }
    ItemText& addUnsigned(std::uint64_t value);

    const std::string& str() const { return _text; }

private:
    std::string _text;
};

// The text cut to at most `bytes` bytes, never inside a UTF-8 character: a fixed-width text
// field refuses a longer one.
std::string fitText(std::string_view text, std::size_t bytes);

} // namespace testserver
