/*
 * Reads single cells of one configuration row and replaces whatever is missing with a neutral
 * value. Callers first confirm the row through idOf, then read columns through an instance bound
 * to table and id. Client and server columns come from separate lookups.
 */
#include "app/GameManager/Skill/SkillRow.h"

#include "app/ConfigMgr/ConfigTable.h"
#include "engine/base/Text.h"

#include <nlohmann/json.hpp>

std::optional<std::int64_t> SkillRow::idOf(const ConfigMgr& config, std::string_view table, std::int64_t id)
{
    // An unknown row makes no skill and is no error.
    const ConfigTable* rows = config.getClientTable(table);
    if (rows == nullptr || !rows->contains(id)) {
        return std::nullopt;
    }
    // Returns the value of the id cell, not the argument, so a row whose id cannot be read as a
    // number also gives nothing.
    return config.getClientInt(table, id, "id");
}

std::int64_t SkillRow::clientInt(std::string_view column) const
{
    // A missing cell and a written 0 look the same to the caller.
    return _config.getClientInt(_table, _id, column).value_or(0);
}

std::string SkillRow::clientText(std::string_view column) const
{
    return _config.getClientString(_table, _id, column).value_or(std::string());
}

std::int64_t SkillRow::serverInt(std::string_view column) const
{
    return _config.getServerInt(_table, _id, column).value_or(0);
}

std::vector<std::int64_t> SkillRow::serverInts(std::string_view column) const
{
    std::vector<std::int64_t> out;
    const nlohmann::json* cell = _config.getServerProp(_table, _id, column);
    if (cell == nullptr) {
        return out;
    }
    // A lone value counts as a list of one: 5 reads as {5}.
    if (!cell->is_array()) {
        if (const std::optional<std::int64_t> one = ConfigMgr::toInt(cell)) {
            out.push_back(*one);
        }
        return out;
    }
    for (const nlohmann::json& entry : *cell) {
        // Rejected entries leave no gap, so later ones move up and positions may differ from the
        // cell's.
        if (const std::optional<std::int64_t> value = ConfigMgr::toInt(&entry)) {
            out.push_back(*value);
        }
    }
    return out;
}

std::string SkillRow::trimmed(std::string_view text)
{
    return std::string(engine::text::trim(text));
}
