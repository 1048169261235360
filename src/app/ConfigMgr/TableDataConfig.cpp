/*
 * Keeps whole tables by name and walks table, row, column and optional sub-column to reach one
 * stored cell. Lookups return pointers into the map, so their results last only as long as the
 * cell they point to.
 */
#include "app/ConfigMgr/TableDataConfig.h"

#include "engine/base/Log.h"

TableDataConfig::TableDataConfig(std::string className)
    : _className(std::move(className))
{
}

const nlohmann::json* TableDataConfig::getProperty(std::string_view table, std::int64_t id,
                                                   std::string_view column, std::string_view subColumn) const
{
    auto tableIt = _data.find(table);
    if (tableIt == _data.end()) {
        engine::logError("%s:getProperty not has table named %.*s", _className.c_str(),
                         static_cast<int>(table.size()), table.data());
        return nullptr;
    }
    auto rowIt = tableIt->second.find(id);
    if (rowIt == tableIt->second.end()) {
        engine::logError("%s:getProperty table named %.*s has not id:[%lld]", _className.c_str(),
                         static_cast<int>(table.size()), table.data(), static_cast<long long>(id));
        return nullptr;
    }
    const nlohmann::json& row = rowIt->second;
    auto cell = row.find(column);
    // Without a sub-column a missing column is silent, and a cell holding JSON null comes back as
    // a valid pointer to that null, so callers may need to check for both.
    if (subColumn.empty()) {
        return cell == row.end() ? nullptr : &*cell;
    }
    if (cell == row.end() || cell->is_null()) {
        engine::logError("%s:getProperty table named %.*s[%lld] has not prop named %.*s", _className.c_str(),
                         static_cast<int>(table.size()), table.data(), static_cast<long long>(id),
                         static_cast<int>(column.size()), column.data());
        return nullptr;
    }
    // A plain value has no sub-columns; asking for one gives nullptr without a log line, unlike a
    // missing or null column.
    if (!cell->is_object()) {
        return nullptr;
    }
    auto entry = cell->find(subColumn);
    return entry == cell->end() ? nullptr : &*entry;
}

const ConfigTable* TableDataConfig::getTable(std::string_view table) const
{
    auto it = _data.find(table);
    return it == _data.end() ? nullptr : &it->second;
}

void TableDataConfig::setTable(std::string table, ConfigTable rows)
{
    // A table of the same name is replaced whole, not merged, which invalidates cell pointers
    // handed out from its old rows.
    _data.insert_or_assign(std::move(table), std::move(rows));
}
