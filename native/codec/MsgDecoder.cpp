#include "native/codec/MsgDecoder.h"

#include <limits>
#include <utility>

namespace native {
namespace {

// Length of the valid UTF-8 sequence at bytes[0], or 0 when there is none.
std::size_t validSequence(const std::uint8_t* bytes, std::size_t size)
{
    const std::uint8_t lead = bytes[0];
    std::size_t length = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) {
            low = 0xA0; // no overlong forms
        } else if (lead == 0xED) {
            high = 0x9F; // no surrogates
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) {
            low = 0x90;
        } else if (lead == 0xF4) {
            high = 0x8F; // nothing above U+10FFFF
        }
    } else {
        return 0;
    }
    if (length > size) {
        return 0;
    }
    if (bytes[1] < low || bytes[1] > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (bytes[i] < 0x80 || bytes[i] > 0xBF) {
            return 0;
        }
    }
    return length;
}

} // namespace

void appendValidUtf8(std::string& out, const std::uint8_t* bytes, std::size_t size)
{
    std::size_t i = 0;
    while (i < size) {
        const std::size_t length = validSequence(bytes + i, size - i);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(reinterpret_cast<const char*>(bytes + i), length);
            i += length;
        }
    }
}

MsgDecoder::MsgDecoder(const std::uint8_t* data, std::size_t size, std::string& error)
    : _data(data), _size(size), _error(error)
{}

std::optional<nlohmann::json> MsgDecoder::decode(const MsgLayout& layout)
{
    nlohmann::json record = nlohmann::json::object();
    if (!decodeRecord(layout, record)) {
        _error = "field " + _error;
        return std::nullopt;
    }
    if (_pos != _size) {
        fail(std::to_string(_size - _pos) + " bytes are left after the last field");
        return std::nullopt;
    }
    return record;
}

bool MsgDecoder::fail(std::string reason)
{
    _error = std::move(reason);
    return false;
}

bool MsgDecoder::need(std::size_t bytes)
{
    if (bytes > _size - _pos) {
        return fail(": the buffer ends inside the field (" + std::to_string(bytes) + " bytes needed, " +
                    std::to_string(_size - _pos) + " left)");
    }
    return true;
}

bool MsgDecoder::decodeRecord(const MsgLayout& layout, nlohmann::json& out)
{
    std::vector<std::int64_t> counts;
    if (layout.hasVariable) {
        counts.assign(layout.fields.size(), 0);
    }
    for (std::size_t i = 0; i < layout.fields.size(); ++i) {
        const LayoutField& field = layout.fields[i];
        if (!decodeField(field, counts, out)) {
            _error = field.key + (_error.starts_with('[') || _error.starts_with(':') ? "" : ".") + _error;
            return false;
        }
        if (layout.hasVariable && field.count == 1 && isIntegerType(field.type)) {
            counts[i] = _lastValue;
        }
    }
    return true;
}

bool MsgDecoder::decodeField(const LayoutField& field, const std::vector<std::int64_t>& counts, nlohmann::json& out)
{
    if (field.type == FieldType::StChar) {
        nlohmann::json text;
        if (field.variable == VariableKind::Text) {
            const std::int64_t length = counts[field.countIndex];
            if (length < 0) {
                return fail(": the length field holds a negative length");
            }
            if (static_cast<std::uint64_t>(length) > field.maxCount) {
                return fail(": the length " + std::to_string(length) + " is above the maximum of " +
                            std::to_string(field.maxCount));
            }
            if (!decodeText(static_cast<std::size_t>(length), text)) {
                return false;
            }
        } else if (!decodeText(field.count, text)) {
            return false;
        }
        out[field.key] = std::move(text);
        return true;
    }

    if (field.variable == VariableKind::None && field.count == 1) {
        return decodeElement(field, out[field.key]);
    }

    std::uint64_t elements = field.count;
    if (field.variable == VariableKind::List) {
        const std::int64_t count = counts[field.countIndex];
        if (count < 0) {
            return fail(": the count field holds a negative count");
        }
        if (static_cast<std::uint64_t>(count) > field.maxCount) {
            return fail(": the count " + std::to_string(count) + " is above the maximum of " +
                        std::to_string(field.maxCount));
        }
        elements = static_cast<std::uint64_t>(count);
    }
    // Every element takes at least one byte, so this bounds the work by the buffer.
    if (elements > (_size - _pos) / field.elementMinSize) {
        return fail(": " + std::to_string(elements) + " elements of at least " + std::to_string(field.elementMinSize) +
                    " bytes do not fit in the " + std::to_string(_size - _pos) + " bytes left");
    }
    if (field.variable == VariableKind::List && elements == 0) {
        return true; // an empty variable list leaves its key out
    }
    if (field.variable == VariableKind::List && elements == 1) {
        return decodeElement(field, out[field.key]);
    }
    nlohmann::json list = nlohmann::json::array();
    list.get_ref<nlohmann::json::array_t&>().reserve(static_cast<std::size_t>(elements));
    for (std::uint64_t i = 0; i < elements; ++i) {
        nlohmann::json element;
        if (!decodeElement(field, element)) {
            _error = "[" + std::to_string(i) + "]" + (_error.starts_with(':') ? "" : ".") + _error;
            return false;
        }
        list.push_back(std::move(element));
    }
    out[field.key] = std::move(list);
    return true;
}

bool MsgDecoder::decodeElement(const LayoutField& field, nlohmann::json& out)
{
    if (field.type == FieldType::Record) {
        out = nlohmann::json::object();
        return decodeRecord(*field.record, out);
    }
    return decodeInteger(field.type, out);
}

bool MsgDecoder::decodeInteger(FieldType type, nlohmann::json& out)
{
    const std::size_t width = typeWidth(type);
    if (!need(width)) {
        return false;
    }
    std::uint64_t bits = 0;
    for (std::size_t b = 0; b < width; ++b) {
        bits |= static_cast<std::uint64_t>(_data[_pos + b]) << (8 * b);
    }
    _pos += width;
    if (isSignedType(type)) {
        const std::size_t shift = 64 - 8 * width;
        const auto value = static_cast<std::int64_t>(bits << shift) >> shift;
        out = value;
        _lastValue = value;
    } else {
        out = bits;
        constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        _lastValue = static_cast<std::int64_t>(bits > kMax ? kMax : bits);
    }
    return true;
}

bool MsgDecoder::decodeText(std::size_t width, nlohmann::json& out)
{
    if (!need(width)) {
        return false;
    }
    const std::uint8_t* start = _data + _pos;
    std::size_t length = width;
    for (std::size_t i = 0; i < width; ++i) {
        if (start[i] == 0) {
            length = i;
            break;
        }
    }
    std::string text;
    text.reserve(length);
    appendValidUtf8(text, start, length);
    _pos += width;
    out = std::move(text);
    return true;
}

} // namespace native
