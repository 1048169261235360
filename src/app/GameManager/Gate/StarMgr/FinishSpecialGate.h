/*
 * Declares a star rule with no state of its own: its finish check is a constant false and its
 * finish hook is empty.
 */
#pragma once

#include "app/GameManager/StarRuleMgr/IStarRule.h"

#include <cstdint>
#include <optional>
#include <vector>

// Never reached: it listens to nothing.
class FinishSpecialGate final : public IStarRule {
    KIND_CLASS(FinishSpecialGate)
public:
    explicit FinishSpecialGate(EventMgr& events);
    ~FinishSpecialGate() override;

    void setParams(const std::vector<double>& params) override;
    void exit() override;
    void onFinish() {}
    bool onCheckFinish() const { return false; }
};
