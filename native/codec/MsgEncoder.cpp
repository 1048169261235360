/*
 * Builds a whole message, head included, from a flat text of items, each a byte length, a comma,
 * the value and a bar. encodeRecord and encodeField walk the layout in wire order, and nextItem
 * hands them one value at a time; nested records and lists draw from the same run of items, with
 * nothing to mark where they begin or end. The position in the text, the growing output and the
 * last number are shared by all levels. The head is filled in last, when the total size is known.
 * _pos is not reset, so an encoder serves one text.
 */
#include "native/codec/MsgEncoder.h"

#include <limits>
#include <utility>

namespace native {
namespace {

// The value of the item "1,0|", which stands for a missing list or text.
constexpr std::string_view kMissingValue = "0";

// Largest magnitude for the given sign, so one unsigned comparison covers both ends of a range:
// -32768 has the magnitude 0x8000 and fits SShort, while 32768 exceeds 0x7FFF. Unsigned types
// allow 0 on the negative side, which refuses any number below zero.
std::uint64_t maxMagnitude(FieldType type, bool negative)
{
    switch (type) {
    case FieldType::UChar: return negative ? 0 : 0xFF;
    case FieldType::UShort: return negative ? 0 : 0xFFFF;
    case FieldType::SShort: return negative ? 0x8000 : 0x7FFF;
    case FieldType::SLong: return negative ? 0x80000000ULL : 0x7FFFFFFFULL;
    case FieldType::ULong:
    case FieldType::UInt: return negative ? 0 : 0xFFFFFFFFULL;
    case FieldType::SInt64: return negative ? 0x8000000000000000ULL : 0x7FFFFFFFFFFFFFFFULL;
    case FieldType::UInt64: return negative ? 0 : std::numeric_limits<std::uint64_t>::max();
    case FieldType::StChar:
    case FieldType::Record: return 0;
    }
    return 0;
}

// Any negative number becomes -1, and values above the signed maximum are held there, so a huge
// count cannot wrap to a negative one.
std::int64_t asCount(bool negative, std::uint64_t magnitude)
{
    if (negative) {
        return -1;
    }
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    return static_cast<std::int64_t>(magnitude > kMax ? kMax : magnitude);
}

} // namespace

MsgEncoder::MsgEncoder(std::string_view items, std::string& error) : _items(items), _error(error) {}

std::optional<std::vector<std::uint8_t>> MsgEncoder::encode(const MsgLayout& layout, const MsgIds& ids)
{
    _out.clear();
    _out.reserve(kMsgHeadSize + layout.minSize);
    _out.resize(kMsgHeadSize);
    if (!encodeRecord(layout)) {
        _error = "field " + _error;
        return std::nullopt;
    }
    if (_pos != _items.size()) {
        fail("the item text holds more items than the rule has fields (" + std::to_string(_items.size() - _pos) +
             " bytes left)");
        return std::nullopt;
    }
    if (_out.size() > kMaxMessageSize) {
        fail("the message has " + std::to_string(_out.size()) + " bytes, above the limit of " +
             std::to_string(kMaxMessageSize));
        return std::nullopt;
    }
    // Low byte first and head included: 300 bytes give 2C 01 00 00. Decoding compares this with
    // the length of the buffer.
    const auto total = static_cast<std::uint32_t>(_out.size());
    for (int i = 0; i < 4; ++i) {
        _out[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(total >> (8 * i));
    }
    const std::uint32_t idList[3] = {ids.root, ids.main, ids.sub};
    for (int i = 0; i < 3; ++i) {
        // root goes to bytes 4 and 5, main to 6 and 7, sub to 8 and 9. Higher bits are dropped, so
        // MsgCodec::encode checks the range beforehand.
        _out[static_cast<std::size_t>(4 + 2 * i)] = static_cast<std::uint8_t>(idList[i]);
        _out[static_cast<std::size_t>(5 + 2 * i)] = static_cast<std::uint8_t>(idList[i] >> 8);
    }
    // _out is a member, so without std::move the return would copy the whole message.
    return std::move(_out);
}

bool MsgEncoder::fail(std::string reason)
{
    _error = std::move(reason);
    return false;
}

bool MsgEncoder::encodeRecord(const MsgLayout& layout)
{
    // Count and length fields are remembered only where a variable part needs them.
    std::vector<std::int64_t> counts;
    // The list is local to the call, so a nested record with its own field positions cannot
    // overwrite the counts of the record around it.
    if (layout.hasVariable) {
        counts.assign(layout.fields.size(), 0);
    }
    for (std::size_t i = 0; i < layout.fields.size(); ++i) {
        const LayoutField& field = layout.fields[i];
        if (!encodeField(field, counts)) {
            _error = field.key + (_error.starts_with('[') || _error.starts_with(':') ? "" : ".") + _error;
            return false;
        }
        if (layout.hasVariable && field.count == 1 && isIntegerType(field.type)) {
            // Has to follow the field directly, as the next integer replaces _lastNumber.
            counts[i] = asCount(_lastNumber.negative, _lastNumber.magnitude);
        }
    }
    return true;
}

bool MsgEncoder::encodeField(const LayoutField& field, const std::vector<std::int64_t>& counts)
{
    if (field.type == FieldType::StChar) {
        if (field.variable == VariableKind::Text) {
            std::string reason;
            const std::optional<std::uint64_t> length = variableCount(field, counts[field.countIndex], reason);
            if (!length) {
                return fail(": " + reason);
            }
            std::string_view value;
            if (!nextItem(value)) {
                return false;
            }
            // With length 1 the same item is the real text 0. With length 0 the empty item 0,| is
            // accepted as well, by the size test below.
            if (*length == 0 && value == kMissingValue) {
                return true; // a missing text: its length field says 0
            }
            // The length field is already written, so the two must agree: 1,5|5,hello| passes,
            // 1,4|5,hello| does not.
            if (value.size() != *length) {
                return fail(": the text has " + std::to_string(value.size()) + " bytes, its length field says "
                    + std::to_string(*length));
            }
            // The decoder ends a text at the first zero byte, so the rest would be lost on the way
            // back.
            if (value.find('\0') != std::string_view::npos) {
                return fail(": the text holds a zero byte");
            }
            _out.insert(_out.end(), value.begin(), value.end());
            return true;
        }
        return encodeText(field.count);
    }

    std::uint64_t elements = field.count;
    if (field.variable == VariableKind::List) {
        std::string reason;
        const std::optional<std::uint64_t> count = variableCount(field, counts[field.countIndex], reason);
        if (!count) {
            return fail(": " + reason);
        }
        elements = *count;
        if (elements == 0) {
            // A list without records still takes one item, the missing value, so a list
            // left out by the sender cannot take the items of the fields after it.
            std::string_view value;
            if (!nextItem(value)) {
                return false;
            }
            if (value != kMissingValue) {
                return fail(": a list of 0 records takes the item 1,0|, not a value of " + std::to_string(value.size()) +
                            " bytes");
            }
            return true;
        }
    }
    if (elements == 1 && field.variable == VariableKind::None) {
        return encodeElement(field);
    }
    // Two records of two fields each simply take four items in a row. A variable list of one
    // record also comes through here, so its errors carry the index [0].
    for (std::uint64_t i = 0; i < elements; ++i) {
        if (!encodeElement(field)) {
            _error = "[" + std::to_string(i) + "]" + (_error.starts_with(':') ? "" : ".") + _error;
            return false;
        }
    }
    return true;
}

bool MsgEncoder::encodeElement(const LayoutField& field)
{
    if (field.type == FieldType::Record) {
        return encodeRecord(*field.record);
    }
    return encodeInteger(field.type);
}

// Reads one item and moves _pos behind its bar. The length decides where the value ends, so a
// value may hold commas and bars: 3,a|b| gives a|b and takes _pos from 0 to 6.
bool MsgEncoder::nextItem(std::string_view& value)
{
    if (_pos >= _items.size()) {
        return fail(": the item text ends before this field");
    }
    std::uint64_t length = 0;
    std::size_t digits = 0;
    while (_pos < _items.size() && _items[_pos] >= '0' && _items[_pos] <= '9') {
        // Nine digits keep the length below 1,000,000,000, so the sums with it cannot overflow.
        if (++digits > 9) {
            return fail(": an item length has too many digits");
        }
        length = length * 10 + static_cast<std::uint64_t>(_items[_pos] - '0');
        ++_pos;
    }
    if (digits == 0 || _pos >= _items.size() || _items[_pos] != ',') {
        return fail(": an item does not begin with a byte length and a comma (at byte " + std::to_string(_pos) + ")");
    }
    ++_pos;
    // The size is tested first, with one byte for the bar, so the index on the right stays inside
    // the text.
    if (length + 1 > _items.size() - _pos || _items[_pos + length] != '|') {
        return fail(": an item of " + std::to_string(length) + " bytes does not end with a bar");
    }
    value = _items.substr(_pos, length);
    _pos += length + 1;
    return true;
}

bool MsgEncoder::encodeInteger(FieldType type)
{
    std::string_view value;
    if (!nextItem(value)) {
        return false;
    }
    Number number;
    std::size_t i = 0;
    if (!value.empty() && value[0] == '-') {
        number.negative = true;
        i = 1;
    }
    if (i == value.size()) {
        return fail(std::string(": the value is not a whole number for a ") + typeWord(type) + " field");
    }
    for (; i < value.size(); ++i) {
        const char c = value[i];
        if (c < '0' || c > '9') {
            return fail(std::string(": the value is not a whole number for a ") + typeWord(type) + " field");
        }
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tests before multiplying, as the product could wrap. After 1844674407370955161 a digit 5
        // still fits 64 bits and a digit 6 does not.
        if (number.magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
            return fail(std::string(": the value is out of range for a ") + typeWord(type) + " field");
        }
        number.magnitude = number.magnitude * 10 + digit;
    }
    // Makes -0 a plain zero; with the sign kept, asCount would turn it into -1.
    if (number.magnitude == 0) {
        number.negative = false;
    }
    if (number.magnitude > maxMagnitude(type, number.negative)) {
        return fail(std::string(": the value is out of range for a ") + typeWord(type) + " field");
    }
    // Two's complement in unsigned arithmetic, which also covers the smallest 64-bit number. -2
    // ends in FE FF, the bytes written for width 2.
    const std::uint64_t bits = number.negative ? ~number.magnitude + 1 : number.magnitude;
    const std::size_t width = typeWidth(type);
    for (std::size_t b = 0; b < width; ++b) {
        _out.push_back(static_cast<std::uint8_t>(bits >> (8 * b)));
    }
    _lastNumber = number;
    return true;
}

bool MsgEncoder::encodeText(std::size_t width)
{
    std::string_view value;
    if (!nextItem(value)) {
        return false;
    }
    if (value.size() > width) {
        return fail(": a text of " + std::to_string(value.size()) + " bytes does not fit the width of " +
                    std::to_string(width));
    }
    if (value.find('\0') != std::string_view::npos) {
        return fail(": the text holds a zero byte");
    }
    _out.insert(_out.end(), value.begin(), value.end());
    // Pads with zeros: abc in width 8 gets five. A text of the full width has no zero behind it,
    // and the decoder then reads all of the width.
    _out.insert(_out.end(), width - value.size(), 0);
    return true;
}

} // namespace native
