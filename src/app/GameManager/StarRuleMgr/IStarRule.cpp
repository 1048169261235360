/*
 * Latches a condition as reached and tells its owning rule, and gives the conditions tolerant
 * readers for event arguments.
 */
#include "app/GameManager/StarRuleMgr/IStarRule.h"

#include "app/EventMgr/EventArgs.h"
#include "app/GameManager/StarRuleMgr/StarRule.h"

KIND_DEFINE(IStarRule, IScript)

void IStarRule::finish()
{
    if (_state != 0) {
        return;
    }
    // Set before the owner is told, so a nested finish() returns at the check above.
    _state = 1;
    if (_owner != nullptr) {
        _owner->finishRule();
    }
}

double IStarRule::num(const EventArgs& args, std::size_t index)
{
    const EventValue& value = args.at(index);
    if (!value.is<double>()) {
        return 0.0;
    }
    return value.get<double>();
}

bool IStarRule::isCleared(const EventArgs& args)
{
    const EventValue& value = args.at(2);
    return value.is<bool>() && value.get<bool>();
}
