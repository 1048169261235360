/*
 * Loads the rules and then both halves of the design tables while the object is built, and
 * afterwards answers lookups by table, row id and column. The constructor drives loadRule and
 * loadHalf, which walk the same ordered data roots and stop at the first file that parses. A table
 * that no root can supply is logged and left unset, so construction still completes. Reads fetch a
 * raw cell and pass it through toInt or toText; typed writes use those same conversions, then let
 * the column's rule pick the place in the server half.
 */
#include "app/ConfigMgr/ConfigMgr.h"

#include <charconv>

#include "app/ConfigMgr/ConfigTableLoader.h"
#include "app/ConfigMgr/PropNames.h"
#include "engine/base/Log.h"
#include "engine/platform/DataFolder.h"

namespace {

// String views cannot be joined to ".json" with +, so names become strings first.
std::string text(std::string_view view) { return std::string(view); }

} // namespace

ConfigMgr::ConfigMgr(std::vector<std::filesystem::path> dataRoots)
    : _dataRoots(std::move(dataRoots))
{
    if (_dataRoots.empty()) {
        _dataRoots.push_back(shippedDataRoot());
    }
    // Rules come first: the data files are checked against them. Each rule is read once,
    // server tables first, then the client-only ones.
    std::vector<std::string_view> ruleTables = PropNames::server().tableName;
    // Client tables the server list also names are skipped here. "item" is in both lists and its
    // rule is read once, while "effect" is only in the client list and is added.
    for (std::string_view table : PropNames::client().tableName) {
        if (!PropNames::server().hasTable(table)) {
            ruleTables.push_back(table);
        }
    }
    for (std::string_view table : ruleTables) {
        loadRule(table);
    }
    for (std::string_view table : PropNames::server().tableName) {
        loadHalf(_serverDataConfig, "server", table);
    }
    for (std::string_view table : PropNames::client().tableName) {
        loadHalf(_clientDataConfig, "client", table);
    }
}

std::filesystem::path ConfigMgr::shippedDataRoot()
{
    return engine::DataFolder::tables();
}

// The result always ends with the shipped folder, so it is never empty. The error_code overload
// makes a missing or unreadable download count as "not a directory" instead of throwing.
std::vector<std::filesystem::path> ConfigMgr::dataRootsWithUpdate(const std::filesystem::path& downloadedRoot)
{
    std::vector<std::filesystem::path> roots;
    std::error_code error;
    if (!downloadedRoot.empty() && std::filesystem::is_directory(downloadedRoot, error)) {
        roots.push_back(downloadedRoot);
    }
    roots.push_back(shippedDataRoot());
    return roots;
}

// The first root whose file parses wins. A file that is refused is logged, and the search goes on
// to the next root.
void ConfigMgr::loadRule(std::string_view table)
{
    // Separates "no file in any root" from "files found but refused". The second case has already
    // been logged in the loop, so the final message is kept for the first.
    bool found = false;
    for (const std::filesystem::path& root : _dataRoots) {
        std::filesystem::path path = root / "rule" / (text(table) + ".json");
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) {
            continue;
        }
        found = true;
        // Stays as the reason when readFile gives nothing; parseRule replaces it when the content
        // is refused.
        std::string why = "cannot be read";
        if (std::optional<std::string> content = ConfigTableLoader::readFile(path)) {
            if (std::optional<TableRule> rule = ConfigTableLoader::parseRule(*content, why)) {
                _ruleDataConfig.setRule(text(table), std::move(*rule));
                return;
            }
        }
        engine::logError("ConfigMgr:load rule of table %.*s from %s: %s", static_cast<int>(table.size()),
                         table.data(), path.c_str(), why.c_str());
    }
    if (!found) {
        engine::logError("ConfigMgr:load rule of table %.*s: no file rule/%.*s.json", static_cast<int>(table.size()),
                         table.data(), static_cast<int>(table.size()), table.data());
    }
}

// Takes the table whole from one root and never merges roots: a row that only the shipped file has
// does not appear once a downloaded file is accepted. Each half is searched separately, so the
// client and server halves of one table may come from different roots.
void ConfigMgr::loadHalf(TableDataConfig& half, std::string_view folder, std::string_view table)
{
    // Needs the rules loaded already. A null rule is passed on, and parseTable then checks cell
    // shapes only.
    const TableRule* rule = _ruleDataConfig.getRule(table);
    bool found = false;
    for (const std::filesystem::path& root : _dataRoots) {
        std::filesystem::path path = root / folder / (text(table) + ".json");
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) {
            continue;
        }
        found = true;
        std::string why = "cannot be read";
        if (std::optional<std::string> content = ConfigTableLoader::readFile(path)) {
            if (std::optional<ConfigTable> rows = ConfigTableLoader::parseTable(*content, rule, why)) {
                half.setTable(text(table), std::move(*rows));
                return;
            }
        }
        engine::logError("ConfigMgr:load %.*s table %.*s from %s: %s", static_cast<int>(folder.size()), folder.data(),
                         static_cast<int>(table.size()), table.data(), path.c_str(), why.c_str());
    }
    if (!found) {
        engine::logError("ConfigMgr:load %.*s table %.*s: no file %.*s/%.*s.json", static_cast<int>(folder.size()),
                         folder.data(), static_cast<int>(table.size()), table.data(), static_cast<int>(folder.size()),
                         folder.data(), static_cast<int>(table.size()), table.data());
    }
}

const nlohmann::json* ConfigMgr::getClientProp(std::string_view table, std::int64_t id, std::string_view column,
                                               std::string_view subColumn) const
{
    return _clientDataConfig.getProperty(table, id, column, subColumn);
}

const nlohmann::json* ConfigMgr::getServerProp(std::string_view table, std::int64_t id, std::string_view column,
                                               std::string_view subColumn) const
{
    return _serverDataConfig.getProperty(table, id, column, subColumn);
}

// An empty result covers both a cell that was not found and one that holds no whole number;
// callers that must tell them apart use getClientProp.
std::optional<std::int64_t> ConfigMgr::getClientInt(std::string_view table, std::int64_t id, std::string_view column,
                                                    std::string_view subColumn) const
{
    return toInt(getClientProp(table, id, column, subColumn));
}

std::optional<std::int64_t> ConfigMgr::getServerInt(std::string_view table, std::int64_t id, std::string_view column,
                                                    std::string_view subColumn) const
{
    return toInt(getServerProp(table, id, column, subColumn));
}

std::optional<std::string> ConfigMgr::getClientString(std::string_view table, std::int64_t id,
                                                      std::string_view column, std::string_view subColumn) const
{
    return toText(getClientProp(table, id, column, subColumn));
}

std::optional<std::string> ConfigMgr::getServerString(std::string_view table, std::int64_t id,
                                                      std::string_view column, std::string_view subColumn) const
{
    return toText(getServerProp(table, id, column, subColumn));
}

// Floating-point cells, lists and records give nothing, even a number written as 4.0.
std::optional<std::int64_t> ConfigMgr::toInt(const nlohmann::json* cell)
{
    if (cell == nullptr) {
        return std::nullopt;
    }
    if (cell->is_number_integer()) {
        return cell->get<std::int64_t>();
    }
    if (cell->is_string()) {
        const std::string& value = cell->get_ref<const std::string&>();
        std::int64_t number = 0;
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        // The whole text must be consumed: "42" gives 42, while "42x", " 42", "+42" and an empty
        // text give nothing. A number too large for 64 bits sets the error and also gives nothing.
        if (error == std::errc() && end == value.data() + value.size() && !value.empty()) {
            return number;
        }
    }
    return std::nullopt;
}

// The counterpart of toInt: an integer cell 7 becomes "7", and lists, records, booleans and
// floating-point cells give nothing.
std::optional<std::string> ConfigMgr::toText(const nlohmann::json* cell)
{
    if (cell == nullptr) {
        return std::nullopt;
    }
    if (cell->is_string()) {
        return cell->get<std::string>();
    }
    if (cell->is_number_integer()) {
        return std::to_string(cell->get<std::int64_t>());
    }
    return std::nullopt;
}

void ConfigMgr::setServerProp(std::string_view table, std::int64_t id, std::string_view column,
                              std::string_view subColumn, nlohmann::json value)
{
    _serverDataConfig.setProperty(table, id, column, subColumn, std::move(value));
}

// Converts the value to the column's type before storing it, so a text "15" sent to an "int"
// column is stored as the integer 15, and 15 sent to a "string" column as "15". A value that
// cannot be converted is logged and the old cell stays. List types are stored as passed, without a
// check.
void ConfigMgr::setServerProp1(std::string_view table, std::int64_t id, std::string_view column, nlohmann::json value)
{
    const RuleEntry* entry = _ruleDataConfig.getEntry(table, column);
    if (entry == nullptr) {
        return;
    }
    if (entry->type == "int") {
        std::optional<std::int64_t> number = toInt(&value);
        if (!number) {
            engine::logError("ConfigMgr:setServerProp1 table named %.*s[%lld] prop %.*s takes a number",
                             static_cast<int>(table.size()), table.data(), static_cast<long long>(id),
                             static_cast<int>(column.size()), column.data());
            return;
        }
        // Replaces the caller's form, so the stored cell has the same JSON type that parseTable
        // demands of loaded ones.
        value = *number;
    } else if (entry->type == "string") {
        std::optional<std::string> asText = toText(&value);
        if (!asText) {
            engine::logError("ConfigMgr:setServerProp1 table named %.*s[%lld] prop %.*s takes a text",
                             static_cast<int>(table.size()), table.data(), static_cast<long long>(id),
                             static_cast<int>(column.size()), column.data());
            return;
        }
        value = std::move(*asText);
    }
    // The rule's Group is the column and the given name the sub-column: an entry "x" with Group
    // "y" is written to column "y", sub-column "x".
    if (entry->control == "[SEED]") {
        _serverDataConfig.setProperty(table, id, entry->group, column, std::move(value));
    } else if (entry->control == "[NODE]" || entry->control == "[KEY]") {
        _serverDataConfig.setProperty(table, id, column, {}, std::move(value));
    }
}

void ConfigMgr::setAddrInfo(AddrInfo info)
{
    _addrInfo = std::move(info);
}

// Points into the member itself, so a pointer kept from an earlier call shows the new entry after
// the next setAddrInfo.
const ConfigMgr::AddrInfo* ConfigMgr::getAddrInfo() const
{
    return _addrInfo ? &*_addrInfo : nullptr;
}

const ConfigTable* ConfigMgr::getClientTable(std::string_view table) const
{
    return _clientDataConfig.getTable(table);
}

const ConfigTable* ConfigMgr::getServerTable(std::string_view table) const
{
    return _serverDataConfig.getTable(table);
}
