#pragma once

#include <string_view>
#include <vector>

// The name registries of the design tables: every table, column and sub-column name that
// callers hand to the configuration store. Each entry's key equals its text, so a registry is
// a constant list of names.
struct NameRegistry {
    std::vector<std::string_view> tableName;
    std::vector<std::string_view> mainProp;
    std::vector<std::string_view> subProp;

    bool hasTable(std::string_view name) const;
    bool hasMainProp(std::string_view name) const;
    bool hasSubProp(std::string_view name) const;
};

class PropNames {
public:
    // Client half: 21 tables, 116 column and sub-record names, 32 sub-column names.
    static const NameRegistry& client();
    // Server half: 20 tables and 121 column names; no sub-column names.
    static const NameRegistry& server();
};
