#pragma once

#include "app/GameManager/Skill/ActiveSkill.h"

#include <cstdint>
#include <optional>
#include <string>

class IActor;

// The active-skill classes by the `type` of their row; arguments are read by position.

// 0: the weapon switch.
class ChangeWeaponSkill : public ActiveSkill {
public:
    using ActiveSkill::ActiveSkill;
    bool isExchangeGun() const override { return true; }

protected:
    bool onPerform(engine::Vec2 direction, double angle) override;
    void onUpdatePerform(double dt) override { disable(); }
};

// A dash along the aim: speed px/s, a length, stopped by what segmentCast finds (10, 1, 15).
class RushSkill : public ActiveSkill {
public:
    RushSkill(BattleContext& ctx, ActiveSkillData data, std::optional<std::string> ani);
    bool canSelectDir() const override { return true; }
    float getFreeLength() const { return _freeLength; }
    float getMoved() const { return _moved; }

protected:
    // The roll reads its length and speed the other way round and has its own node.
    RushSkill(BattleContext& ctx, ActiveSkillData data, std::optional<std::string> ani, bool roll);
    bool onPerform(engine::Vec2 direction, double angle) override;
    void onUpdatePerform(double dt) override;
    void onDisable() override;
    // The free length of a cast along the direction.
    virtual float castFree(engine::Vec2 direction);
    // A rush has ended (RushSkill: the skill ends).
    virtual void onRushEnd() { disable(); }

    engine::Vec2 _dir{0, 0};
    float _speed = 0;
    float _length = 0;
    float _freeLength = 0;
    float _moved = 0;
    bool _rushing = false;
};

// 1: a roll from the foot position, stopped also by doors.
class TurnOverSkill : public RushSkill {
public:
    TurnOverSkill(BattleContext& ctx, ActiveSkillData data, std::optional<std::string> ani);
    bool canPreperform() const override { return true; }

protected:
    float castFree(engine::Vec2 direction) override;
};

// 15: several rushes, each aimed again at the target after a pause.
class SerieseRushSkill : public RushSkill {
public:
    SerieseRushSkill(BattleContext& ctx, ActiveSkillData data, std::optional<std::string> ani);

protected:
    bool onPerform(engine::Vec2 direction, double angle) override;
    void onUpdatePerform(double dt) override;
    void onRushEnd() override;

private:
    int _count = 0;
    double _pause = 0;
    bool _waiting = false;
};

// 17: a dash that follows the target; it stops near it.
class AimRushSkill : public RushSkill {
public:
    using RushSkill::RushSkill;
    bool canSelectDir() const override { return false; }

protected:
    float castFree(engine::Vec2 direction) override { return _length; }
    void onUpdatePerform(double dt) override;
};

// 4: after a delay the owner jumps the free length along the aim.
class BlinkSkill : public ActiveSkill {
public:
    BlinkSkill(BattleContext& ctx, ActiveSkillData data, std::optional<std::string> ani);
    bool canPreperform() const override { return true; }
    bool canSelectDir() const override { return true; }

protected:
    bool onPerform(engine::Vec2 direction, double angle) override;
    void onUpdatePerform(double dt) override;

private:
    engine::Vec2 _dir{0, 0};
    float _freeLength = 0;
    double _elapsed = 0;
    bool _jumped = true;
};

// 3: one passive skill on the owner; the owner acts again when the cooldown is over.
class AddBuffSkill : public ActiveSkill {
public:
    AddBuffSkill(BattleContext& ctx, ActiveSkillData data, std::optional<std::string> ani);

protected:
    bool onPerform(engine::Vec2 direction, double angle) override;
    void onUpdatePerform(double dt) override { disable(); }
    void onEnable() override;

private:
    bool _banned = false;
};

// 20: one bullet along the last preview's bearing (or the direction's).
class AddBulletTypeSkill : public ActiveSkill {
public:
    AddBulletTypeSkill(BattleContext& ctx, ActiveSkillData data, std::optional<std::string> ani);
    bool canPreperform() const override { return true; }
    bool canSelectDir() const override { return true; }

protected:
    void onBeginPrePerform(engine::Vec2 direction, double angle) override { _lastAngle = angle; }
    void onUpdatePreperform(engine::Vec2 direction, double angle) override { _lastAngle = angle; }
    bool onPerform(engine::Vec2 direction, double angle) override;
    void onUpdatePerform(double dt) override { disable(); }

private:
    std::optional<double> _lastAngle;
};

// One hit on the enemies of an area (11, 22, 23 and the blast of 18 share it).
class AreaAttackSkill : public ActiveSkill {
public:
    using ActiveSkill::ActiveSkill;

protected:
    IActor* ownerActor() const;
    // The world point of the cast bone's slot.
    std::optional<engine::Vec2> castPoint() const;
    // Hits each target, gives it the passive (when above 0) and the hit effect; the hero's
    // hits are counted for the star rules.
    void hitTargets(const std::vector<IActor*>& targets, std::int64_t passiveID, double passiveTime);
    void beginCast(bool loop);
};

// 22: the monsters within the radius around the cast bone, up to the cap, each given a buff.
class GroupEffectAttackSkill : public AreaAttackSkill {
public:
    GroupEffectAttackSkill(BattleContext& ctx, ActiveSkillData data, std::optional<std::string> ani);

protected:
    bool onPerform(engine::Vec2 direction, double angle) override;
};

// 11: the enemies in the owner's attack range, up to the cap (a monster skill).
class AimDamageSkill : public AreaAttackSkill {
public:
    AimDamageSkill(BattleContext& ctx, ActiveSkillData data, std::optional<std::string> ani);

protected:
    bool onPerform(engine::Vec2 direction, double angle) override;
};

// 23: the enemies of a sector along the aim, and an effect turned along it.
class SectorAttackSkill : public AreaAttackSkill {
public:
    SectorAttackSkill(BattleContext& ctx, ActiveSkillData data, std::optional<std::string> ani);
    bool canSelectDir() const override { return true; }
    // The aim of the last cast, degrees counter-clockwise from +x.
    std::optional<double> getAimAngle() const { return _aimAngle; }
    float getEffectRotation() const { return _effectRotation; }

protected:
    void onBeginPrePerform(engine::Vec2 direction, double angle) override { _previewBearing = angle; }
    void onUpdatePreperform(engine::Vec2 direction, double angle) override { _previewBearing = angle; }
    bool onPerform(engine::Vec2 direction, double angle) override;
    void onDisable() override;
    void playAnimationEndEvent(const std::string& aniName) override;

private:
    std::optional<double> _previewBearing;
    std::optional<double> _aimAngle;
    float _effectRotation = 0;
};

// 12: the enemies in the attack range every tick for a duration.
class CircleAttackSkill : public AreaAttackSkill {
public:
    CircleAttackSkill(BattleContext& ctx, ActiveSkillData data, std::optional<std::string> ani);

protected:
    bool onPerform(engine::Vec2 direction, double angle) override;
    void onUpdatePerform(double dt) override;
    void onDisable() override;

private:
    double _elapsed = 0;
    double _timer = 0;
};

// 13, 14: jumps at the target, hitting (13) or firing a bullet (14) at each landing.
class JumpAttackSkill : public AreaAttackSkill {
public:
    JumpAttackSkill(BattleContext& ctx, ActiveSkillData data, std::optional<std::string> ani);

protected:
    bool onPerform(engine::Vec2 direction, double angle) override;
    void onUpdatePerform(double dt) override;
    void onDisable() override;
    void playAnimationEndEvent(const std::string& aniName) override;
    virtual void onLanded() {}
    virtual bool retestsDeath() const { return true; }
    virtual std::int64_t rangeArg() const { return arg(4); }
    void jump();

    engine::Vec2 _lastDir{0, 1};
    int _jumps = 0;
    double _pause = 0;
    bool _pausing = false;
    bool _hitPending = false;
};

class JumpBulletSkill : public JumpAttackSkill {
public:
    using JumpAttackSkill::JumpAttackSkill;

protected:
    void onLanded() override;
    bool retestsDeath() const override { return false; }
    std::int64_t rangeArg() const override { return arg(5); }
};

// 16: monsters summoned around the owner.
class BornMonstorSkill : public ActiveSkill {
public:
    using ActiveSkill::ActiveSkill;
    bool canSelectDir() const override { return true; }
    bool isEffectOnMap() const override { return true; }

protected:
    bool onPerform(engine::Vec2 direction, double angle) override;
    void onDisable() override;
};

// 18: after a delay the owner explodes and dies.
class BoomDeadthSkill : public AreaAttackSkill {
public:
    using AreaAttackSkill::AreaAttackSkill;
    bool canSelectDir() const override { return true; }
    bool isEffectOnMap() const override { return true; }

protected:
    bool onPerform(engine::Vec2 direction, double angle) override;
    void onUpdatePerform(double dt) override;

private:
    double _elapsed = 0;
    bool _armed = false;
};

// 6: one of its argument rows, picked at random when made; every operation goes to the pick.
class RandomSkill : public ActiveSkill {
public:
    RandomSkill(BattleContext& ctx, ActiveSkillData data, std::optional<std::string> ani);

    IActiveSkill* getPick() const;
    std::int64_t getSkillObjID() const override;
    void setOwner(IActiveSkillOwner* owner) override;
    void perform(engine::Vec2 direction, double angle) override;
    bool canPerform() const override;
    bool canPreperform() const override;
    bool canSelectDir() const override;
    bool isExchangeGun() const override;
    bool isEffectOnMap() const override;
    void beginPrePerform(engine::Vec2 direction, double angle) override;
    void updatePreperform(engine::Vec2 direction, double angle) override;
    void endPrePerform() override;
    void enable() override;
    void disable() override;
    void reCalculateCDTime() override;
    void setTp(int slotKind) override;
    void setToolNum(int count) override;
    void setToolID(std::int64_t propID) override;
    std::int64_t getToolID() const override;
    int getToolNum() const override;
    bool isTool() const override;
    bool isGray() const override;
    std::string getIcon() const override;
    std::string getStrAniRes() const override;
    int getState() const override;
    double getTriggerDis() const override;
    void playAnimationEndEvent(const std::string& aniName) override;
    void recycle() override;
    // The pick is driven by the skill manager itself: no second update here.
    void onUpdate(double) override {}

private:
    std::weak_ptr<IActiveSkill*> _pick;
};
