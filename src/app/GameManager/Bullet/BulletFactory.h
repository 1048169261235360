#pragma once

#include "app/GameManager/Bullet/Bullet.h"
#include "app/GameManager/Bullet/BulletConfig.h"
#include "app/GameManager/Bullet/Component/IFlyComponent.h"
#include "app/GameManager/Pool/ObjFactory.h"

#include <cstdint>
#include <functional>
#include <memory>

class BattleContext;
class BulletWorld;

namespace engine {
class Random;
}

// The configuration and one pool of bullets per bullet id.
class BulletFactory {
public:
    BulletFactory(BattleContext& ctx, const ConfigMgr& config, std::function<BulletWorld*()> world);

    BulletConfig& getConfig() { return _config; }
    // A bullet from the id's pool (a new one, with its hit component and the given flight
    // component or a straight one, when the pool is empty); nullptr without a row or a world.
    Bullet* createBulletByID(std::int64_t id, std::unique_ptr<IFlyComponent> flight = nullptr);
    bool recycle(Bullet* bullet) { return _objects.recycle(bullet); }
    void clearPool() { _objects.clear(); }
    std::size_t getBulletNum() const { return _objects.size(); }
    std::size_t getIdleNum(std::int64_t id) const { return _objects.idleCount(id); }
    engine::Random& getRandom();

private:
    std::unique_ptr<Bullet> make(std::int64_t id);

    BattleContext& _ctx;
    std::function<BulletWorld*()> _world;
    BulletConfig _config;
    std::unique_ptr<IFlyComponent> _nextFlight;
    ObjFactory<Bullet> _objects;
};
