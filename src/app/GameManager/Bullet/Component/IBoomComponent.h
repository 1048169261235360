#pragma once

#include "app/GameManager/Component/IComponent.h"
#include "app/GameManager/IDamage.h"
#include "engine/core/Geometry.h"

#include <cstdint>
#include <optional>
#include <vector>

class Bullet;
class BulletData;
class BulletWorld;
class IActor;
class IScript;

// What a bullet does when it touches an actor or a wall and at the end of its range: effect and
// sound, damage and buffs on the actor, the class's own action, and the pierce count after which
// the bullet bursts.
class IBoomComponent : public IComponent {
public:
    enum TouchActor : int {
        none = 0,
        monstor = 1,
        role = 2,
        wall = 3,
    };

    explicit IBoomComponent(BulletWorld& world) : IComponent(BULLET_BOOM), _world(world) {}

    // Once, on a new component: reads argument_b of the row.
    virtual void setCompoentData(const BulletData& data) {}
    // At every install (creation and reuse): the row's argument_b and the bullet.
    void setParams(const std::vector<double>& params) { _params = params; }
    void setBullet(Bullet* bullet) { _bullet = bullet; }

    virtual bool isSingleDmg() const { return true; }
    virtual bool isEffectInMap() const { return false; }
    virtual bool isMustGetEffect() const { return false; }

    // kind: TouchActor; target: the actor hit or the wall's model object.
    void perform(int kind, std::optional<std::int64_t> effectId, IScript* target, std::optional<engine::Vec2> position,
                 float angle);

    void unuse() override { through_limit_count = 0; }
    void reuse() override { through_limit_count = 0; }
    int getThroughCount() const { return through_limit_count; }

protected:
    virtual void onPlayEffect(int kind, std::optional<std::int64_t> effectId, IScript* target,
                              std::optional<engine::Vec2> position, float angle);
    virtual void countDamage(int kind, IActor* actor);
    virtual void onPerfrom(int kind, std::optional<std::int64_t> effectId, IScript* target,
                           std::optional<engine::Vec2> position, float angle)
    {
    }
    virtual void countThroughTime();

    // The ordinary hit of an actor with these values: buffs, onDamage, the shooter's reports.
    void hitActor(IActor& actor, const IDamage::DmgParam& values);
    // Reports a monster hit to the shooter (critical first when critFirst).
    void report(IActor& victim, IDamage::STATE state, double amount, bool critFirst);
    // The blast of the blast and area-buff classes: every monster strictly inside the circle
    // (hero bullet) or the hero within the radius (monster bullet) takes the share.
    void blast(float radius, double share, std::optional<std::int64_t> buffId, bool critFirst);

    BulletWorld& _world;
    Bullet* _bullet = nullptr;
    std::vector<double> _params;
    int through_limit_count = 0;
};

class DefaultBoomComponent final : public IBoomComponent {
public:
    using IBoomComponent::IBoomComponent;
};

// Splits into child bullets of another id where it ends (50 px back from a wall).
class SplitBulletComponent final : public IBoomComponent {
public:
    using IBoomComponent::IBoomComponent;
    static constexpr float kWallBack = 50.0F;

    void setCompoentData(const BulletData& data) override;
    bool isMustGetEffect() const override { return true; }
    std::int64_t getChildID() const { return _childID; }

protected:
    void onPerfrom(int kind, std::optional<std::int64_t> effectId, IScript* target,
                   std::optional<engine::Vec2> position, float angle) override;

private:
    std::int64_t _childID = 0;
};

// Blast only: the touched actor takes no direct hit, only its share of the blast.
class BoomBulletComponent final : public IBoomComponent {
public:
    using IBoomComponent::IBoomComponent;

    void setCompoentData(const BulletData& data) override;
    bool isSingleDmg() const override { return false; }
    bool isEffectInMap() const override { return true; }
    bool isMustGetEffect() const override { return true; }
    float getRadius() const { return _radius; }
    double getShare() const { return _share; }

protected:
    void countDamage(int, IActor*) override {}
    void onPerfrom(int kind, std::optional<std::int64_t> effectId, IScript* target,
                   std::optional<engine::Vec2> position, float angle) override;

private:
    float _radius = 0;
    double _share = 0;
    int _cap = 0; // carried, not applied
};

// The ordinary hit, then a buff on the actor.
class SwimBulletComponent final : public IBoomComponent {
public:
    using IBoomComponent::IBoomComponent;

    void setCompoentData(const BulletData& data) override;

protected:
    void onPerfrom(int kind, std::optional<std::int64_t> effectId, IScript* target,
                   std::optional<engine::Vec2> position, float angle) override;

private:
    std::int64_t _buffID = 0;
};

// The ordinary hit, then a blast whose monsters also get a buff.
class GroupEffectComponent final : public IBoomComponent {
public:
    using IBoomComponent::IBoomComponent;

    void setCompoentData(const BulletData& data) override;
    bool isSingleDmg() const override { return false; }
    bool isEffectInMap() const override { return true; }

protected:
    void onPerfrom(int kind, std::optional<std::int64_t> effectId, IScript* target,
                   std::optional<engine::Vec2> position, float angle) override;

private:
    float _radius = 0;
    std::int64_t _buffID = 0;
    int _cap = 0; // carried, not applied
    double _share = 0;
};

// Bounces to a random monster nearby, each hit with a share lower by the loss per bounce.
class CatapultComponent final : public IBoomComponent {
public:
    using IBoomComponent::IBoomComponent;

    void setCompoentData(const BulletData& data) override;
    // A random living monster strictly inside the search circle other than the one hit.
    IActor* getRandomMonstor(engine::Vec2 point, IActor* hit);

protected:
    void countDamage(int kind, IActor* actor) override;
    void onPerfrom(int kind, std::optional<std::int64_t> effectId, IScript* target,
                   std::optional<engine::Vec2> position, float angle) override;
    void countThroughTime() override;

private:
    float _radius = 0;
    int _limit = 0;
    double _firstShare = 0;
    double _loss = 0;
};
