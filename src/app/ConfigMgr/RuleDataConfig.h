#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "app/ConfigMgr/TableRule.h"

// The rules (schemas) of the design tables, by table name.
class RuleDataConfig {
public:
    // The entry's Control, Group or Type; nothing (silently) when the table has no rule or the
    // rule has no such column.
    std::optional<std::string_view> getControl(std::string_view table, std::string_view column) const;
    std::optional<std::string_view> getGroup(std::string_view table, std::string_view column) const;
    std::optional<std::string_view> getType(std::string_view table, std::string_view column) const;

    const RuleEntry* getEntry(std::string_view table, std::string_view column) const;
    const TableRule* getRule(std::string_view table) const;
    void setRule(std::string table, TableRule rule);
    const std::map<std::string, TableRule, std::less<>>& rules() const { return _data; }

private:
    std::map<std::string, TableRule, std::less<>> _data;
};
