#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/ConfigMgr/ConfigTable.h"
#include "app/ConfigMgr/TableRule.h"

// Reads the data files of the design tables. A file is accepted whole or not at all: every
// row and cell is checked first, so a bad file never leaves a half-filled table behind.
// On failure the functions give nothing and put the reason into `why`.
class ConfigTableLoader {
public:
    // A rule file: a list of {"name", "Control", "Group", "Type"} entries.
    [[nodiscard]] static std::optional<TableRule> parseRule(std::string_view text, std::string& why);
    // A table half: a list of row objects, each with its integer "id". With a rule, every
    // cell must have its column's Type; without one, only the cell shapes are checked.
    [[nodiscard]] static std::optional<ConfigTable> parseTable(std::string_view text, const TableRule* rule,
                                                 std::string& why);
    // The whole file as text, or nothing when it cannot be read.
    [[nodiscard]] static std::optional<std::string> readFile(const std::filesystem::path& path);
};
