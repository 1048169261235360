#pragma once

#include "app/GameManager/IActor.h"
#include "engine/core/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class ConfigMgr;
class EventMgr;
class IScript;

namespace engine {
class Node;
class PhysicsWorld;
class Random;
} // namespace engine

// What bullets and their manager ask of the battle around them: the bus, the tables and the
// random source, the physics world of the current map, whether a gate is current (and its
// placing of a bullet view), the stage type, the monsters and the hero for the blast and bounce
// queries, effects and sounds. The gate (or a test) implements it.
class BulletWorld {
public:
    virtual ~BulletWorld() = default;

    virtual EventMgr& getEventMgr() = 0;
    virtual const ConfigMgr& getConfigMgr() const = 0;
    virtual engine::Random& getRandom() = 0;
    // Null: bullets have no bodies and meet nothing.
    virtual engine::PhysicsWorld* getPhysicsWorld() = 0;

    virtual bool hasCurGate() const = 0;
    // Puts the bullet's view on the current map at a map position (bullet.addTo the map).
    virtual void addBullet(IScript& bullet, engine::Vec2 position) = 0;
    // Not 0: a guide stage.
    virtual int getStageType() const = 0;

    // Living monsters inside the area (the monster manager's query).
    virtual std::vector<IActor*> getMonstorListByArea(const IActor::Area& area) = 0;
    virtual IActor* getCurRole() = 0;
    // The hero's distance from a map point; nothing without a hero.
    virtual std::optional<float> getRoleDisWithPoint(engine::Vec2 point) = 0;

    // One-shot effects: on an object (at a point of the map when given), and on the map.
    virtual void playEffectOn(IScript& target, std::int64_t effectId, std::optional<engine::Vec2> point,
                              float angle) = 0;
    virtual void playEffectInMap(std::int64_t effectId, engine::Vec2 point, float angle) = 0;
    virtual void playSound(const std::string& name) = 0;
};
