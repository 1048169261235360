#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

// One column entry of a table's rule, in the designers' column order.
struct RuleEntry {
    std::string name;
    std::string control; // "[KEY]", "[NODE]", "[SEED]" or "[NO]"
    std::string group;
    std::string type;    // "int", "string", "array<int>" or "array<string>"
};

// The schema of one design table.
class TableRule {
public:
    TableRule() = default;
    explicit TableRule(std::vector<RuleEntry> entries);

    const std::vector<RuleEntry>& entries() const { return _entries; }
    const RuleEntry* find(std::string_view column) const;
    // True when some "[SEED]" entry is stored in the sub-record of this name.
    bool isSubRecord(std::string_view column) const;

private:
    std::vector<RuleEntry> _entries;
    std::map<std::string, std::size_t, std::less<>> _byName;
    std::map<std::string, int, std::less<>> _subRecords;
};
