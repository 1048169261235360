#pragma once

#include "engine/core/Geometry.h"

#include <span>
#include <string>
#include <vector>

class IActor;

// What an actor offers to its active skills, in the order the skills rely on.
class IActiveSkillOwner {
public:
    IActiveSkillOwner() = default;
    virtual ~IActiveSkillOwner() = default;
    IActiveSkillOwner(const IActiveSkillOwner&) = delete;
    IActiveSkillOwner& operator=(const IActiveSkillOwner&) = delete;

    virtual void changeWeapon() {}
    // Multipliers of the attack, crash and bullet damage while the skill runs; empty: none.
    virtual void beginSkill(std::span<const double> mults) {}
    // times -1 loops.
    virtual void playSkillAnimation(const std::string& name, int times) {}
    virtual void moveByDir(engine::Vec2 dir, float length) {}
    virtual void ignoreMask(bool ignore) {}
    virtual void endSkill() {}
    virtual void banAction() = 0;
    virtual void banAnimation() = 0;
    virtual void resumeAnimation() = 0;
    virtual void resumeAction() = 0;
    virtual bool isMonstor() const = 0;
    // Enemies inside the owner's attack shape now; valid for the current call only.
    virtual std::vector<IActor*> getEnemyByAttackRangeList() { return {}; }
    virtual int getDmgFlag() const { return 1; }
};
