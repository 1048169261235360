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

    std::weak_ptr<IActiveSkill*> getSkillHandle() const { return _self; }

private:
    std::shared_ptr<IActiveSkill*> _self;
};
