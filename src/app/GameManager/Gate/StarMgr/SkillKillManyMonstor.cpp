/*
 * Adds up the kills reported for one skill over all its uses and finishes the rule when the sum
 * reaches the need.
 */
#include "app/GameManager/Gate/StarMgr/SkillKillManyMonstor.h"

#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"

#include <algorithm>

KIND_DEFINE(SkillKillManyMonstor, IStarRule)

SkillKillManyMonstor::SkillKillManyMonstor(EventMgr& events) : IStarRule(events)
{
    _events.registerEventByID(
        MyEvent::GAME_STAR_EVENT::RULE_SKILL_KILL_MONSTOR,
        [this](const EventTarget&, const EventArgs& args) {
            if (static_cast<std::int64_t>(num(args, 0)) != _skillID) {
                return;
            }
            // The sum carries over between uses: with a need of 10, reports of 4 and 5 give 9, and
            // one more kill finishes the rule.
            _count += num(args, 1);
            if (_count >= _need) {
                finish();
            }
        },
        this);
}

SkillKillManyMonstor::~SkillKillManyMonstor() { SkillKillManyMonstor::exit(); }

void SkillKillManyMonstor::setParams(const std::vector<double>& params)
{
    _skillID = params.empty() ? 0 : static_cast<std::int64_t>(params[0]);
    // A missing second parameter gives a need of 0, which the first report of the skill already
    // meets.
    _need = params.size() < 2 ? 0.0 : params[1];
}

void SkillKillManyMonstor::exit()
{
    _events.unregisterEventByID(MyEvent::GAME_STAR_EVENT::RULE_SKILL_KILL_MONSTOR, this);
}
