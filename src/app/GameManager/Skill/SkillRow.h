#pragma once

#include "app/ConfigMgr/ConfigMgr.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Typed reads of one design-table row for the skill records. A missing cell reads as 0, an
// empty text or an empty list; a list cell keeps its whole numbers and drops anything else.
class SkillRow {
public:
    SkillRow(const ConfigMgr& config, std::string_view table, std::int64_t id)
        : _config(config), _table(table), _id(id)
    {
    }

    // The row's own id column (client half); nothing when the table has no such row.
    static std::optional<std::int64_t> idOf(const ConfigMgr& config, std::string_view table, std::int64_t id);

    std::int64_t clientInt(std::string_view column) const;
    std::string clientText(std::string_view column) const;
    std::int64_t serverInt(std::string_view column) const;
    std::vector<std::int64_t> serverInts(std::string_view column) const;

    // Leading and trailing blanks removed.
    static std::string trimmed(std::string_view text);

private:
    const ConfigMgr& _config;
    std::string _table;
    std::int64_t _id;
};
