#pragma once

#include "app/GameManager/BattleProgress.h"
#include "app/GameManager/Pool/BattleObjects.h"
#include "engine/platform/Random.h"

#include <cstdint>

class ConfigMgr;
class EventMgr;
class GameMgr;

// The services of one battle, handed by the battle manager to every battle manager and
// battle object it makes: the event bus, the design tables, the battle's own seeded random
// source and its object-id sequence, and the battle manager for reaching the neighbours.
// Nothing in the battle reaches the registry or the program-wide random source.
class BattleContext {
public:
    // The seed of a battle whose reply and settings name none.
    static constexpr std::uint32_t kDefaultSeed = 5489u;

    BattleContext(GameMgr& gameMgr, EventMgr& eventMgr, const ConfigMgr& configMgr);
    BattleContext(const BattleContext&) = delete;
    BattleContext& operator=(const BattleContext&) = delete;

    EventMgr& getEventMgr() { return _eventMgr; }
    const ConfigMgr& getConfigMgr() const { return _configMgr; }
    engine::Random& getRandom() { return _random; }
    GameMgr& getGameMgr() { return _gameMgr; }
    // What a reconnect must report again; the managers fill it.
    BattleProgress& getProgress() { return _progress; }
    // The battle's live objects by battle id (ObjRef lookups, deferred destruction).
    BattleObjects& getObjects() { return _objects; }

    // The next id of the battle's script objects: 1, 2, 3, ... from the battle's start.
    std::int64_t nextObjID() { return ++_lastObjID; }
    std::int64_t getLastObjID() const { return _lastObjID; }

    // A new battle: the random source takes the seed, the id sequence starts again, the
    // progress is empty and references to the last battle's objects answer nothing.
    void beginBattle(std::uint32_t seed);
    std::uint32_t getSeed() const { return _seed; }
    int getBattleCount() const { return _battles; }

    // The seed of a battle: a fixed seed (a start-up setting, tests) when one is set,
    // else one mixed from the enter-stage reply's stage token and sub-stage id, so the
    // same reply replays the same battle.
    static std::uint32_t seedFor(std::uint32_t fixedSeed, std::int64_t token, std::int64_t subStageID);

private:
    GameMgr& _gameMgr;
    EventMgr& _eventMgr;
    const ConfigMgr& _configMgr;
    engine::Random _random{kDefaultSeed};
    std::uint32_t _seed = kDefaultSeed;
    std::int64_t _lastObjID = 0;
    BattleProgress _progress;
    BattleObjects _objects;
    int _battles = 0;
};
