/*
 * Indexes a table's column entries once, at construction, so that later lookups by column or
 * sub-record name need no scan of the list.
 */
#include "app/ConfigMgr/TableRule.h"

TableRule::TableRule(std::vector<RuleEntry> entries)
    : _entries(std::move(entries))
{
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        // Positions rather than pointers keep the index valid when a rule is copied or moved. For
        // a duplicate name emplace keeps the first position.
        _byName.emplace(_entries[i].name, i);
        if (_entries[i].control == "[SEED]") {
            ++_subRecords[_entries[i].group];
        }
    }
}

const RuleEntry* TableRule::find(std::string_view column) const
{
    auto it = _byName.find(column);
    return it == _byName.end() ? nullptr : &_entries[it->second];
}

bool TableRule::isSubRecord(std::string_view column) const
{
    return _subRecords.find(column) != _subRecords.end();
}
