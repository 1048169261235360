/*
 * Forwards each question or request from monsters and bullets to the gate that is current at that
 * moment. Every method fetches the gate anew and holds no pointer between calls, because the gate
 * can be replaced at any time. With no gate, queries return a neutral value, and requests are
 * dropped unless the caller depends on their outcome.
 */
#include "app/GameManager/Gate/GateWorld.h"

#include "app/AudioMgr/AudioMgr.h"
#include "app/GameManager/BattleContext.h"
#include "app/GameManager/GameMgr.h"
#include "app/GameManager/Gate/Gate.h"
#include "app/GameManager/Monstor/Monstor.h"

// These three come straight from the battle context, so they also work between gates.
EventMgr& GateWorld::getEventMgr() { return _ctx.getEventMgr(); }
const ConfigMgr& GateWorld::getConfigMgr() const { return _ctx.getConfigMgr(); }
engine::Random& GateWorld::getRandom() { return _ctx.getRandom(); }

engine::PhysicsWorld* GateWorld::getPhysicsWorld()
{
    Gate* g = gate();
    return g != nullptr ? g->getPhysicsWorld() : nullptr;
}

int GateWorld::getStageType() const
{
    Gate* g = gate();
    return g != nullptr ? g->getStageType() : 0;
}

const IPathNetwork* GateWorld::getPathNetwork() const
{
    Gate* g = gate();
    return g != nullptr ? g->getPathNetwork() : nullptr;
}

std::optional<PathMapPoint> GateWorld::getMapPoint(engine::Vec2 position) const
{
    Gate* g = gate();
    // Without a gate the position comes back unchanged with -1 as its second value, so the result
    // is still filled. A current gate may itself return an empty optional.
    return g != nullptr ? g->getMapPoint(position) : std::optional<PathMapPoint>(PathMapPoint{position, -1});
}

std::optional<MonstorWorld::CameraRect> GateWorld::getCameraRect() const
{
    Gate* g = gate();
    return g != nullptr ? g->getCameraRect() : std::nullopt;
}

void GateWorld::playEffectOnce(std::optional<std::int64_t> effectId, engine::Vec2 position,
                               std::function<void()> onEnd)
{
    if (Gate* g = gate()) {
        g->playEffectOnce(effectId, position, std::move(onEnd));
    } else if (onEnd) {
        // Run at once, so that a caller waiting for the effect to end still goes on. The test
        // before it matters because calling an empty std::function throws.
        onEnd();
    }
}

IActor* GateWorld::getHero()
{
    Gate* g = gate();
    return g != nullptr ? g->getHero() : nullptr;
}

std::optional<engine::Size> GateWorld::getMapSize() const
{
    Gate* g = gate();
    return g != nullptr ? g->getMapSize() : std::nullopt;
}

std::int64_t GateWorld::getTotalMonstorNum() const
{
    Gate* g = gate();
    return g != nullptr ? g->getTotalMonstorNum() : 0;
}

void GateWorld::addMonstor(Monstor& monstor, std::optional<int> bornIndex, std::optional<engine::Vec2> point)
{
    if (Gate* g = gate()) {
        g->addMonstor(monstor, bornIndex, point);
    } else {
        // The monster is still born, only without being placed on a map, so bornIndex and point
        // are ignored here.
        monstor.born();
    }
}

void GateWorld::addBullet(IScript& bullet, engine::Vec2 position)
{
    // With no gate there is no map to hold the bullet, and the call does nothing.
    if (Gate* g = gate()) {
        g->addBullet(bullet, position);
    }
}

std::vector<IActor*> GateWorld::getMonstorListByArea(const IActor::Area& area)
{
    Gate* g = gate();
    return g != nullptr ? g->getMonstorListByArea(area) : std::vector<IActor*>{};
}

IActor* GateWorld::getCurRole() { return getHero(); }

std::optional<float> GateWorld::getRoleDisWithPoint(engine::Vec2 point)
{
    Gate* g = gate();
    // An empty result means the distance is unknown, which callers must not read as 0.
    return g != nullptr ? g->getRoleDisWithPoint(point) : std::nullopt;
}

void GateWorld::playEffectOn(IScript& target, std::int64_t effectId, std::optional<engine::Vec2> point, float angle)
{
    if (Gate* g = gate()) {
        g->playEffectOn(target, effectId, point, angle);
    }
}

void GateWorld::playEffectInMap(std::int64_t effectId, engine::Vec2 point, float angle)
{
    if (Gate* g = gate()) {
        g->playEffectInMap(effectId, point, angle);
    }
}

void GateWorld::playSound(const std::string& name)
{
    if (Gate* g = gate()) {
        g->playSound(name);
    } else if (AudioMgr* audio = _ctx.getGameMgr().getServices().audioMgr) {
        // Sounds need no map, so they go directly to the audio manager when one is present.
        audio->playSound(name);
    }
}
