#pragma once

#include "app/GameManager/Monstor/PathLogic.h"
#include "engine/core/Geometry.h"

#include <cstdint>
#include <functional>
#include <optional>

class ConfigMgr;
class EventMgr;
class IActor;
class Monstor;

namespace engine {
class PhysicsWorld;
class Random;
} // namespace engine

// What the monsters and their manager ask of the battle around them: the bus, the tables and
// the random source, the physics world and path network of the current map, the gate's camera,
// hero and map, and the gate's placing of a new monster. The gate (or a test) implements it.
class MonstorWorld {
public:
    struct CameraRect {
        engine::Vec2 centre;
        float halfWidth = 0;
        float halfHeight = 0;
    };

    virtual ~MonstorWorld() = default;

    virtual EventMgr& getEventMgr() = 0;
    virtual const ConfigMgr& getConfigMgr() const = 0;
    virtual engine::Random& getRandom() = 0;
    // Null: monsters have no bodies and every ray is clear.
    virtual engine::PhysicsWorld* getPhysicsWorld() = 0;
    virtual const IPathNetwork* getPathNetwork() const = 0;
    // The point of the path network that stands for a map position.
    virtual std::optional<PathMapPoint> getMapPoint(engine::Vec2 position) const = 0;
    virtual std::optional<CameraRect> getCameraRect() const = 0;
    // Plays an effect once at a map point and calls onEnd when it has ended.
    virtual void playEffectOnce(std::optional<std::int64_t> effectId, engine::Vec2 position,
                                std::function<void()> onEnd) = 0;

    virtual bool hasCurGate() const = 0;
    virtual IActor* getHero() = 0;
    virtual std::optional<engine::Size> getMapSize() const = 0;
    // Stage type of the enter-stage reply: not 0 is a guide stage.
    virtual int getStageType() const = 0;
    virtual std::int64_t getTotalMonstorNum() const = 0;
    // Puts the monster on the map (at a born point, at a point, or at the gate's default
    // point when both are absent), sets its target to the hero and makes it born.
    virtual void addMonstor(Monstor& monstor, std::optional<int> bornIndex, std::optional<engine::Vec2> point) = 0;
};
