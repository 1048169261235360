/*
 * Turns rule text into a checked list of fields and answers questions about field types. One table
 * links type words and types, and serves the parser as well as the lookups in both directions. The
 * parser splits the whole text first, then checks the triples in order and stops at the first one
 * it refuses, so a caller gets either the full list or one reason. Record names are only stored,
 * not looked up.
 */
#include "native/codec/MsgLayout.h"

#include <array>
#include <utility>

namespace native {
namespace {

// The element count is spelled out and has to match the entries: a spare slot would hold an empty
// word and make isTypeWord("") true. The words must stay literals, because typeWord() hands out
// their data() as C strings and so needs the closing null.
constexpr std::array<std::pair<std::string_view, FieldType>, 9> kTypeWords{{
    {"uchar", FieldType::UChar},
    {"ushort", FieldType::UShort},
    {"sshort", FieldType::SShort},
    {"slong", FieldType::SLong},
    {"ulong", FieldType::ULong},
    {"uint", FieldType::UInt},
    {"sint64", FieldType::SInt64},
    {"uint64", FieldType::UInt64},
    {"stchar", FieldType::StChar},
}};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trim(std::string_view text)
{
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool parseCount(std::string_view text, std::uint32_t& count)
{
    // Six digits are enough for kMaxRuleCount and keep the sum far below the 32-bit limit: 999999
    // is computed and then refused by the range check, while 0065536 is refused here for its seven
    // characters.
    if (text.empty() || text.size() > 6) {
        return false;
    }
    std::uint32_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    if (value > kMaxRuleCount) {
        return false;
    }
    count = value;
    return true;
}

} // namespace

bool isIdentifier(std::string_view text)
{
    if (text.empty()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        const bool digit = c >= '0' && c <= '9';
        // A digit passes from the second character on, so "a1" is a name and "1a" is not.
        if (!letter && !(digit && i > 0)) {
            return false;
        }
    }
    return true;
}

bool isTypeWord(std::string_view text)
{
    for (const auto& entry : kTypeWords) {
        if (entry.first == text) {
            return true;
        }
    }
    return false;
}

bool isIntegerType(FieldType type) { return type != FieldType::StChar && type != FieldType::Record; }

bool isSignedType(FieldType type)
{
    return type == FieldType::SShort || type == FieldType::SLong || type == FieldType::SInt64;
}

std::size_t typeWidth(FieldType type)
{
    switch (type) {
    case FieldType::UChar: return 1;
    case FieldType::UShort:
    case FieldType::SShort: return 2;
    case FieldType::SLong:
    case FieldType::ULong:
    case FieldType::UInt: return 4;
    case FieldType::SInt64:
    case FieldType::UInt64: return 8;
    case FieldType::StChar:
    case FieldType::Record: return 0;
    }
    return 0;
}

const char* typeWord(FieldType type)
{
    for (const auto& [word, value] : kTypeWords) {
        if (value == type) {
            return word.data();
        }
    }
    // Record is the one type without a table entry, so it ends up here.
    return "record";
}

std::optional<std::vector<RuleField>> parseRuleText(std::string_view text, std::string& error)
{
    // Split at commas; the text may end with a comma (and blanks) after its last key.
    std::vector<std::string_view> tokens;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::size_t end = comma == std::string_view::npos ? text.size() : comma;
        tokens.push_back(trim(text.substr(start, end - start)));
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    // One empty token at most is dropped. "uint,1,id," splits into four tokens and keeps three;
    // with a second closing comma four remain and the check below refuses them. An empty text
    // leaves no token and gives an empty list, not an error.
    if (!tokens.empty() && tokens.back().empty()) {
        tokens.pop_back();
    }
    if (tokens.size() % 3 != 0) {
        error = "the rule text does not hold whole type,count,key triples";
        return std::nullopt;
    }

    std::vector<RuleField> fields;
    fields.reserve(tokens.size() / 3);
    for (std::size_t i = 0; i < tokens.size(); i += 3) {
        // Counted from 1 for the messages: the token at index 3 opens field 2.
        const std::size_t number = i / 3 + 1;
        RuleField field;
        const std::string_view type = tokens[i];
        bool isWord = false;
        for (const auto& [word, value] : kTypeWords) {
            if (type == word) {
                field.type = value;
                isWord = true;
            }
        }
        // Type words win over record names, so a record called "uint" could not be reached from a
        // rule.
        if (!isWord) {
            if (!isIdentifier(type)) {
                error = "field " + std::to_string(number) + " has the type '" + std::string(type) +
                    "', which is neither a type word nor a record name";
                return std::nullopt;
            }
            field.type = FieldType::Record;
            field.recordName = std::string(type);
        }
        // A count of 0 passes, since it marks a variable part.
        if (!parseCount(tokens[i + 1], field.count)) {
            error = "field " + std::to_string(number) + " has the count '" + std::string(tokens[i + 1]) +
                "', which is not a whole number from 0 to " + std::to_string(kMaxRuleCount);
            return std::nullopt;
        }
        if (!isIdentifier(tokens[i + 2])) {
            error = "field " + std::to_string(number) + " has the key '" + std::string(tokens[i + 2]) +
                "', which is not a name";
            return std::nullopt;
        }
        field.key = std::string(tokens[i + 2]);
        for (const RuleField& earlier : fields) {
            if (earlier.key == field.key) {
                error = "the key '" + field.key + "' stands twice";
                return std::nullopt;
            }
        }
        fields.push_back(std::move(field));
    }
    return fields;
}

} // namespace native
