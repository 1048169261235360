/*
 * Answers the questions the wave scheduler asks of its battle from plain public members, so a test
 * changes the world by assigning to them between updates. Nothing here reacts to births: live and
 * dead keep what the test wrote, and clearing the field is merely counted.
 */
#pragma once

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/EventMgr/EventMgr.h"
#include "app/GameManager/Gate/MonstorWaveHost.h"
#include "engine/platform/Random.h"

#include <cstdint>
#include <set>
#include <utility>

namespace gate_test {

// The battle around the waves, scripted by the test.
class FakeWaveHost : public MonstorWaveHost {
public:
    FakeWaveHost(EventMgr& events, const ConfigMgr& config) : _events(events), _config(config) {}

    EventMgr& getEventMgr() override { return _events; }
    const ConfigMgr& getConfigMgr() const override { return _config; }
    engine::Random& getRandom() override { return random; }
    bool isCreateGps() const override { return createGps; }
    int getMonstorBornPosCount() const override { return bornPosCount; }
    std::int64_t getLiveMonstorNum() const override { return live; }
    bool isDeadInWave(std::int64_t monstorID, std::int64_t waveID) const override
    {
        return dead.count({monstorID, waveID}) != 0;
    }
    void resetMonstorList() override { ++resets; }

    engine::Random random{7};
    bool createGps = false;
    int bornPosCount = 0;
    std::int64_t live = 0;
    // Pairs are monster id first, wave id second.
    std::set<std::pair<std::int64_t, std::int64_t>> dead;
    int resets = 0;

private:
    // Both are borrowed and must outlive the host.
    EventMgr& _events;
    const ConfigMgr& _config;
};

} // namespace gate_test
