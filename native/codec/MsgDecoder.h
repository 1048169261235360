#pragma once

#include "native/codec/MsgLayout.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace native {

// Reads a message body by its layout into a record. Never reads outside [data, data + size).
class MsgDecoder {
public:
    MsgDecoder(const std::uint8_t* data, std::size_t size, std::string& error);

    // The fields of `layout`; the body must be used up exactly.
    [[nodiscard]] std::optional<nlohmann::json> decode(const MsgLayout& layout);

private:
    bool decodeRecord(const MsgLayout& layout, nlohmann::json& out);
    // One field of the record whose values start at `base`; a variable list of no records
    // leaves `out` null.
    bool decodeField(const LayoutField& field, std::size_t base, nlohmann::json& out);
    bool decodeElement(const LayoutField& field, nlohmann::json& out);
    bool decodeInteger(const LayoutField& field, nlohmann::json& out);
    bool decodeText(std::size_t width, nlohmann::json& out);
    bool need(std::size_t bytes) { return bytes <= _size - _pos || failShort(bytes); }
    bool failShort(std::size_t bytes);
    bool fail(std::string reason);

    const std::uint8_t* _data;
    std::size_t _size;
    std::size_t _pos = 0;
    std::int64_t _lastValue = 0;
    std::string& _error;
    // The records being read, innermost last, by wire order of their fields: where each
    // field's value stands in its record, and the values of count and length fields.
    std::vector<nlohmann::json*> _slots;
    std::vector<std::int64_t> _counts;
};

// Appends the bytes as UTF-8, each byte that is not part of a valid sequence as U+FFFD.
void appendValidUtf8(std::string& out, const std::uint8_t* bytes, std::size_t size);

} // namespace native
