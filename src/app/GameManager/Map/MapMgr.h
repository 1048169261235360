#pragma once

#include "app/GameManager/IGameMgr.h"
#include "app/GameManager/Map/GpsSettings.h"
#include "app/GameManager/Map/Map.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class BattleContext;

namespace engine {
class PhysicsWorld;
}

// Holds the map of the current gate and passes the frame phases to it.
class MapMgr : public IGameMgr {
    KIND_CLASS(MapMgr)
public:
    // Answers the physics world the maps' shapes go into.
    using WorldProvider = std::function<engine::PhysicsWorld*()>;

    // Walls go into the battle scene's world, path networks follow the start-up settings.
    explicit MapMgr(BattleContext& ctx);
    ~MapMgr() override;

    // Loads a new map from its file (a resource path): the current map exits and is dropped,
    // the new one is read, gets its wall colliders and its path network and becomes current.
    // Nothing (one log line) when the file cannot be read; the old map is gone then too.
    Map* createSynMapByIndex(const std::string& mapPath);
    // The same for a path from a table cell: anything but a text is refused with
    // "MapMgr:createSynMapByIndex map_path is TYPE,excepted string".
    Map* createSynMapByIndex(const nlohmann::json& mapPath);
    // A map with no file (its data filled by the caller), made current.
    Map* createMap();
    Map* getCurMap() const { return _curMap.get(); }

    void start() override;
    void exit() override;
    void onPreUpdate(double dt) override;
    void onUpdate(double dt) override;
    void onLateUpdate(double dt) override;

    // For tools and tests: where shapes go and how networks are made.
    void setWorldProvider(WorldProvider provider) { _worldProvider = std::move(provider); }
    void setGpsSettings(GpsSettings settings) { _gpsSettings = std::move(settings); }
    const GpsSettings& getGpsSettings() const { return _gpsSettings; }

private:
    Map::Context mapContext() const;
    void dropCurMap();

    BattleContext& _ctx;
    WorldProvider _worldProvider;
    GpsSettings _gpsSettings;
    std::unique_ptr<Map> _curMap;
};
