#pragma once

#include "engine/core/Geometry.h"

#include <optional>
#include <span>
#include <string>
#include <utility>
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
    // Monster skills: the unit direction and distance to the target, a move spread over a
    // time, and the owner's own death.
    virtual std::optional<std::pair<engine::Vec2, float>> getSkillDir() { return std::nullopt; }
    virtual void moveByDirOnTime(engine::Vec2 dir, float dist, double seconds) {}
    virtual void dead() {}
    // Plays an effect `times` times: on the owner's view at the bone, or, with a position, on
    // the current map at that world point.
    virtual void addEffect(int effectId, int times, const std::string& bone, std::optional<engine::Vec2> position,
                           float rotation)
    {
    }
};
