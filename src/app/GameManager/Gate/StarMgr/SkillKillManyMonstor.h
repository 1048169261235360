#pragma once

#include "app/GameManager/StarRuleMgr/IStarRule.h"

#include <cstdint>
#include <optional>
#include <vector>

// Reached when the skill's kills add up to at least N.
class SkillKillManyMonstor final : public IStarRule {
    KIND_CLASS(SkillKillManyMonstor)
public:
    explicit SkillKillManyMonstor(EventMgr& events);
    ~SkillKillManyMonstor() override;

    void setParams(const std::vector<double>& params) override;
    void exit() override;
    double getCount() const { return _count; }

private:
    std::int64_t _skillID = 0;
    double _need = 0.0;
    double _count = 0.0; // sum of all uses
};
