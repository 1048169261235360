#pragma once

#include "app/GameManager/StarRuleMgr/IStarRule.h"

#include <cstdint>
#include <optional>
#include <vector>

// Reached when one use of the skill hits more than N monsters.
class SkillAttackMonstorOneTime final : public IStarRule {
    KIND_CLASS(SkillAttackMonstorOneTime)
public:
    explicit SkillAttackMonstorOneTime(EventMgr& events);
    ~SkillAttackMonstorOneTime() override;

    void setParams(const std::vector<double>& params) override;
    void exit() override;
    double getCount() const { return _count; }

private:
    std::int64_t _skillID = 0;
    double _need = 0.0;
    double _count = 0.0; // best of one use
};
