#pragma once

#include "app/GameManager/StarRuleMgr/IStarRule.h"

#include <cstdint>
#include <optional>
#include <vector>

// Reached when every listed gate position has had all its waves finished.
class KillAllMonstor final : public IStarRule {
    KIND_CLASS(KillAllMonstor)
public:
    explicit KillAllMonstor(EventMgr& events);
    ~KillAllMonstor() override;

    void setParams(const std::vector<double>& params) override;
    void exit() override;
    const std::vector<std::int64_t>& getGateList() const { return _gateList; }

private:
    std::vector<std::int64_t> _gateList; // own copy: the table row stays as it is
    std::int64_t _curGate = 0;
    std::int64_t _leftWaves = 0;
};
