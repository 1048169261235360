/*
 * Ties the hero's four interfaces to one set of shared state, so that the frame updates, the
 * physics callbacks, the skills and the bullets all work on the same object. Contacts reported by
 * physics are kept as records in maps, which lets later frame steps use them outside the callback.
 * Skills, observers and the actors in contact records are held by weak handle: the hero does not
 * keep them alive, and a handle has to be turned into a plain pointer just before use. Weapons are
 * held as plain pointers. The animation names come from a RoleAniData that the hero can read but
 * not change.
 */
#pragma once

#include "app/GameManager/Bullet/IBulletShooter.h"
#include "app/GameManager/Component/IComponentOwner.h"
#include "app/GameManager/Effect/IEffect.h"
#include "app/GameManager/IActor.h"
#include "app/GameManager/Pool/BattleObjects.h"
#include "app/GameManager/Monstor/PathLogic.h"
#include "app/GameManager/Role/RoleData.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/skeleton/Armature.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Effect;
class IActiveSkill;
class RoleNode;
class RoleWorld;
class Weapon;

// The player's hero: one per stage, carried from gate to gate. Moves by the joystick against
// walls and monsters, aims at the nearest visible monster and fires its current gun, holds
// its skill slots, takes damage with a safe time after contact hits, and tells the HUD its
// life, ammunition and skills.
class Role : public IActor, public IEffect, public IComponentOwner, public IBulletShooter {
    KIND_CLASS(Role)
public:
    // One value holds at a time, so isDead(), isIdle() and isMove() exclude each other, and in
    // RELOAD, BAN or BANANIMATION all three answer false. "Not idle" therefore does not mean
    // "running".
    enum class STATE { IDLE, RUN, RELOAD, DEAD, BAN, BANANIMATION };
    enum class DIR { UP, LEFT, RIGHT };
    // Button slots of the skill kinds.
    enum SkillKind : int { FIX_ACTIVE = 1, ACTIVE = 2, TOOL = 3 };

    // The shooting direction is kept apart from _curDir, so the two can differ. An empty shootDir
    // means that there is no direction at all, which is not the same as a zero vector.
    struct CurState {
        STATE state = STATE::IDLE;
        DIR dir = DIR::RIGHT;
        std::optional<engine::Vec2> shootDir;
    };

    // The world is held by reference, so it must outlive the hero. The data comes by value and
    // becomes the hero's own copy, the one getData() shows.
    Role(RoleWorld& world, RoleData data);
    ~Role() override;

    const RoleData& getData() const { return _data; }
    RoleNode* getRoleNode() const;
    // Hands out a reference to the live state, so a later change shows through it. Copy the struct
    // to compare before and after.
    const CurState& getCurState() const { return _curState; }
    std::optional<engine::Vec2> getCurDir() const { return _curDir; }
    double getSpeed() const { return _speed; }

    void changeState(STATE state);
    void onPreUpdate(double dt) override;
    void onUpdate(double dt) override;
    void onLateUpdate(double dt) override;
    void updateCameraPos();
    void checkNearestMapPoint();
    std::optional<PathMapPoint> getMapPoint() const { return _mapPoint; }
    void hide();
    void show();
    // Takes the view out of the gate it stands in and keeps it until the next gate places it:
    // the hero, and its view, live through every gate of a stage.
    void keepView();
    void reset() override;
    void clear();
    void exit() override;

    bool isDead() const override { return _curState.state == STATE::DEAD; }
    bool isIdle() const override { return _curState.state == STATE::IDLE; }
    bool isMove() const override { return _curState.state == STATE::RUN; }
    // True for BAN alone; BANANIMATION answers false here.
    bool isBanAction() const { return _curState.state == STATE::BAN; }
    bool isMonstor() const override { return false; }
    int getDmgFlag() const override { return 1; }

    std::optional<engine::Vec2> getFootWorldPos() override;
    std::optional<engine::Vec2> getBodyTargetWorldPos() override;
    std::optional<engine::Vec2> getSlotWolrdPos(const std::string& name) override;
    float getFootRadius() const override;

    void onContactBegin(engine::PhysicsShape* self, engine::PhysicsShape* other, const engine::PhysicsContact* contact,
                        int sign) override;
    void onContactSeparate(engine::PhysicsShape* self, engine::PhysicsShape* other,
                           const engine::PhysicsContact* contact, int sign) override;
    // The two solver callbacks are empty, so contact handling rests on begin and separate alone.
    void onContactPreSolve(engine::PhysicsShape*, engine::PhysicsShape*, const engine::PhysicsContact*, int) override {}
    void onContactPostSolve(engine::PhysicsShape*, engine::PhysicsShape*, const engine::PhysicsContact*,
                            int) override
    {
    }

    // Skill-owner side.
    void banAction() override;
    void resumeAction() override;
    // Accepted from the skill side, but changes nothing on the hero.
    void banAnimation() override {}
    void resumeAnimation() override;
    void changeWeapon() override;
    void playSkillAnimation(const std::string& name, int times) override;
    void moveByDir(engine::Vec2 dir, float length) override;
    // True in _dmgState means invincible, not "being damaged". It is a flag and not a count: two
    // calls with true followed by one with false leave it false. The safe time after a contact hit
    // is held separately, in _isSafeFlag and _safeDuringTime.
    void setInvincible(bool invincible) override { _dmgState = invincible; }
    bool getInvincible() const { return _dmgState; }

    // Aim and fire.
    void fire(IActor& target);
    Weapon* getCurWeapon() const { return _curWeapon; }
    // The list is seen by reference and its elements are plain pointers, so do not keep either
    // across a change of weapons.
    const std::vector<Weapon*>& getWeaponList() const { return _weaponList; }
    std::optional<int> getBaseBulletRes() const override;
    EventArgs getBulletBuffList() const override;
    void addBulletByPercent(const EventArgs& args) override;
    void updateAtcRang();
    void updateCurSlot(bool switched);
    // Counts records, not living targets. When an actor goes, its weak handle expires but the
    // record stays until it is erased: three records with one expired actor still give 3.
    std::size_t getAimListSize() const { return _autoAttackMap.size(); }

    // Skills.
    // False when the skill manager made no skill of the row.
    bool addActiveSkill(std::optional<int> skillId, int kind, bool recalc = false, std::int64_t toolNum = 0,
                        std::int64_t toolId = 0);
    // False when no skill came or a held one refused the re-pick (a pick-up then stays).
    bool addPassiveSkillWithAni(int skillId, double extraTime, bool withAni, std::optional<engine::Vec2> startPos,
                                const EventArgs& data = {});
    // The short form passes its result and arguments straight through, without animation or start
    // position. For example, addPassiveSkill(7, 2.0) runs addPassiveSkillWithAni(7, 2.0, false,
    // std::nullopt, {}).
    bool addPassiveSkill(int skillId, double extraTime, const EventArgs& data = {}) override
    {
        return addPassiveSkillWithAni(skillId, extraTime, false, std::nullopt, data);
    }
    void exchangeSkill(IScript* drop);
    // The four skill getters resolve their handle again on each call. The plain pointer they
    // return does not keep the skill alive, so ask again instead of storing it.
    IActiveSkill* getGunSkill() const { return liveSkill(_gunSkill); }
    IActiveSkill* getFixActiveSkill() const { return liveSkill(_fixActiveSkill); }
    IActiveSkill* getActiveSkill() const { return liveSkill(_activeSkill); }
    IActiveSkill* getToolSkill() const { return liveSkill(_toolSkill); }
    std::vector<IPassiveSkill*> getPassiveSkillList() const;
    // Forgets the skill without destroying it, since the list holds weak handles. An unknown id
    // erases nothing.
    void recycleBuff(std::int64_t skillObjId) override { _passiveList.erase(skillObjId); }

    // Life, properties, observers.
    std::optional<double> getBaseProp(std::string_view key) const override;
    void addBulletBuff(const EventArgs& args) override;
    void removeBulletBuff(const EventArgs& args) override;
    // Buff id -> count, for the next shot.
    const std::map<std::int64_t, std::int64_t>& getBulletBuffCounts() const { return _bulletBuffList; }
    void setBulletObserver(std::int64_t objId, IVisitor* observer) override;
    void setBulletBuffObserver(std::int64_t objId, IVisitor* observer) override;
    void unsetBulletObserver(std::int64_t objId) override;
    void addHurtObserver(std::int64_t objId, IVisitor* observer) override;
    // Erasing an absent id does nothing, so a repeated removal is harmless. The crit and kill
    // lists behave the same way.
    void removeHurtObserver(std::int64_t objId) override { _hurtObservers.erase(objId); }
    void addCritHurtObserver(std::int64_t objId, IVisitor* observer) override;
    void removeCritHurtObserver(std::int64_t objId) override { _critObservers.erase(objId); }
    void addKillObserver(std::int64_t objId, IVisitor* observer) override;
    void removeKillObserver(std::int64_t objId) override { _killObservers.erase(objId); }
    // Nothing is stored for death observers, so there is nothing for the matching removal to
    // erase.
    void addDeadObserver(std::int64_t, IVisitor*) override {}
    void removeDeadObserver(std::int64_t) override {}
    void onHurtMonstor(double damage) override;
    void onCritHurtMonstor(double damage) override;
    void onKillMonostor(double maxHP) override;
    bool isSafe() const { return _isSafeFlag; }
    double getSafeTimeLeft() const { return _safeDuringTime; }
    void refreshBloodDisplay();

protected:
    std::optional<HitResult> applyBlood(std::optional<IDamage::STATE> state, double amount) override;
    void onPropChanged(std::string_view key, bool added) override;
    bool isUnflooredProp(std::string_view key) const override;
    // The answer holds a value for any x: even 0 comes back as a filled optional, not an empty
    // one.
    std::optional<double> addPropAnswer(double x) const override { return x; }
    void showEvade() override;
    void playBuffEffect(int effectId, int times, float rotation) override;
    void stopBuffEffect(int effectId) override;

public:
    // A skill's effect: on the hero's view at the bone (its effect anchor without one), or,
    // with a position, on the current map at that world point.
    void addEffect(int effectId, int times, const std::string& bone, std::optional<engine::Vec2> position,
                   float rotation) override;

private:
    // The contact is stored by value, so the record stays usable after the callback that supplied
    // the pointer has returned. The actor may be gone while its contact is still on record, so
    // lock the handle before use.
    struct ContactRecord {
        engine::PhysicsContact contact;
        int sign = 1;
        std::weak_ptr<IActor*> actor;
    };
    using ObserverList = std::map<std::int64_t, std::weak_ptr<IVisitor*>>;

    // The handle leads to a cell that holds the skill pointer, so reaching a skill takes two
    // steps: lock the handle, then read the pointer in the cell.
    static IActiveSkill* liveSkill(const std::weak_ptr<IActiveSkill*>& handle);
    // The result is a separate vector, so an observer that adds or removes itself in its callback
    // changes the map but not the vector being walked. The pointers in it keep no observer alive.
    static std::vector<IVisitor*> liveObservers(ObserverList& list);
    void setFacing();
    void enterDead();
    void registerEvents();
    void createWeapons();
    void setWeapon(std::size_t index);
    void fillSkills();
    void moveStep(double dt);
    void contactDamage(double dt);
    void autoAttack();
    // The target comes as a weak handle because it can vanish before the hero has turned; fire()
    // needs a living actor, so the handle must be locked first.
    void afterTurn(std::weak_ptr<IActor*> target);
    void onFrameEvent(const engine::ArmatureEvent& event);
    void pickUp(IScript* drop);
    void playLoop(const std::string& animation);

    RoleWorld& _world;
    // Looping buff effects by effect id.
    std::map<int, ObjRef<Effect>> _loopEffects;
    RoleData _data;
    // A reference, so it is bound at construction and cannot be switched later. It is initialised
    // after _data because it is declared after it; keep that order if it is ever bound through
    // _data.
    const RoleAniData& _aniData;
    CurState _curState;
    std::optional<engine::Vec2> _curDir;
    double _speed = 0;
    std::string back_fix;
    std::string front_fix;
    // These are the hero's own strings, so a later setter call on the animation record does not
    // reach them by itself.
    std::string _backIdle, _frontIdle, _backRun, _frontRun, _dead;
    std::optional<PathMapPoint> _mapPoint;
    // Each map holds at most one record per key, so the same key cannot stand twice in one map,
    // though it can stand in several.
    std::map<std::uint64_t, ContactRecord> _wallContacts;
    std::map<std::uint64_t, ContactRecord> _monstorContacts;
    std::map<std::uint64_t, ContactRecord> _bossContacts;
    std::map<std::uint64_t, ContactRecord> _autoAttackMap;
    bool _isSafeFlag = false;
    double _safeDuringTime = 0;
    bool _canFire = true;
    bool _dmgState = false;
    bool _flagVisible = true;
    // A count per id lets one buff be held more than once: two of id 5 are the single entry 5 ->
    // 2.
    std::map<std::int64_t, std::int64_t> _bulletBuffList;

    std::vector<Weapon*> _weaponList;
    // The current weapon is kept twice, as this index and as _curWeapon. A change has to update
    // both, or they name different weapons.
    std::size_t _curWeaponIndex = 1;
    std::size_t _lastWeaponIndex = 2;
    std::size_t _mainWeaponIndex = 2;
    // Starts as null, and getCurWeapon() passes that null on.
    Weapon* _curWeapon = nullptr;
    // Holds the view between two gates, out of the scene.
    std::unique_ptr<engine::Node> _viewHold;

    // The gun skill has no value in SkillKind, which numbers only the other three slots, from 1. A
    // default handle counts as expired, so a slot never filled and a skill already destroyed look
    // the same.
    std::weak_ptr<IActiveSkill*> _gunSkill;
    std::weak_ptr<IActiveSkill*> _fixActiveSkill;
    std::weak_ptr<IActiveSkill*> _activeSkill;
    std::weak_ptr<IActiveSkill*> _toolSkill;
    std::map<std::int64_t, std::weak_ptr<IPassiveSkill*>> _passiveList;

    // Each list holds one observer per object id. An object can stand in several lists, and each
    // then needs its own removal.
    ObserverList _hurtObservers;
    ObserverList _critObservers;
    ObserverList _killObservers;
    ObserverList _bulletObservers;
    ObserverList _bulletBuffObservers;
};
