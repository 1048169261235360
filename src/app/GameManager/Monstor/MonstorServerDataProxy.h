#pragma once

#include "app/GameManager/Monstor/MonstorServerData.h"

#include <cstdint>
#include <optional>

class ConfigMgr;

// Spawn records the client builds itself (summoned monsters), from the design tables.
class MonstorServerDataProxy {
public:
    explicit MonstorServerDataProxy(const ConfigMgr& config) : _config(config) {}

    // Attributes from unit_monster with the wave's fixes (100 without a wave or a value); no
    // wave id, share record, drops or database id, so the monster drops nothing and takes no
    // part in any wave's count. Nothing for a monster id without a server row.
    std::optional<MonstorServerData> getServerData(std::int64_t monstorID, std::optional<std::int64_t> waveID,
                                                   int bornKind, std::optional<double> first,
                                                   std::optional<engine::Vec2> second, bool immediate) const;

private:
    const ConfigMgr& _config;
};
