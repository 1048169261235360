/*
 * Owns the single current map, replaces it on request and forwards the frame phases to it while
 * there is one. Both ways of making a map build it from mapContext and end the old map through
 * dropCurMap. The pointers handed out are borrowed and become invalid at the next replacement or
 * exit.
 */
#include "app/GameManager/Map/MapMgr.h"

#include "app/GameManager/BattleContext.h"
#include "app/GameManager/GameMgr.h"
#include "engine/base/Log.h"

#include <nlohmann/json.hpp>

KIND_DEFINE(MapMgr, IGameMgr)

MapMgr::MapMgr(BattleContext& ctx) : _ctx(ctx), _gpsSettings(GpsSettings::fromStartup())
{
    // The world is looked up for each new map rather than stored, so the battle scene may appear
    // after this manager.
    _worldProvider = [this]() -> engine::PhysicsWorld* {
        const IBattleScenes* scenes = _ctx.getGameMgr().getServices().sceneMgr;
        const IBattleScene* scene = scenes != nullptr ? scenes->getBattleScene() : nullptr;
        return scene != nullptr ? scene->getPhysicsWorld() : nullptr;
    };
}

// Does nothing further if exit already dropped the map.
MapMgr::~MapMgr() { dropCurMap(); }

Map::Context MapMgr::mapContext() const
{
    return Map::Context{_worldProvider ? _worldProvider() : nullptr, &_ctx.getRandom(), _gpsSettings};
}

void MapMgr::dropCurMap()
{
    if (_curMap) {
        _curMap->exit();
        _curMap.reset();
    }
}

Map* MapMgr::createSynMapByIndex(const nlohmann::json& mapPath)
{
    if (!mapPath.is_string()) {
        engine::logError("MapMgr:createSynMapByIndex map_path is %s,excepted string", mapPath.type_name());
        return nullptr;
    }
    return createSynMapByIndex(mapPath.get<std::string>());
}

Map* MapMgr::createSynMapByIndex(const std::string& mapPath)
{
    auto map = std::make_unique<Map>(mapContext());
    dropCurMap();
    if (!map->synLoadMap(mapPath)) {
        engine::logError("MapMgr:createSynMapByIndex cannot open map %s", mapPath.c_str());
        // The failed map never becomes current, so dropCurMap would not reach it; its exit has to
        // be called here.
        map->exit();
        return nullptr;
    }
    // Colliders and path network come after the load because they are built from the data it read.
    map->initWallCollider();
    map->initGpsLine();
    map->setEffectMgr(_ctx.getGameMgr().getEffectMgr(), &_ctx.getObjects());
    _curMap = std::move(map);
    return _curMap.get();
}

Map* MapMgr::createMap()
{
    dropCurMap();
    _curMap = std::make_unique<Map>(mapContext());
    return _curMap.get();
}

void MapMgr::start() { IGameMgr::start(); }

void MapMgr::exit()
{
    IGameMgr::exit();
    dropCurMap();
}

void MapMgr::onPreUpdate(double dt)
{
    if (_curMap) {
        _curMap->onPreUpdate(dt);
    }
}

void MapMgr::onUpdate(double dt)
{
    if (_curMap) {
        _curMap->onUpdate(dt);
    }
}

void MapMgr::onLateUpdate(double dt)
{
    if (_curMap) {
        _curMap->onLateUpdate(dt);
    }
}
