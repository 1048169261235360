#pragma once

#include "app/EventMgr/EventArgs.h"
#include "app/GameManager/Bullet/BulletData.h"
#include "app/GameManager/Component/IComponentOwner.h"
#include "app/GameManager/IActor.h"
#include "app/GameManager/IScript.h"
#include "app/GameManager/Pool/IPoolNode.h"
#include "engine/core/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class BulletNode;
class BulletWorld;
class IBoomComponent;
class IBulletShooter;
class IFlyComponent;

// One pooled projectile: its row clone, a view carrying one box, an owner, a start, a direction,
// a speed and a range, the damage list and buffs. It flies along its direction (as its flight
// component steers it) and hands contacts and the end of its range to its hit component. A
// burst bullet only asks its manager to take it back, so nothing is created or destroyed
// inside a contact callback.
class Bullet final : public IScript, public IPoolNode, public IComponentOwner {
    KIND_CLASS(Bullet)
public:
    enum State : int {
        none = -1,
        ready = 0,
        play = 1,
    };
    struct ComponentType {
        static constexpr int boom = 1;
        static constexpr int trail = 2;
    };
    struct SoundRes {
        std::optional<std::string> fire;
        std::optional<std::string> clickMonstor;
        std::optional<std::string> clickWall;
    };

    Bullet(BulletWorld& world, BulletData data);
    ~Bullet() override;

    // Angle of a unit direction, in degrees: 180 - asin(y) when x > 0, else asin(y).
    static float angleOf(engine::Vec2 dir);
    // The unit direction an angle points along: (-cos a, sin a).
    static engine::Vec2 dirOf(float degrees);

    // Set-up by the shot patterns. kind absent: nothing is added.
    void addComponent(std::unique_ptr<IComponent> component, std::optional<int> kind);
    void setOwner(IActor* owner);
    void setBeginPos(std::optional<engine::Vec2> point);
    void setOffset(std::optional<float> dx, std::optional<float> dy);
    float setDir(engine::Vec2 dir);
    void setDirWithoutAngle(engine::Vec2 dir) { _dir = dir; }
    void setAngle(float degrees);
    void setSpeed(float speed) { _speed = speed; }
    void setMaxDis(float distance) { _maxDis = distance; }
    void setDelayTime(std::optional<double> seconds) { _delay = seconds.value_or(0); }
    void setSkillID(std::int64_t id) { _skillID = id; }
    void setFireSlot(std::optional<std::int64_t> slot) { _fireSlot = slot; }
    void addIgnoreObjID(std::int64_t id) { _ignore.push_back(id); }
    void addBuffID(std::int64_t buffId) { _buffs.push_back(buffId); }
    void setDmgParamList(const IDamage::DmgParam& list) { _dmgList = list; }

    // Run, by the manager.
    void fire();
    void ignoreThrough() { _throughLimit = _baseThroughLimit; }
    void onPreUpdate(double dt) override;
    void onUpdate(double dt) override;
    void onLateUpdate(double dt) override;

    // Read by the components.
    // The damage values; nothing once the bullet has burst.
    std::optional<IDamage::DmgParam> getDmgParamList() const;
    const std::vector<std::int64_t>& getBuffID() const { return _buffs; }
    std::int64_t getSkillID() const { return _skillID; }
    bool isMonstorBullet() const { return _ownerKind == 1; }
    int getLimits() const { return _throughLimit; }
    const SoundRes& getSoundRes() const { return _sound; }
    engine::Vec2 getDir() const { return _dir; }
    const engine::Vec2& getBeginPos() const { return _beginPos; }
    bool isSingleDmg() const { return _singleDmg; }
    void boom();
    void onBoom();
    IActor* getOwner() const;
    // The owner as a shooter (its kill and hurt counts), while the owner lives.
    IBulletShooter* getShooter() const { return getOwner() != nullptr ? _shooter : nullptr; }

    State getState() const { return _state; }
    bool isBoomed() const { return _boomed; }
    float getAngle() const { return _angle; }
    float getSpeed() const { return _speed; }
    float getMaxDis() const { return _maxDis; }
    float getRemainDis() const { return _remainDis; }
    double getDelayTime() const { return _delay; }
    std::optional<std::int64_t> getFireSlot() const { return _fireSlot; }
    const std::vector<std::int64_t>& getIgnoreList() const { return _ignore; }
    const BulletData& getData() const { return _data; }
    BulletNode* getView() const;
    IBoomComponent* getBoomComponent() const;
    IFlyComponent* getFlyComponent() const;

    void onContactBegin(engine::PhysicsShape* self, engine::PhysicsShape* other, const engine::PhysicsContact* contact,
                        int sign) override;
    void onContactPreSolve(engine::PhysicsShape*, engine::PhysicsShape*, const engine::PhysicsContact*, int) override
    {
    }
    void onContactPostSolve(engine::PhysicsShape*, engine::PhysicsShape*, const engine::PhysicsContact*, int) override
    {
    }
    void onContactSeparate(engine::PhysicsShape*, engine::PhysicsShape*, const engine::PhysicsContact*, int) override
    {
    }
    void onComponentTrigger(int, const nlohmann::json&) override {}

    // Pool.
    void reuse() override;
    void unuse() override;
    void onClear() override {}
    void reset() override { _dmgList.reset(); }
    void exit() override {}

private:
    void setState(State state);
    void installComponents();

    BulletWorld& _world;
    BulletData _data;
    std::string _res;
    std::optional<std::int64_t> _effectHit;
    std::optional<std::int64_t> _hitWall;
    float _scale = 1;
    std::string _firePoint;
    int _baseThroughLimit = 1;
    bool _throughWall = false;

    State _state = none;
    bool _boomed = false;
    double _delay = 0;
    float _speed = 0;
    float _maxDis = 0;
    float _remainDis = 0;
    engine::Vec2 _dir{1, 0};
    float _angle = 0;
    engine::Vec2 _beginPos;
    bool _fromFirePoint = false;
    std::weak_ptr<IActor*> _owner;
    IBulletShooter* _shooter = nullptr; // cast once in setOwner; read through getShooter
    int _ownerKind = 0;
    std::optional<int> _baseRes;
    int _throughLimit = 1;
    std::optional<IDamage::DmgParam> _dmgList;
    std::vector<std::int64_t> _buffs;
    std::vector<std::int64_t> _ignore;
    std::int64_t _skillID = 0;
    std::optional<std::int64_t> _fireSlot;
    SoundRes _sound;
    bool _singleDmg = true;
};
