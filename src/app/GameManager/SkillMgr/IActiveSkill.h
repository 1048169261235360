#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>
#include <memory>
#include <string>

class IActiveSkillOwner;

// What actors call on their active skills. The skill classes derive from it; every
// operation has a harmless default so an owner can hold any skill. Owners keep a weak
// handle (getSkillHandle), never a plain pointer across frames.
class IActiveSkill {
public:
    enum STATE : int {
        READY1 = 0,
        READY2 = 1,
        DOING = 2,
        WAIT = 3,
    };

    IActiveSkill() : _self(std::make_shared<IActiveSkill*>(this)) {}
    virtual ~IActiveSkill() = default;
    IActiveSkill(const IActiveSkill&) = delete;
    IActiveSkill& operator=(const IActiveSkill&) = delete;

    virtual int getID() const { return 0; }
    virtual std::int64_t getSkillObjID() const { return 0; }
    virtual void setOwner(IActiveSkillOwner* owner) {}
    virtual void enable() {}
    virtual void disable() {}
    // Distance (px) within which the skill may be cast at a target.
    virtual double getTriggerDis() const { return 0; }
    virtual bool canPerform() const { return false; }
    // direction: unit vector toward the target; angle: bearing in degrees, clockwise from up.
    virtual void perform(engine::Vec2 direction, double angle) {}
    virtual bool canPreperform() const { return false; }
    virtual double getPrePerformDelay() const { return 0; }
    virtual void beginPrePerform(engine::Vec2 direction, double angle) {}
    virtual void updatePreperform(engine::Vec2 direction, double angle) {}
    virtual void endPrePerform() {}
    // The owner's animation of that name has ended.
    virtual void playAnimationEndEvent(const std::string& aniName) {}

    // What the hero's buttons and the pause pop-up read.
    virtual std::string getIcon() const { return {}; }
    virtual std::string getStrAniRes() const { return {}; }
    virtual bool canSelectDir() const { return false; }
    virtual bool isExchangeGun() const { return false; }
    virtual bool isEffectOnMap() const { return false; }
    virtual int getState() const { return READY1; }
    // Tools: slot kind 3, a count that each cast lowers and the war-prop id of the use request.
    virtual void setTp(int slotKind) {}
    virtual void setToolNum(int count) {}
    virtual void setToolID(std::int64_t propID) {}
    virtual std::int64_t getToolID() const { return 0; }
    virtual int getToolNum() const { return -1; }
    virtual bool isTool() const { return false; }
    virtual bool isGray() const { return false; }
    // The full cooldown again from now (a picked-up skill taken in place of another).
    virtual void reCalculateCDTime() {}
    // The skill is done with: its preview leaves the owner's view and the skill manager lets it go.
    virtual void recycle() {}

    std::weak_ptr<IActiveSkill*> getSkillHandle() const { return _self; }

private:
    std::shared_ptr<IActiveSkill*> _self;
};
