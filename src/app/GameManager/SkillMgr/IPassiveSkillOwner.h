#pragma once

#include "app/EventMgr/EventArgs.h"

#include <cstdint>
#include <optional>
#include <string_view>

class IVisitor;

// What an actor offers to its passive skills (buffs). Observers are kept by the observer's
// object id; the owner holds them weakly. Operations only the hero answers default to
// doing nothing.
class IPassiveSkillOwner {
public:
    enum OBSERVER_TYPE : int {
        DEAD = 1,
        DAMAGE = 2,
        BULLET_FIRE = 3,
    };

    IPassiveSkillOwner() = default;
    virtual ~IPassiveSkillOwner() = default;
    IPassiveSkillOwner(const IPassiveSkillOwner&) = delete;
    IPassiveSkillOwner& operator=(const IPassiveSkillOwner&) = delete;

    virtual std::optional<double> addProp(std::string_view key, double x) = 0;
    virtual double subProp(std::string_view key, double x) = 0;
    virtual std::optional<double> getProp(std::string_view key) const = 0;
    virtual std::optional<double> getBaseProp(std::string_view key) const = 0;
    virtual bool isMonstor() const = 0;
    virtual void recycleBuff(std::int64_t skillObjId) = 0;
    virtual void addBuffEffect(int effectId, bool keep) = 0;
    virtual void removeBuffEffect(int effectId) = 0;
    virtual void banAction() = 0;
    virtual void resumeAction() = 0;
    virtual void setInvisible(bool invisible) = 0;
    virtual void setInvincible(bool invincible) = 0;
    virtual bool isIdle() const = 0;
    virtual bool isMove() const = 0;

    virtual void addDeadObserver(std::int64_t objId, IVisitor* observer) = 0;
    virtual void removeDeadObserver(std::int64_t objId) = 0;
    virtual void addDamgeObserver(std::int64_t objId, IVisitor* observer) = 0;
    virtual void removeDamgeObserver(std::int64_t objId) = 0;

    // Hero-only operations.
    virtual void addBulletByPercent(const EventArgs& args) {}
    virtual void addBulletBuff(const EventArgs& args) {}
    virtual void removeBulletBuff(const EventArgs& args) {}
    virtual void setBulletObserver(std::int64_t objId, IVisitor* observer) {}
    // Observers told before each shot that add buffs to the shot's bullets; told before the
    // plain shot observers. unsetBulletObserver removes either kind.
    virtual void setBulletBuffObserver(std::int64_t objId, IVisitor* observer) {}
    virtual void unsetBulletObserver(std::int64_t objId) {}
    virtual void addHurtObserver(std::int64_t objId, IVisitor* observer) {}
    virtual void removeHurtObserver(std::int64_t objId) {}
    virtual void addCritHurtObserver(std::int64_t objId, IVisitor* observer) {}
    virtual void removeCritHurtObserver(std::int64_t objId) {}
    virtual void addKillObserver(std::int64_t objId, IVisitor* observer) {}
    virtual void removeKillObserver(std::int64_t objId) {}
};
