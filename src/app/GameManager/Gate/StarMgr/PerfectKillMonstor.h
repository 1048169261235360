#pragma once

#include "app/GameManager/StarRuleMgr/IStarRule.h"

#include <cstdint>
#include <optional>
#include <vector>

// Reached when the first monster of the id born in the stage dies while the hero took no
// damage since that birth.
class PerfectKillMonstor final : public IStarRule {
    KIND_CLASS(PerfectKillMonstor)
public:
    explicit PerfectKillMonstor(EventMgr& events);
    ~PerfectKillMonstor() override;

    void setParams(const std::vector<double>& params) override;
    void exit() override;
    int getWatchState() const { return _watchState; }

private:
    std::int64_t _monstorID = -1;
    std::int64_t _watchObjID = -1;
    bool _hurt = false;
    int _watchState = 0; // 0 waiting, 1 watching, 2 over
};
