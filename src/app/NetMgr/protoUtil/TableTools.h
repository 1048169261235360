#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>

// Table utilities over the dynamic value type: objects are tables with text keys, arrays
// tables with the number keys 1..n.

// A new table: every text key lower-cased, recursively through objects and arrays; other
// values copied. Of two keys that differ only in case, the one first in key order wins.
nlohmann::json t_LowerT(const nlohmann::json& table);
// A deep copy.
nlohmann::json copy(const nlohmann::json& value);
// A deep copy without the keys "__index", "class", "create" and "new" at any depth.
nlohmann::json copyTable(const nlohmann::json& table);
// Number of entries; of entries with number keys; of entries with text keys.
std::size_t CountItem(const nlohmann::json& table);
std::size_t CountItemByNum(const nlohmann::json& table);
std::size_t CountItemByStr(const nlohmann::json& table);
// Logs each entry as prefix, key in brackets, "=" and the value.
void sz_TPrint(std::string_view prefix, const nlohmann::json& table);
// The table in table-constructor form: {[key] = value,...}; texts quoted, tables recursive,
// numbers and booleans as themselves, null as nil.
std::string sz_T2S(const nlohmann::json& table);
// The same with four tabs before every key and a line break after the closing brace.
std::string sz_T2SEx(const nlohmann::json& table);
// The text without any occurrence of the separator.
std::string sz_RemovStr(std::string_view text, char separator);
// The decimal text of a number: whole numbers with every digit, others in the shortest form
// with at most 14 significant digits.
std::string numberText(const nlohmann::json& number);
// The item of one value: its text's byte length, a comma, the text and a bar.
std::string MakeItem(const nlohmann::json& value);
std::string MakeItem(std::string_view text);
