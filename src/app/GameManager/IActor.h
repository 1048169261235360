#pragma once

#include "app/EventMgr/EventArgs.h"
#include "app/GameManager/IDamage.h"
#include "app/GameManager/IScript.h"
#include "app/GameManager/SkillMgr/IActiveSkillOwner.h"
#include "app/GameManager/SkillMgr/IPassiveSkillOwner.h"
#include "engine/core/Geometry.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class EventMgr;
class IPassiveSkill;
class IVisitor;

namespace engine {
class Random;
}

// The contract shared by the hero (Role) and the monsters (Monstor): what bullets, skills,
// buffs, drops and the battle call without knowing which kind of actor they hold.
//
//   onDamage (tuple, multipliers)  scale by the multipliers (ten-thousandths), calculateDmg,
//                                  at least 1 point unless evaded, then subBlood
//   subBlood (state, amount)       > 0 damage, < 0 heal: evade mark, damage observers' veto,
//                                  invincibility, then applyBlood of the actor kind
//   addProp / subProp / getProp    the current attributes (curProp); keys not in the table are
//                                  ignored; getBaseProp answers the actor's data
//   add/remove Dead/Damge Observer observers by object id, held weakly
//   setInvincible, setInvisible    every damage vetoed; invisibility per actor kind
//   addBuffEffect / removeBuffEffect  reference-counted looping effects, or one-shot ones
//   addPassiveSkill                refresh an owned buff of the id or create one on the bus
//   isInArea (area, point)         the strict rectangle, circle and sector tests
//
// Subclasses supply applyBlood, onPropChanged, the attribute-key rules and the views.
class IActor : public IScript,
               public IDamage,
               public IActiveSkillOwner,
               public IPassiveSkillOwner {
    KIND_CLASS(IActor)
public:
    using PropTable = std::map<std::string, double, std::less<>>;

    // A hit's outcome: monsters report whether it killed; the hero leaves isDead false.
    struct HitResult {
        STATE state = NORMAL;
        double amount = 0;
        bool isDead = false;
    };

    // The area of a query. Sector directions: for monsters a bearing (clockwise from up),
    // for the hero an angle counter-clockwise from +x; see SectorConvention.
    struct Area {
        int kind = 0; // 1 rectangle, 2 circle, 3 sector; any other: no result
        engine::Vec2 point; // rectangle origin, or circle and sector centre
        float width = 0;
        float height = 0;
        float radius = 0;
        float direction = 0;
        float spread = 0;

        static Area rect(engine::Vec2 origin, float w, float h) { return {1, origin, w, h, 0, 0, 0}; }
        static Area circle(engine::Vec2 centre, float r) { return {2, centre, 0, 0, r, 0, 0}; }
        static Area sector(engine::Vec2 centre, float r, float dir, float spreadDeg)
        {
            return {3, centre, 0, 0, r, dir, spreadDeg};
        }
    };
    enum class SectorConvention { Bearing, CounterClockwise };

    IActor();
    ~IActor() override;

    // The event bus and random source of the battle; both borrowed, either may be null.
    void setBattleServices(EventMgr* eventMgr, engine::Random* random);
    EventMgr* getEventMgr() const { return _eventMgr; }

    // A weak handle for holders across frames (targets, aim lists).
    std::weak_ptr<IActor*> getActorHandle() const { return _self; }

    // params: the attacker's tuple; mults: up to five factors in ten-thousandths (absent 10000).
    std::optional<HitResult> onDamage(const DmgParam& params, std::span<const std::optional<double>> mults = {});
    std::optional<HitResult> subBlood(std::optional<STATE> state, double amount);

    std::optional<double> addProp(std::string_view key, double x) override;
    double subProp(std::string_view key, double x) override;
    std::optional<double> getProp(std::string_view key) const override;
    const PropTable& getCurProp() const { return _curProp; }

    virtual bool isDead() const = 0;

    void addDeadObserver(std::int64_t objId, IVisitor* observer) override;
    void removeDeadObserver(std::int64_t objId) override;
    void addDamgeObserver(std::int64_t objId, IVisitor* observer) override;
    void removeDamgeObserver(std::int64_t objId) override;
    std::size_t getDeadObserverNum() const { return _deadObservers.size(); }
    std::size_t getDamgeObserverNum() const { return _damageObservers.size(); }

    void setInvincible(bool invincible) override { _invincible = invincible; }
    bool isInvincible() const { return _invincible; }
    void setInvisible(bool invisible) override { _invisible = invisible; }
    bool getInvisible() const { return _invisible; }

    void addBuffEffect(int effectId, bool keep) override;
    void removeBuffEffect(int effectId) override;
    int getBuffEffectCount(int effectId) const;

    // Refreshes an owned buff of the id or asks the skill manager for a new one; false when the
    // re-pick was refused or no skill came, so a pick-up can stay on the ground.
    virtual bool addPassiveSkill(int skillId, double extraTime, const EventArgs& data = {});
    void recycleBuff(std::int64_t skillObjId) override;
    std::size_t getPassiveSkillNum() const { return _passiveSkills.size(); }

    virtual std::optional<engine::Vec2> getFootWorldPos() { return getWorldPosition(); }
    virtual std::optional<engine::Vec2> getSlotWolrdPos(const std::string& name) { return getWorldPosition(); }
    virtual float getFootRadius() const { return 0; }
    // A touching actor's contact hit: whether it may hit now (it then starts its own pause)
    // and its crash values.
    virtual std::pair<bool, DmgParam> checkCrashDmg() { return {false, {}}; }

    // Area tests, strict: points on a border are outside (a sector wider than 180 degrees
    // counts its edges as inside).
    static bool isInArea(const Area& area, engine::Vec2 position, SectorConvention convention);

protected:
    // Step 3 of subBlood, per actor kind; amount already past the veto.
    virtual std::optional<HitResult> applyBlood(std::optional<STATE> state, double amount) = 0;
    // After addProp (added true) or subProp changed a key of curProp.
    virtual void onPropChanged(std::string_view key, bool added) = 0;
    // The key subProp lowers without a floor (monster aspd, hero aspd_p).
    virtual bool isUnflooredProp(std::string_view key) const = 0;
    // What addProp answers for a key other than hp_cur (the hero answers x).
    virtual std::optional<double> addPropAnswer(double x) const { return std::nullopt; }
    // Views.
    virtual void showEvade() {}
    virtual void playBuffEffect(int effectId, int times, float rotation) {}
    virtual void stopBuffEffect(int effectId) {}

    // Damage values of IDamage from curProp.
    void refreshDamageValues();
    void notifyDeadObservers();
    void endPassiveSkills();
    void clearObservers();
    void clearBuffEffects() { _buffEffects.clear(); }
    // Absent keys read 0.
    double prop(std::string_view key) const;

    PropTable _curProp;
    EventMgr* _eventMgr = nullptr;
    engine::Random* _random = nullptr;

private:
    using ObserverList = std::map<std::int64_t, std::weak_ptr<IVisitor*>>;
    static std::vector<IVisitor*> liveObservers(ObserverList& list);

    std::shared_ptr<IActor*> _self;
    ObserverList _deadObservers;
    ObserverList _damageObservers;
    std::map<int, int> _buffEffects;
    std::map<std::int64_t, std::weak_ptr<IPassiveSkill*>> _passiveSkills;
    bool _invincible = false;
    bool _invisible = false;
};
