/*
 * Turns one manifest entry that names a design table into an entry per table row, with the row's
 * cells written into its text fields. expandRows takes the rows from a cache in the Context,
 * filters them, applies the changes per cell value, fills the placeholders and drops entries whose
 * path is empty or already given. Filters, changes and placeholders read cells through cellText,
 * so a number and the same number as text count as equal.
 */
#include "TableRows.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

using nlohmann::json;

namespace resgen {
namespace {

// The rows of a design table's client half, read once; nullptr (with an error line) when the
// file is missing or not a list of rows.
const json* tableRows(Context& ctx, const std::string& name)
{
    // A failed load is cached too, as a null value, so a missing table is read and reported once
    // and later entries get nullptr straight away.
    if (auto found = ctx.loadedTables.find(name); found != ctx.loadedTables.end()) {
        return found->second.is_array() ? &found->second : nullptr;
    }
    json rows;
    if (name.empty() || !safeRelative(name) || ctx.tables.empty()) {
        std::fprintf(stderr, "resgen: no design table %s (give --tables)\n", name.c_str());
    } else {
        std::ifstream in(ctx.tables / (name + ".json"));
        std::stringstream text;
        text << in.rdbuf();
        // With exceptions off, broken or missing JSON parses to a discarded value, which is not an
        // array, so both cases end in the same error line.
        rows = json::parse(text.str(), nullptr, false);
        if (!rows.is_array()) {
            std::fprintf(stderr, "resgen: design table %s is not a list of rows\n",
                         (ctx.tables / (name + ".json")).string().c_str());
        }
    }
    const json& kept = ctx.loadedTables[name] = rows.is_array() ? rows : json();
    return kept.is_array() ? &kept : nullptr;
}

// A cell as text: texts as they are, whole numbers in decimal; "column.sub" reads a sub-record.
std::optional<std::string> cellText(const json& row, const std::string& column)
{
    const json* cell = &row;
    std::size_t from = 0;
    // For "cost.gold" the first turn steps into "cost" and the second into "gold", so {"cost":
    // {"gold": 50}} gives "50". Each name needs an object to look in.
    while (true) {
        const std::size_t dot = column.find('.', from);
        const std::string name = column.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
        if (!cell->is_object() || !cell->contains(name)) {
            return std::nullopt;
        }
        cell = &(*cell)[name];
        if (dot == std::string::npos) {
            break;
        }
        from = dot + 1;
    }
    if (cell->is_string()) {
        return cell->get<std::string>();
    }
    if (cell->is_number_integer()) {
        return std::to_string(cell->get<long long>());
    }
    // Fractions, booleans, nulls, lists and whole records have no text form here and count as
    // missing, which makes fillRow throw and matches fail.
    return std::nullopt;
}

std::string firstCharacters(const std::string& utf8, std::size_t count)
{
    std::size_t end = 0;
    for (std::size_t n = 0; n < count && end < utf8.size(); ++n) {
        const unsigned char lead = static_cast<unsigned char>(utf8[end]);
        // The lead byte gives the length of a UTF-8 character, so a cut does not split one in
        // well-formed text: with a count of 2, "éab" skips 2 bytes for lead 0xC3 and 1 for "a",
        // and 3 bytes are kept.
        end += lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    }
    return utf8.substr(0, std::min(end, utf8.size()));
}

// "{column}", "{column.sub}" and "{column:n}" (its first n characters) replaced by the row's
// cells; "{i}" stays for "range". A column the row lacks throws; `empty` tells that a cell used
// was empty.
std::string fillRow(const std::string& text, const json& row, bool& empty)
{
    std::string result;
    std::size_t pos = 0;
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', pos)) {
        const std::size_t close = text.find('}', open);
        if (close == std::string::npos) {
            break;
        }
        std::string key = text.substr(open + 1, close - open - 1);
        result += text.substr(pos, open - pos);
        pos = close + 1;
        if (key == "i") {
            result += "{i}";
            continue;
        }
        std::size_t count = std::string::npos;
        if (const std::size_t colon = key.find(':'); colon != std::string::npos) {
            count = static_cast<std::size_t>(std::stoul(key.substr(colon + 1)));
            key.resize(colon);
        }
        const std::optional<std::string> cell = cellText(row, key);
        if (!cell) {
            throw std::runtime_error("no cell " + key + " in row " + row.value("id", json()).dump());
        }
        empty = empty || cell->empty();
        result += count == std::string::npos ? *cell : firstCharacters(*cell, count);
    }
    return result + text.substr(pos);
}

// Whether the row's cell of some column of `filter` ({"column": [values]}) is one of its values.
bool matches(const json& row, const json& filter)
{
    for (const auto& [column, values] : filter.items()) {
        const std::optional<std::string> cell = cellText(row, column);
        for (const json& value : values) {
            // Wrapping the value in a record lets cellText convert it like the cell, so 3 in a
            // filter matches both 3 and "3" in a row. One matching column is enough, even when
            // others differ.
            if (cell && cellText(json{{"v", value}}, "v") == cell) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

std::vector<json> expandRows(Context& ctx, const json& entry)
{
    if (!entry.contains("table")) {
        return {entry};
    }
    const json* rows = tableRows(ctx, entry["table"].get<std::string>());
    if (rows == nullptr) {
        throw std::runtime_error("no rows");
    }
    std::vector<json> result;
    std::set<std::string> paths;
    for (const json& row : *rows) {
        if ((entry.contains("where") && !matches(row, entry["where"])) ||
            (entry.contains("except") && matches(row, entry["except"]))) {
            continue;
        }
        json copy = entry;
        for (const char* key : {"table", "where", "except", "by", "each"}) {
            copy.erase(key);
        }
        if (entry.contains("by") && entry.contains("each")) {
            const std::optional<std::string> value = cellText(row, entry["by"].get<std::string>());
            if (value && entry["each"].contains(*value)) {
                // The patch goes in before the placeholders are filled, so its texts may hold them
                // as well; a null in it removes the field.
                copy.merge_patch(entry["each"][*value]);
            }
        }
        bool emptyPath = false;
        for (auto& [key, value] : copy.items()) {
            if (value.is_string()) {
                bool empty = false;
                value = fillRow(value.get<std::string>(), row, empty);
                emptyPath = emptyPath || (key == "path" && empty);
            }
        }
        // A row without a picture name names no picture.
        if (emptyPath || !paths.insert(copy.value("path", std::string())).second) {
            // The first row that gives a path wins, even when later rows would fill other fields
            // differently.
            continue;
        }
        result.push_back(std::move(copy));
    }
    return result;
}

} // namespace resgen
