#pragma once

#include "app/GameManager/StarRuleMgr/IStarRule.h"

#include <cstdint>
#include <optional>
#include <vector>

// Reached at the end of the last gate when the hero's life share is above the percent.
class LeftBlood final : public IStarRule {
    KIND_CLASS(LeftBlood)
public:
    explicit LeftBlood(EventMgr& events);
    ~LeftBlood() override;

    void setParams(const std::vector<double>& params) override;
    void exit() override;


private:
    double _target = 0.0;
    double _life = 1.0;
    double _maxLife = 1.0;
};
