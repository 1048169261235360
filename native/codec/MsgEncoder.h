/*
 * Declares an encoder whose private steps share the read position in the item text, the bytes
 * written so far and the last number as members.
 */
#pragma once

#include "native/codec/MsgLayout.h"
#include "native/codec/WireFormat.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace native {

// Turns an item text ("len,value|" per value, in rule order) into one whole message.
class MsgEncoder {
public:
    MsgEncoder(std::string_view items, std::string& error);

    std::optional<std::vector<std::uint8_t>> encode(const MsgLayout& layout, const MsgIds& ids);

private:
    // Sign and magnitude stay apart, so one type covers the range of both sint64 and uint64.
    struct Number {
        bool negative = false;
        std::uint64_t magnitude = 0;
    };

    bool encodeRecord(const MsgLayout& layout);
    bool encodeField(const LayoutField& field, const std::vector<std::int64_t>& counts);
    bool encodeElement(const LayoutField& field);
    bool encodeInteger(FieldType type);
    bool encodeText(std::size_t width);
    bool nextItem(std::string_view& value);
    bool fail(std::string reason);

    // A view, not a copy: the text behind it must outlive the encoder.
    std::string_view _items;
    std::size_t _pos = 0;
    std::vector<std::uint8_t> _out;
    Number _lastNumber;
    std::string& _error;
};

} // namespace native
