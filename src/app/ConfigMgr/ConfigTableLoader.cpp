/*
 * Turns the text of a data file into a checked rule or table, or into a reason for refusing it.
 * readFile supplies the text, parseRule builds the column descriptions, and parseTable measures
 * each cell against them through checkCell and, for nested objects, checkSubRecord. The checks
 * stop at the first problem and write its place into `why`, so one call reports one fault. Nothing
 * is shared between calls; the rule passed to parseTable is only read.
 */
#include "app/ConfigMgr/ConfigTableLoader.h"

#include <fstream>
#include <limits>
#include <set>
#include <sstream>

namespace {

using nlohmann::json;

bool isKnownType(std::string_view type)
{
    return type == "int" || type == "string" || type == "array<int>" || type == "array<string>";
}

bool isKnownControl(std::string_view control)
{
    return control == "[KEY]" || control == "[NODE]" || control == "[SEED]" || control == "[NO]";
}

// The unsigned test must come first, because nlohmann's is_number_integer is also true for
// unsigned values. 9223372036854775807 is accepted and 9223372036854775808 refused, as it would
// not survive the later read as a signed 64-bit number.
bool isIntegerCell(const json& cell)
{
    if (cell.is_number_unsigned()) {
        return cell.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    }
    return cell.is_number_integer();
}

// An empty list passes for both element kinds, since there is no item to refuse.
bool isListOf(const json& cell, bool integers)
{
    if (!cell.is_array()) {
        return false;
    }
    for (const json& item : cell) {
        if (integers ? !isIntegerCell(item) : !item.is_string()) {
            return false;
        }
    }
    return true;
}

// The last return handles "array<string>" by elimination. That relies on parseRule having refused
// every type isKnownType does not list; a new type needs a branch here as well as an entry there.
bool matchesType(const json& cell, std::string_view type)
{
    if (type == "int") {
        return isIntegerCell(cell);
    }
    if (type == "string") {
        return cell.is_string();
    }
    if (type == "array<int>") {
        return isListOf(cell, true);
    }
    return isListOf(cell, false);
}

// Any cell kind a table half may hold, without a rule to say which one.
bool isPlainCell(const json& cell)
{
    return isIntegerCell(cell) || cell.is_string() || isListOf(cell, true) || isListOf(cell, false);
}

// Rows are counted from 1 in messages, and the lowest 64-bit value stands for "id not known yet".
// For example index 2, id 7 and column 'name' give "row 3 (id 7) column 'name'".
std::string where(std::size_t index, std::int64_t id, std::string_view column)
{
    std::ostringstream out;
    out << "row " << index + 1;
    if (id != std::numeric_limits<std::int64_t>::min()) {
        out << " (id " << id << ")";
    }
    if (!column.empty()) {
        out << " column '" << column << "'";
    }
    return out.str();
}

// Where a cell stands, for the reason of a refusal; only built when something is wrong.
struct CellPlace {
    std::size_t index;
    std::int64_t id;
    // Views the key inside the row being checked, so a place must not outlive that row or be used
    // after the row is moved.
    std::string_view column;

    std::string text() const { return where(index, id, column); }
};

// Checks one sub-record cell; its entries are integers or texts, typed by their "[SEED]" entry.
bool checkSubRecord(const json& cell, const TableRule* rule, const CellPlace& at, std::string& why)
{
    if (!cell.is_object()) {
        why = at.text() + ": a sub-record must be an object";
        return false;
    }
    for (auto it = cell.begin(); it != cell.end(); ++it) {
        const RuleEntry* entry = rule ? rule->find(it.key()) : nullptr;
        // Without a rule, or for a key that has no "[SEED]" entry, the value only has to be an
        // integer or a text; lists and deeper objects are refused.
        if (entry && entry->control == "[SEED]") {
            if (!matchesType(it.value(), entry->type)) {
                why = at.text() + " sub-column '" + it.key() + "': expected " + entry->type;
                return false;
            }
        } else if (!isIntegerCell(it.value()) && !it.value().is_string()) {
            why = at.text() + " sub-column '" + it.key() + "': expected int or string";
            return false;
        }
    }
    return true;
}

// Order matters here: a column with its own entry is judged by that entry alone. Only a column
// without one may be an object, because a sub-record is known to the rules just as the Group of
// its "[SEED]" entries. Any other column without an entry is refused when a rule exists.
bool checkCell(const json& cell, const TableRule* rule, const CellPlace& at, std::string& why)
{
    const RuleEntry* entry = rule ? rule->find(at.column) : nullptr;
    if (entry) {
        if (entry->control == "[SEED]") {
            why = at.text() + ": belongs inside the sub-record '" + entry->group + "'";
            return false;
        }
        if (!matchesType(cell, entry->type)) {
            why = at.text() + ": expected " + entry->type;
            return false;
        }
        return true;
    }
    if (cell.is_object()) {
        return checkSubRecord(cell, rule, at, why);
    }
    if (rule) {
        why = at.text() + ": no rule entry for this column";
        return false;
    }
    if (!isPlainCell(cell)) {
        why = at.text() + ": not an int, string, list or sub-record";
        return false;
    }
    return true;
}

} // namespace

std::optional<TableRule> ConfigTableLoader::parseRule(std::string_view text, std::string& why)
{
    // The last argument turns off exceptions, so broken text comes back as a discarded value.
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        why = "not valid JSON";
        return std::nullopt;
    }
    if (!doc.is_array()) {
        why = "a rule file must be a list of entries";
        return std::nullopt;
    }
    std::vector<RuleEntry> entries;
    std::set<std::string, std::less<>> names;
    int keys = 0;
    for (std::size_t i = 0; i < doc.size(); ++i) {
        const json& item = doc[i];
        std::string at = "entry " + std::to_string(i + 1);
        if (!item.is_object()) {
            why = at + ": not an object";
            return std::nullopt;
        }
        RuleEntry entry;
        // All four fields must be present as strings, even a Group that is empty; only "[SEED]"
        // entries need it filled. They are tried in this order, so the message names the first one
        // missing.
        for (auto [field, target] : {std::pair{"name", &entry.name}, std::pair{"Control", &entry.control},
                                     std::pair{"Group", &entry.group}, std::pair{"Type", &entry.type}}) {
            auto it = item.find(field);
            if (it == item.end() || !it->is_string()) {
                why = at + ": '" + field + "' must be a string";
                return std::nullopt;
            }
            *target = it->get<std::string>();
        }
        if (entry.name.empty()) {
            why = at + ": empty name";
            return std::nullopt;
        }
        if (!isKnownControl(entry.control)) {
            why = at + " '" + entry.name + "': unknown Control " + entry.control;
            return std::nullopt;
        }
        if (!isKnownType(entry.type)) {
            why = at + " '" + entry.name + "': unknown Type " + entry.type;
            return std::nullopt;
        }
        if (entry.control == "[KEY]") {
            ++keys;
            if (entry.name != "id" || entry.type != "int") {
                why = at + ": the key must be the int column 'id'";
                return std::nullopt;
            }
        }
        if (entry.control == "[SEED]" && entry.group.empty()) {
            why = at + " '" + entry.name + "': a [SEED] entry needs its sub-record in Group";
            return std::nullopt;
        }
        // The name is copied into the set before the entry is moved into the list below.
        if (!names.insert(entry.name).second) {
            why = at + ": '" + entry.name + "' appears twice";
            return std::nullopt;
        }
        entries.push_back(std::move(entry));
    }
    // In practice this catches a rule with no key: a second "[KEY]" entry must also be called "id"
    // and is refused above as a duplicate.
    if (keys != 1) {
        why = "a rule needs exactly one [KEY] entry";
        return std::nullopt;
    }
    return TableRule(std::move(entries));
}

std::optional<ConfigTable> ConfigTableLoader::parseTable(std::string_view text, const TableRule* rule,
                                                         std::string& why)
{
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        why = "not valid JSON";
        return std::nullopt;
    }
    if (!doc.is_array()) {
        why = "a table file must be a list of rows";
        return std::nullopt;
    }
    ConfigTable table;
    constexpr std::int64_t noId = std::numeric_limits<std::int64_t>::min();
    for (std::size_t i = 0; i < doc.size(); ++i) {
        json& row = doc[i];
        if (!row.is_object()) {
            why = where(i, noId, {}) + ": not an object";
            return std::nullopt;
        }
        auto idCell = row.find("id");
        if (idCell == row.end() || !isIntegerCell(*idCell)) {
            why = where(i, noId, "id") + ": every row needs an integer id";
            return std::nullopt;
        }
        // Read before the row is moved into the table, since the map key and the duplicate message
        // both need it afterwards.
        std::int64_t id = idCell->get<std::int64_t>();
        // The id cell goes through this check too, so with a rule it must match the key entry.
        for (auto it = row.begin(); it != row.end(); ++it) {
            if (!checkCell(it.value(), rule, CellPlace{i, id, it.key()}, why)) {
                return std::nullopt;
            }
        }
        // The row keeps its own "id" cell next to the map key. A repeated id refuses the whole
        // file instead of letting one row win.
        if (!table.emplace(id, std::move(row)).second) {
            why = where(i, id, {}) + ": the id appears twice";
            return std::nullopt;
        }
    }
    return table;
}

std::optional<std::string> ConfigTableLoader::readFile(const std::filesystem::path& path)
{
    // Binary mode keeps the bytes as they are, without newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    // An empty file gives an empty text, not a failure; the parsers then refuse it as invalid
    // JSON.
    return std::move(text).str();
}
