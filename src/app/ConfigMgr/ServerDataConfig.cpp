/*
 * Writes single cells into the table map inherited from TableDataConfig, where getProperty then
 * finds them. Each missing level is created on the way down and the value is stored last.
 */
#include "app/ConfigMgr/ServerDataConfig.h"

#include "engine/base/Log.h"

ServerDataConfig::ServerDataConfig()
    : TableDataConfig("ServerDataConfig")
{
}

void ServerDataConfig::setProperty(std::string_view table, std::int64_t id, std::string_view column,
                                   std::string_view subColumn, nlohmann::json value)
{
    auto tableIt = _data.find(table);
    if (tableIt == _data.end()) {
        tableIt = _data.emplace(std::string(table), ConfigTable{}).first;
    }
    nlohmann::json& row = tableIt->second[id];
    // A newly created row is JSON null and must become an object before it can take columns.
    if (!row.is_object()) {
        row = nlohmann::json::object();
    }
    nlohmann::json& cell = row[std::string(column)];
    if (subColumn.empty()) {
        cell = std::move(value);
        return;
    }
    if (cell.is_null()) {
        cell = nlohmann::json::object();
    }
    // With a plain 5 in the cell, a sub-column write stops here and the 5 stays. A null cell has
    // already become an empty record above.
    if (!cell.is_object()) {
        engine::logError("ServerDataConfig:setProperty table named %.*s[%lld] prop %.*s is not a record",
                         static_cast<int>(table.size()), table.data(), static_cast<long long>(id),
                         static_cast<int>(column.size()), column.data());
        return;
    }
    cell[std::string(subColumn)] = std::move(value);
}
