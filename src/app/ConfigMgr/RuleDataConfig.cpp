/*
 * Narrows a lookup from table to rule to column entry. The three text getters share getEntry,
 * which relies on getRule, so a missing table and a missing column both end as no value.
 */
#include "app/ConfigMgr/RuleDataConfig.h"

std::optional<std::string_view> RuleDataConfig::getControl(std::string_view table, std::string_view column) const
{
    const RuleEntry* entry = getEntry(table, column);
    // An entry with empty text still yields a value, an empty view. The view points into the
    // stored entry.
    return entry ? std::optional<std::string_view>(entry->control) : std::nullopt;
}

std::optional<std::string_view> RuleDataConfig::getGroup(std::string_view table, std::string_view column) const
{
    const RuleEntry* entry = getEntry(table, column);
    return entry ? std::optional<std::string_view>(entry->group) : std::nullopt;
}

std::optional<std::string_view> RuleDataConfig::getType(std::string_view table, std::string_view column) const
{
    const RuleEntry* entry = getEntry(table, column);
    return entry ? std::optional<std::string_view>(entry->type) : std::nullopt;
}

const RuleEntry* RuleDataConfig::getEntry(std::string_view table, std::string_view column) const
{
    const TableRule* rule = getRule(table);
    return rule ? rule->find(column) : nullptr;
}

const TableRule* RuleDataConfig::getRule(std::string_view table) const
{
    auto it = _data.find(table);
    return it == _data.end() ? nullptr : &it->second;
}

void RuleDataConfig::setRule(std::string table, TableRule rule)
{
    // Replacing a table's rule discards its old entries, so pointers and views taken from them
    // earlier must not be used afterwards.
    _data.insert_or_assign(std::move(table), std::move(rule));
}
