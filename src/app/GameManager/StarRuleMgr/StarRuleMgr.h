#pragma once

#include "app/GameManager/IGameMgr.h"
#include "app/GameManager/StarRuleMgr/StarRule.h"
#include "app/GameManager/StarRuleMgr/StarRuleFactory.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class BattleContext;
class ConfigMgr;
class EventMgr;

// The stage's star goals (up to three, slots 1 to 3): made once per stage, counted across all
// its gates and dropped when the battle ends.
class StarRuleMgr : public IGameMgr {
    KIND_CLASS(StarRuleMgr)
public:
    // A reached slot goes into the battle's progress and to the server.
    explicit StarRuleMgr(BattleContext& ctx);
    StarRuleMgr(EventMgr& events, const ConfigMgr& config, StarRule::StarSender sender);
    ~StarRuleMgr() override;

    // A goal id already held replaces its earlier rule, which stops counting; the id keeps one
    // place in the open list.
    void addRule(std::int64_t id, int index);
    // Moves a reached goal to the finished list. False (logged) when the goal is already
    // finished or is none of this manager's open goals: its star is then not lit again.
    bool finishRule(std::int64_t id);

    void onPreUpdate(double dt) override;
    void onUpdate(double dt) override;
    void onLateUpdate(double dt) override;
    void start() override;
    void exit() override;

    const std::map<std::int64_t, std::unique_ptr<StarRule>>& getAllStarRule() const { return _ruleDict; }
    const std::vector<std::int64_t>& getFinishedRule() const { return _finishList; }
    const std::vector<std::int64_t>& getNotFinishedRule() const { return _notFinishList; }
    StarRule* getRuleInfoByID(std::int64_t id) const;
    // (goal id, slot) as the battle manager added them, made or not.
    const std::vector<std::pair<std::int64_t, int>>& getRules() const { return _rules; }
    // Whether the goal in each slot 1..3 is reached (the reconnect report).
    std::array<bool, 3> getFinishedSlots() const;

private:
    std::map<std::int64_t, std::unique_ptr<StarRule>> _ruleDict;
    std::vector<std::int64_t> _notFinishList;
    std::vector<std::int64_t> _finishList;
    StarRuleFactory _factory;
    std::vector<std::pair<std::int64_t, int>> _rules;
};
