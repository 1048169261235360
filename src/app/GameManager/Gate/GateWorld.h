#pragma once

#include "app/GameManager/Bullet/BulletWorld.h"
#include "app/GameManager/Monstor/MonstorWorld.h"

#include <functional>

class BattleContext;
class Gate;

// The battle as monsters and bullets see it, for the whole battle: pooled monsters and bullets
// keep their world across gates, so this answers through whichever gate is current and, with
// none, as a battle without a map (no bodies, no placing, no hero).
class GateWorld final : public MonstorWorld, public BulletWorld {
public:
    GateWorld(BattleContext& ctx, std::function<Gate*()> curGate) : _ctx(ctx), _curGate(std::move(curGate)) {}

    EventMgr& getEventMgr() override;
    const ConfigMgr& getConfigMgr() const override;
    engine::Random& getRandom() override;
    engine::PhysicsWorld* getPhysicsWorld() override;
    bool hasCurGate() const override { return gate() != nullptr; }
    int getStageType() const override;

    const IPathNetwork* getPathNetwork() const override;
    std::optional<PathMapPoint> getMapPoint(engine::Vec2 position) const override;
    std::optional<CameraRect> getCameraRect() const override;
    void playEffectOnce(std::optional<std::int64_t> effectId, engine::Vec2 position,
                        std::function<void()> onEnd) override;
    IActor* getHero() override;
    std::optional<engine::Size> getMapSize() const override;
    std::int64_t getTotalMonstorNum() const override;
    void addMonstor(Monstor& monstor, std::optional<int> bornIndex, std::optional<engine::Vec2> point) override;

    void addBullet(IScript& bullet, engine::Vec2 position) override;
    std::vector<IActor*> getMonstorListByArea(const IActor::Area& area) override;
    IActor* getCurRole() override;
    std::optional<float> getRoleDisWithPoint(engine::Vec2 point) override;
    void playEffectOn(IScript& target, std::int64_t effectId, std::optional<engine::Vec2> point,
                      float angle) override;
    void playEffectInMap(std::int64_t effectId, engine::Vec2 point, float angle) override;
    void playSound(const std::string& name) override;

private:
    Gate* gate() const { return _curGate ? _curGate() : nullptr; }

    BattleContext& _ctx;
    std::function<Gate*()> _curGate;
};
