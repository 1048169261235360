#pragma once

#include "app/GameManager/GameCacheData/MonstorCacheProxy.h"

#include <cstdint>

class ConfigMgr;
namespace engine {
class Random;
}

// Developer mode without a server: the waves of a sub-stage built from the design tables'
// server halves into the same caches the enter-stage reply fills.
class MonstorWaveTmpUtil {
public:
    MonstorWaveTmpUtil(const ConfigMgr& config, MonstorCacheProxy& proxy, engine::Random& random);

    // Every wave of the sub-stage's chain, in chain order.
    void genMonstorWaveByStageID(std::int64_t subStageID);
    void createCacheData(std::int64_t waveID);

private:
    const ConfigMgr& _config;
    MonstorCacheProxy& _proxy;
    engine::Random& _random;
};
