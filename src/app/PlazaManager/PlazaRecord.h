#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Reading decoded lobby records: numbers that may come as texts (64-bit values keep every
// digit), texts, and the variable parts that decode as one record for a count of 1 and as a
// list for more. Counts from the server never reach past what the message really holds.
class PlazaRecord {
public:
    // A whole number: a number, or a text holding one; nothing otherwise.
    static std::optional<std::int64_t> wholeOf(const nlohmann::json& value);
    static std::optional<std::int64_t> wholeAt(const nlohmann::json& record, const char* key);
    static std::int64_t wholeOr(const nlohmann::json& record, const char* key, std::int64_t fallback = 0);
    // A text: the text itself, or a number's decimal form; nothing for anything else.
    static std::optional<std::string> textAt(const nlohmann::json& record, const char* key);

    // Walks the variable part `key` by the count field `countKey`: nothing for a count of 0
    // (or none), the single record for 1, positions 1 to the count of the list for more; a
    // position the list does not hold is skipped. Entries that are no records are skipped.
    static void eachRecord(const nlohmann::json& record, const char* key, const char* countKey,
                           const std::function<void(const nlohmann::json& entry)>& visit);
    // The first `count` entries of a fixed array (fewer when it is shorter).
    static void eachOfArray(const nlohmann::json& record, const char* key, std::int64_t count,
                            const std::function<void(std::size_t index, const nlohmann::json& entry)>& visit);
};
