/*
 * Owns the stage's rules by goal id and tracks each made goal in an open or a finished list. Frame
 * calls go only to open goals. When a condition holds, its rule calls finishRule() here, and only
 * a true answer lets it light the star and run the sender.
 */
#include "app/GameManager/StarRuleMgr/StarRuleMgr.h"

#include "app/GameManager/BattleContext.h"
#include "app/GameManager/GameMgr.h"
#include "app/GameManager/GameNetProxy.h"
#include "engine/base/Log.h"

#include <algorithm>

KIND_DEFINE(StarRuleMgr, IGameMgr)

StarRuleMgr::StarRuleMgr(BattleContext& ctx)
    : StarRuleMgr(ctx.getEventMgr(), ctx.getConfigMgr(), [&ctx](std::int64_t slot) {
          // Recorded before the send, so the star counts in the progress even when there is no net
          // proxy. The lambda keeps a reference to ctx, which must outlive this manager and its
          // rules.
          ctx.getProgress().finishStar(static_cast<int>(slot));
          if (GameNetProxy* proxy = ctx.getGameMgr().getNetProxy()) {
              proxy->sendStarRule(slot);
          }
      })
{
}

StarRuleMgr::StarRuleMgr(EventMgr& events, const ConfigMgr& config, StarRule::StarSender sender)
    : _factory(events, config, std::move(sender))
{
}

StarRuleMgr::~StarRuleMgr() = default;

void StarRuleMgr::addRule(std::int64_t id, int index)
{
    // Recorded before the rule is made, so a goal that cannot be made is still listed.
    _rules.emplace_back(id, index);
    std::unique_ptr<StarRule> rule = _factory.createRuleByID(id, index);
    if (!rule) {
        engine::logError("StarRuleMgr:addRule rule id is %lld", static_cast<long long>(id));
        return;
    }
    rule->setMgr(this);
    auto found = _ruleDict.find(id);
    if (found != _ruleDict.end()) {
        // Two slots with one goal: the earlier rule must not go on listening unseen.
        found->second->exit();
        // The lists are left alone: an open id is not entered twice, and a finished one stays
        // finished.
        found->second = std::move(rule);
        return;
    }
    _ruleDict.emplace(id, std::move(rule));
    _notFinishList.push_back(id);
}

bool StarRuleMgr::finishRule(std::int64_t id)
{
    if (std::find(_finishList.begin(), _finishList.end(), id) != _finishList.end()) {
        engine::logError("StarRuleMgr:finishRule  rule[%lld] has already finished", static_cast<long long>(id));
        return false;
    }
    auto open = std::find(_notFinishList.begin(), _notFinishList.end(), id);
    if (open == _notFinishList.end()) {
        engine::logError("StarRuleMgr:finishRule  has not rule[%lld] ", static_cast<long long>(id));
        return false;
    }
    // With 7 and 8 open, finishing 7 leaves 8 open and 7 finished; a second call for 7 stops at
    // the first check.
    _notFinishList.erase(open);
    _finishList.push_back(id);
    return true;
}

void StarRuleMgr::onPreUpdate(double dt)
{
    // Walks a copy, because a rule that finishes during its update erases its id from
    // _notFinishList and would upset the loop.
    const std::vector<std::int64_t> open = _notFinishList;
    for (std::int64_t id : open) {
        if (StarRule* rule = getRuleInfoByID(id)) {
            rule->onPreUpdate(dt);
        }
    }
}

void StarRuleMgr::onUpdate(double dt)
{
    const std::vector<std::int64_t> open = _notFinishList;
    for (std::int64_t id : open) {
        if (StarRule* rule = getRuleInfoByID(id)) {
            rule->onUpdate(dt);
        }
    }
}

void StarRuleMgr::onLateUpdate(double dt)
{
    const std::vector<std::int64_t> open = _notFinishList;
    for (std::int64_t id : open) {
        if (StarRule* rule = getRuleInfoByID(id)) {
            rule->onLateUpdate(dt);
        }
    }
}

void StarRuleMgr::start()
{
    IGameMgr::start();
    // Marks only the rules held now; one added later stays unmarked until the next start().
    for (auto& [id, rule] : _ruleDict) {
        rule->Start();
    }
}

void StarRuleMgr::exit()
{
    IGameMgr::exit();
    for (auto& [id, rule] : _ruleDict) {
        rule->exit();
    }
    // Destroying a rule calls its condition's exit() again, so that exit() must bear being run
    // twice.
    _ruleDict.clear();
    _rules.clear();
    _notFinishList.clear();
    _finishList.clear();
}

StarRule* StarRuleMgr::getRuleInfoByID(std::int64_t id) const
{
    auto found = _ruleDict.find(id);
    return found == _ruleDict.end() ? nullptr : found->second.get();
}

std::array<bool, 3> StarRuleMgr::getFinishedSlots() const
{
    std::array<bool, 3> slots{false, false, false};
    for (std::int64_t id : _finishList) {
        // Slots count from 1 and the array from 0, so a finished goal in slot 3 sets element 2.
        // Any other index is skipped.
        if (const StarRule* rule = getRuleInfoByID(id); rule != nullptr && rule->getIndex() >= 1 && rule->getIndex() <= 3) {
            slots[static_cast<std::size_t>(rule->getIndex() - 1)] = true;
        }
    }
    return slots;
}
