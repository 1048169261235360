/*
 * Turns the bytes of a message body into a JSON object, guided by a compiled layout. decodeRecord,
 * decodeField and decodeElement call each other for nested records, while decodeInteger and
 * decodeText consume the bytes and move _pos. All levels share _pos, the stacks _slots and
 * _counts, and _lastValue, which carries an integer to the record that may need it as a count. A
 * failure ends the walk, and the levels it passes add their part of the field path to _error. _pos
 * is not reset, so a decoder reads one body.
 */
#include "native/codec/MsgDecoder.h"

#include <limits>
#include <utility>

namespace native {
namespace {

// Length of the valid UTF-8 sequence at bytes[0], or 0 when there is none.
std::size_t validSequence(const std::uint8_t* bytes, std::size_t size)
{
    // Reads bytes[0] at once, so size must be at least 1. `low` and `high` bound the second byte:
    // E2 82 AC passes with length 3, while E0 80 80 fails because 80 is below A0.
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
    // Has to come before the reads below, or a sequence cut off by the end would be read past it.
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
        // A run of ASCII goes in at once.
        std::size_t ascii = i;
        while (ascii < size && bytes[ascii] < 0x80) {
            ++ascii;
        }
        if (ascii > i) {
            out.append(reinterpret_cast<const char*>(bytes + i), ascii - i);
            i = ascii;
            continue;
        }
        const std::size_t length = validSequence(bytes + i, size - i);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            // Moves on by one byte, not by the length the lead promised, so good text after a
            // broken lead survives: E2 41 gives U+FFFD and then A.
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
    // The path in _error grows from the inside out. For items[2].id the integer gives the reason,
    // the inner record adds id, the list adds [2]. and the outer record adds items.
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

bool MsgDecoder::failShort(std::size_t bytes)
{
    return fail(": the buffer ends inside the field (" + std::to_string(bytes) + " bytes needed, " +
                std::to_string(_size - _pos) + " left)");
}

bool MsgDecoder::decodeRecord(const MsgLayout& layout, nlohmann::json& out)
{
    // Every key goes in first, in key order at the end of the record (no search), then each
    // value is read in wire order straight into its place.
    auto& record = out.get_ref<nlohmann::json::object_t&>();
    // Entries of this record start at `base` in the shared stacks. Nested records put theirs above
    // and shrink back when done, so field i stays at base + i throughout.
    const std::size_t base = _slots.size();
    const std::size_t size = layout.fields.size();
    _slots.resize(base + size);
    _counts.resize(base + size);
    for (const std::size_t index : layout.keyOrder) {
        // The keys arrive sorted, so the hint at the end fits. Map nodes do not move, so the
        // stored pointers hold while more keys go in.
        _slots[base + index] = &record.emplace_hint(record.end(), layout.fields[index].key, nullptr)->second;
    }
    for (std::size_t i = 0; i < size; ++i) {
        const LayoutField& field = layout.fields[i];
        nlohmann::json& value = *_slots[base + i]; // records inside this field grow _slots
        if (!decodeField(field, base, value)) {
            _error = field.key + (_error.starts_with('[') || _error.starts_with(':') ? "" : ".") + _error;
            return false;
        }
        if (value.is_null()) {
            record.erase(field.key); // a variable list of no records leaves its key out
        }
        if (layout.hasVariable && field.count == 1 && isIntegerType(field.type)) {
            // Has to be taken now, as the next integer overwrites _lastValue.
            _counts[base + i] = _lastValue;
        }
    }
    _slots.resize(base);
    _counts.resize(base);
    return true;
}

bool MsgDecoder::decodeField(const LayoutField& field, std::size_t base, nlohmann::json& out)
{
    if (field.type == FieldType::StChar) {
        if (field.variable == VariableKind::Text) {
            std::string reason;
            const std::optional<std::uint64_t> length = variableCount(field, _counts[base + field.countIndex], reason);
            if (!length) {
                return fail(": " + reason);
            }
            // A length of 0 gives an empty string, so unlike an empty list the key stays.
            return decodeText(static_cast<std::size_t>(*length), out);
        }
        return decodeText(field.count, out);
    }

    if (field.variable == VariableKind::None && field.count == 1) {
        return decodeElement(field, out);
    }

    std::uint64_t elements = field.count;
    if (field.variable == VariableKind::List) {
        std::string reason;
        const std::optional<std::uint64_t> count = variableCount(field, _counts[base + field.countIndex], reason);
        if (!count) {
            return fail(": " + reason);
        }
        elements = *count;
    }
    // Every element takes at least one byte, so this bounds the work by the buffer.
    if (elements > (_size - _pos) / field.elementMinSize) {
        // With 10 bytes left and elements of at least 4, 10 / 4 = 2, so a count of 3 ends here,
        // before the list is sized. Dividing instead of multiplying cannot overflow on a huge
        // count.
        return fail(": " + std::to_string(elements) + " elements of at least " + std::to_string(field.elementMinSize) +
                    " bytes do not fit in the " + std::to_string(_size - _pos) + " bytes left");
    }
    if (field.variable == VariableKind::List && elements == 0) {
        return true; // an empty variable list leaves its key out
    }
    if (field.variable == VariableKind::List && elements == 1) {
        // One record stands as a plain object, so readers of a variable list meet three shapes: no
        // key for 0, an object for 1, an array from 2 on.
        return decodeElement(field, out);
    }
    out = nlohmann::json::array();
    auto& list = out.get_ref<nlohmann::json::array_t&>();
    list.resize(static_cast<std::size_t>(elements));
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!decodeElement(field, list[i])) {
            _error = "[" + std::to_string(i) + "]" + (_error.starts_with(':') ? "" : ".") + _error;
            return false;
        }
    }
    return true;
}

bool MsgDecoder::decodeElement(const LayoutField& field, nlohmann::json& out)
{
    if (field.type == FieldType::Record) {
        out = nlohmann::json::object();
        return decodeRecord(*field.record, out);
    }
    return decodeInteger(field, out);
}

bool MsgDecoder::decodeInteger(const LayoutField& field, nlohmann::json& out)
{
    const std::size_t width = field.width;
    if (!need(width)) {
        return false;
    }
    std::uint64_t bits = 0;
    for (std::size_t b = 0; b < width; ++b) {
        // Least significant byte first: 2C 01 gives 0x2C | 0x01 << 8 = 300.
        bits |= static_cast<std::uint64_t>(_data[_pos + b]) << (8 * b);
    }
    _pos += width;
    if (field.isSigned) {
        const std::size_t shift = 64 - 8 * width;
        // Shifting up and back copies the sign bit down: for width 2 the shift is 48, and 0xFFFE
        // becomes -2.
        const auto value = static_cast<std::int64_t>(bits << shift) >> shift;
        out = value;
        _lastValue = value;
    } else {
        out = bits;
        constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        // Held at the signed maximum, so a huge unsigned count cannot turn negative; `out` keeps
        // the full number.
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
    // Skips the whole field, padding included: abc and five zeros in width 8 give abc and move 8
    // bytes.
    _pos += width;
    out = std::move(text);
    return true;
}

} // namespace native
