#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "app/ConfigMgr/ConfigTable.h"

// The tables of one half (client or server), by table name. Lookups hand out the stored
// cells themselves; nothing is copied.
class TableDataConfig {
public:
    // `className` names the half in the lookup log lines ("ClientDataConfig", "ServerDataConfig").
    explicit TableDataConfig(std::string className);
    virtual ~TableDataConfig() = default;
    TableDataConfig(const TableDataConfig&) = delete;
    TableDataConfig& operator=(const TableDataConfig&) = delete;

    // The cell of (table, row, column), or the entry of its sub-record when `subColumn` is not
    // empty; nullptr when there is none. A missing table, a missing row and a sub-column asked
    // of a row without that column each write one error line.
    const nlohmann::json* getProperty(std::string_view table, std::int64_t id, std::string_view column,
                                      std::string_view subColumn = {}) const;
    // The whole half of a table, or nullptr (silently).
    const ConfigTable* getTable(std::string_view table) const;

    void setTable(std::string table, ConfigTable rows);
    bool hasTable(std::string_view table) const { return getTable(table) != nullptr; }
    const std::map<std::string, ConfigTable, std::less<>>& tables() const { return _data; }

protected:
    std::string _className;
    std::map<std::string, ConfigTable, std::less<>> _data;
};
