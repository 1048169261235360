/*
 * Resets the state kept for one battle and derives seeds: the same token and sub-stage give the
 * same seed again.
 */
#include "app/GameManager/BattleContext.h"

BattleContext::BattleContext(GameMgr& gameMgr, EventMgr& eventMgr, const ConfigMgr& configMgr)
    : _gameMgr(gameMgr), _eventMgr(eventMgr), _configMgr(configMgr)
{
}

void BattleContext::beginBattle(std::uint32_t seed)
{
    _seed = seed;
    _random.seed(seed);
    _lastObjID = 0;
    _progress.clear();
    _objects.beginBattle();
    ++_battles;
}

std::uint32_t BattleContext::seedFor(std::uint32_t fixedSeed, std::int64_t token, std::int64_t subStageID)
{
    if (fixedSeed != 0) {
        return fixedSeed;
    }
    // splitmix64 over both values: nearby tokens give unrelated seeds.
    std::uint64_t x = static_cast<std::uint64_t>(token) * 0x9E3779B97F4A7C15ULL ^ static_cast<std::uint64_t>(subStageID);
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    x ^= x >> 31;
    // Folds the high half into the low one, so the cut to 32 bits keeps its influence.
    const auto seed = static_cast<std::uint32_t>(x ^ (x >> 32));
    // Zero is kept out, since as a fixedSeed it means none was given.
    return seed != 0 ? seed : kDefaultSeed;
}
