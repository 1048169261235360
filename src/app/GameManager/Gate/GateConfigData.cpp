/*
 * Answers questions about a gate by looking up rows in the client and server tables on each call,
 * keeping no results of its own. Map files, music and the single next gate come from the client
 * tables, while the battle and wave chains are walked through the server tables. A lookup that
 * finds nothing turns into an empty optional or a shorter list, so callers have to handle both.
 */
#include "app/GameManager/Gate/GateConfigData.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/Define/DEFINE.h"
#include "app/Define/FillFormat.h"

#include <set>

// Only a reference to config is kept, so the tables must outlive this object.
GateConfigData::GateConfigData(const ConfigMgr& config, std::int64_t stageID, std::int64_t gateID)
    : _config(config), _stageID(stageID), _gateID(gateID)
{
}

std::optional<std::int64_t> GateConfigData::getMainIDByGateID(std::int64_t gateID) const
{
    return _config.getClientInt("stage_battle", gateID, "stage_id");
}

// Joins two tables: the gate's stage_battle row names the stage, and that stage's map_pool names
// the files. If either step finds nothing usable, the list is empty.
std::vector<std::string> GateConfigData::getMapPathsByGateID(std::int64_t gateID) const
{
    std::vector<std::string> paths;
    const std::optional<std::int64_t> stageID = getMainIDByGateID(gateID);
    if (!stageID) {
        return paths;
    }
    const nlohmann::json* pool = _config.getClientProp("stage", *stageID, "map_pool");
    if (pool == nullptr || !pool->is_array()) {
        return paths;
    }
    for (const nlohmann::json& name : *pool) {
        // An entry that is no name keeps its place, so indexes still match the table.
        paths.push_back(name.is_string()
                            ? DEFINE::fillFormat(DEFINE::res::map::game_map_tmx_path, *stageID, name.get<std::string>())
                            : std::string());
    }
    return paths;
}

std::optional<std::string> GateConfigData::getBgmByGateID(std::int64_t stageID) const
{
    return _config.getClientString("stage", stageID, "bgm");
}

std::optional<std::int64_t> GateConfigData::getNextIDByGateID(std::int64_t gateID) const
{
    const std::optional<std::int64_t> next = _config.getClientInt("stage_battle", gateID, "next_battle");
    // A next_battle of 0 marks the end of the chain and is reported like a missing value.
    if (!next || *next == 0) {
        return std::nullopt;
    }
    return next;
}

std::optional<std::int64_t> GateConfigData::getBeginBattle() const
{
    return _config.getServerInt("stage", _stageID, "start_battle");
}

std::vector<std::int64_t> GateConfigData::getBattleList() const
{
    std::vector<std::int64_t> list{_gateID};
    // With links 5 to 7 and 7 back to 5 the result is {5, 7}: the second 5 is already in seen.
    std::set<std::int64_t> seen{_gateID};
    std::int64_t next = _config.getServerInt("stage_battle", _gateID, "next_battle").value_or(0);
    // A chain that comes back on itself would never end.
    while (next > 0 && seen.insert(next).second) {
        list.push_back(next);
        next = _config.getServerInt("stage_battle", next, "next_battle").value_or(0);
    }
    return list;
}

std::optional<std::int64_t> GateConfigData::getBeginWaveByGateID(std::int64_t gateID) const
{
    return _config.getServerInt("stage_battle", gateID, "start_wave");
}

std::vector<std::int64_t> GateConfigData::getWaveListByGateID(std::int64_t gateID) const
{
    std::vector<std::int64_t> list;
    std::set<std::int64_t> seen;
    std::int64_t wave = getBeginWaveByGateID(gateID).value_or(0);
    while (wave > 0 && seen.insert(wave).second) {
        list.push_back(wave);
        wave = _config.getServerInt("stage_wave", wave, "next_wave").value_or(0);
    }
    // Added even when there is no start wave, so the list always ends in 0 and is never empty.
    list.push_back(0);
    return list;
}
