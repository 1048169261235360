#pragma once

#include "app/GameManager/IGameMgr.h"

#include <cstdint>
#include <utility>
#include <vector>

class BattleContext;

// Stand-in for the star-rule manager until the star rules land: the goals added, in order.
class StarRuleMgr : public IGameMgr {
public:
    explicit StarRuleMgr(BattleContext& ctx) : _ctx(ctx) {}

    void addRule(std::int64_t id, int position) { _rules.emplace_back(id, position); }
    // (goal id, slot) in the order added.
    const std::vector<std::pair<std::int64_t, int>>& getRules() const { return _rules; }
    void exit() override
    {
        IGameMgr::exit();
        _rules.clear();
    }

private:
    [[maybe_unused]] BattleContext& _ctx;
    std::vector<std::pair<std::int64_t, int>> _rules;
};
