#pragma once

#include "app/GameManager/Skill/SkillConfig.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class ActiveSkill;
class BattleContext;
class KindObject;
class PassiveSkill;

// Makes a skill of a row's type from the row id, and recycles skills.
class SkillFactory {
public:
    SkillFactory(BattleContext& ctx, const SkillConfig& conf) : _ctx(ctx), _conf(conf) {}

    // Nothing, with an error logged, when the table lacks the row or its type has no class.
    std::unique_ptr<ActiveSkill> createActiveSkillByID(std::int64_t rowID, std::optional<std::string> ani) const;
    std::unique_ptr<PassiveSkill> createPassiveSkillByID(std::int64_t rowID) const;
    // Anything that is not a skill of that kind is left alone.
    void recycleActiveSkill(KindObject* object) const;
    void recyclePassiveSkill(KindObject* object) const;

private:
    BattleContext& _ctx;
    const SkillConfig& _conf;
};
