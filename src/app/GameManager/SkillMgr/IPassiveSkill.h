#pragma once

#include "app/EventMgr/EventArgs.h"

#include <cstdint>
#include "engine/core/Geometry.h"

#include <memory>
#include <optional>
#include <string>

class IPassiveSkillOwner;

// What actors call on their passive skills (buffs). The buff classes derive from it; every
// operation has a harmless default. Owners keep a weak handle (getSkillHandle).
class IPassiveSkill {
public:
    IPassiveSkill() : _self(std::make_shared<IPassiveSkill*>(this)) {}
    virtual ~IPassiveSkill() = default;
    IPassiveSkill(const IPassiveSkill&) = delete;
    IPassiveSkill& operator=(const IPassiveSkill&) = delete;

    virtual int getID() const { return 0; }
    virtual std::int64_t getSkillObjID() const { return 0; }
    // Timed buffs have a base duration in seconds above 0; instant and lasting ones do not.
    virtual bool isTimed() const { return false; }
    virtual double getDuration() const { return 0; }
    virtual void addTime(double seconds) {}
    // The re-pick; true when it was taken (refreshed or stacked).
    virtual bool updateLv() { return false; }
    virtual void setData(const EventArgs& data) {}
    virtual void setOwner(IPassiveSkillOwner* owner) {}
    // The owner died: the buff ends.
    virtual void endPerform() {}
    virtual int getPickTimes() const { return 1; }
    virtual std::string getIcon() const { return {}; }
    // The hero's icon fly-in: whether it flies and from where (map coordinates).
    virtual void setNeedAni(bool needAni, std::optional<engine::Vec2> startPos) {}

    std::weak_ptr<IPassiveSkill*> getSkillHandle() const { return _self; }

private:
    std::shared_ptr<IPassiveSkill*> _self;
};
