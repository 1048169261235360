#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class ConfigMgr;

// The table lookups of one gate (stage id, gate id).
class GateConfigData {
public:
    GateConfigData(const ConfigMgr& config, std::int64_t stageID, std::int64_t gateID);

    // The client stage_battle row's stage.
    std::optional<std::int64_t> getMainIDByGateID(std::int64_t gateID) const;
    // The map files of the gate's stage, in map_pool order.
    std::vector<std::string> getMapPathsByGateID(std::int64_t gateID) const;
    // The client stage row's music.
    std::optional<std::string> getBgmByGateID(std::int64_t stageID) const;

    std::int64_t getCurID() const { return _gateID; }
    std::int64_t getStageID() const { return _stageID; }
    std::optional<std::int64_t> getNextIDByGateID(std::int64_t gateID) const;
    std::optional<std::int64_t> getBeginBattle() const;
    // The gate, then the chain of server next_battle ids.
    std::vector<std::int64_t> getBattleList() const;
    std::optional<std::int64_t> getBeginWaveByGateID(std::int64_t gateID) const;
    // The chain of server next_wave ids from the start wave, then 0.
    std::vector<std::int64_t> getWaveListByGateID(std::int64_t gateID) const;

private:
    const ConfigMgr& _config;
    std::int64_t _stageID;
    std::int64_t _gateID;
};
