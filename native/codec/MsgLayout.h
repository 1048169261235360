#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace native {

enum class FieldType : std::uint8_t { UChar, UShort, SShort, SLong, ULong, UInt, SInt64, UInt64, StChar, Record };

// How a count-0 field finds its length: a list of records counted by an earlier field,
// or a text whose byte length an earlier field holds.
enum class VariableKind : std::uint8_t { None = 0, List = 2, Text = 3 };

inline constexpr std::uint32_t kNoMaximum = std::numeric_limits<std::uint32_t>::max();
// Largest count a rule may give a field.
inline constexpr std::uint32_t kMaxRuleCount = 65536;
// Deepest nesting of records inside a message.
inline constexpr int kMaxRecordDepth = 16;

// One field of a rule text as written: type word (or record name), count, key.
struct RuleField {
    FieldType type = FieldType::UChar;
    std::string recordName; // for FieldType::Record
    std::uint32_t count = 1;
    std::string key;
};

// Parses "type,count,key, type,count,key, ..."; answers the fields, or nothing with
// the reason in `error`.
[[nodiscard]] std::optional<std::vector<RuleField>> parseRuleText(std::string_view text, std::string& error);

bool isIdentifier(std::string_view text);
bool isTypeWord(std::string_view text);
bool isIntegerType(FieldType type);
bool isSignedType(FieldType type);
std::size_t typeWidth(FieldType type); // 0 for StChar and Record
const char* typeWord(FieldType type);

struct MsgLayout;

// A field resolved against the known records and the declared variable parts.
struct LayoutField {
    FieldType type = FieldType::UChar;
    std::string key;
    std::uint32_t count = 1; // 0 for a variable part
    const MsgLayout* record = nullptr; // for FieldType::Record
    VariableKind variable = VariableKind::None;
    std::size_t countIndex = 0; // field holding the count or length of a variable part
    std::uint32_t maxCount = kNoMaximum;
    std::size_t elementMinSize = 0; // fewest bytes one element takes
    std::uint8_t width = 0; // of a number field: typeWidth(type)
    bool isSigned = false; // of a number field: isSignedType(type)
};

// The elements (for a text: the bytes) of the variable part field when its count or length
// field holds value; nothing, with the reason, when value is negative, above the part's maximum
// or more than one message can carry. The encoder and the decoder both check counts here.
std::optional<std::uint64_t> variableCount(const LayoutField& field, std::int64_t value, std::string& reason);

// A rule resolved into a layout that the encoder and decoder walk.
struct MsgLayout {
    std::string name;
    std::vector<LayoutField> fields;
    std::size_t minSize = 0; // bytes with every variable part empty
    bool fixedSize = true; // no variable part at any depth
    bool hasVariable = false; // a variable part among its own fields
    int depth = 1; // levels of records, this one included
    // Indexes of `fields` in the order of their keys, the order of a decoded record's keys.
    std::vector<std::size_t> keyOrder;
};

} // namespace native
