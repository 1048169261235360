#pragma once

#include "app/GameManager/Monstor/PathLogic.h"
#include "engine/core/Geometry.h"

#include <cstdint>
#include <optional>

class BattleObjects;
class ConfigMgr;
class EffectMgr;
class EventMgr;
class IEffect;
class Weapon;

namespace engine {
class PhysicsWorld;
class Random;
} // namespace engine

// What the hero needs of its battle: the bus, the tables, the random source, the physics
// world its shapes live in, its effects, its guns and the path network's nearest point.
class RoleWorld {
public:
    virtual ~RoleWorld() = default;

    virtual EventMgr& getEventMgr() = 0;
    virtual const ConfigMgr& getConfigMgr() const = 0;
    virtual engine::Random& getRandom() = 0;
    // Nothing: the hero has no shapes.
    virtual engine::PhysicsWorld* getPhysicsWorld() = 0;
    // Where the hero's effects come from; nothing: no effects are shown.
    virtual EffectMgr* getEffectMgr() = 0;
    virtual const BattleObjects* getObjects() const = 0;
    // A gun of the weapon manager; nothing for an id without a row.
    virtual Weapon* createWeapon(std::int64_t id) = 0;
    // The path point nearest to a map position; nothing without a path network.
    virtual std::optional<PathMapPoint> getNearestMapPoint(engine::Vec2 position) const = 0;
    // The current map's effects, for effects at a map point; nothing: such effects are not shown.
    virtual IEffect* getMapEffects() { return nullptr; }
    // A world point in the current map's space (unchanged without a map view).
    virtual engine::Vec2 toMapSpace(engine::Vec2 world) const { return world; }
};
