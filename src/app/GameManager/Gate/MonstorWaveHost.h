#pragma once

#include <cstdint>

class ConfigMgr;
class EventMgr;
namespace engine {
class Random;
}

// What the waves of a gate ask of the battle around them: the bus, the tables, the battle's
// random source, the map's monster points and the monster manager's counts.
class MonstorWaveHost {
public:
    virtual ~MonstorWaveHost() = default;

    virtual EventMgr& getEventMgr() = 0;
    virtual const ConfigMgr& getConfigMgr() const = 0;
    virtual engine::Random& getRandom() = 0;
    // The path-network generator mode runs no waves.
    virtual bool isCreateGps() const = 0;
    // Monster born points of the current map.
    virtual int getMonstorBornPosCount() const = 0;
    // Monsters alive plus those queued for birth.
    virtual std::int64_t getLiveMonstorNum() const = 0;
    // Whether a monster of `monstorID` has died in the wave `waveID`.
    virtual bool isDeadInWave(std::int64_t monstorID, std::int64_t waveID) const = 0;
    // Clears the field for a wave that starts with its clear flag.
    virtual void resetMonstorList() = 0;
};
