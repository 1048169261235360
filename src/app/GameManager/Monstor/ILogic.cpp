/*
 * Decides a monster's next act from its AI values, its act list, the distance to its target and
 * whether it sees that target. In the kinds that use the action sequence, nextAct opens a pass
 * with startPass, measures with targetDistance and lets scan look for a usable slot, falling back
 * to chasing or holding. The scan position and the slot delays persist between decisions, so one
 * pass can spread over many calls. onUpdate has to run for blocked slots to become free again.
 */
#include "app/GameManager/Monstor/ILogic.h"

#include "app/GameManager/IActor.h"
#include "app/GameManager/SkillMgr/IActiveSkill.h"
#include "engine/base/Log.h"
#include "engine/platform/Random.h"

ILogic::ILogic() { ILogic::reset(); }

ILogic::~ILogic() = default;

void ILogic::setAIData(std::shared_ptr<const MonstorAIData> data)
{
    _aiData = std::move(data);
    // Null data drops the pointer only; the values copied from the previous data stay in use.
    if (!_aiData) {
        return;
    }
    _id = _aiData->getID();
    _type = _aiData->getAIType();
    _alertRange = _aiData->getAlertRange();
    _keepRange = _aiData->getKeepRange();
    _actionLogic = _aiData->getAIAttackList();
    _actionDelay.clear();
    for (double ms : _aiData->getAIAttackCDList()) {
        // Milliseconds become seconds, so 1500 is stored as 1.5.
        _actionDelay.push_back(ms / 1000);
    }
}

void ILogic::setTarget(IActor* target)
{
    // A weak handle lets the target be destroyed without telling this object; getTarget then gives
    // nullptr.
    _target = target != nullptr ? target->getActorHandle() : std::weak_ptr<IActor*>{};
}

IActor* ILogic::getTarget() const
{
    auto handle = _target.lock();
    return handle ? *handle : nullptr;
}

std::optional<ILogic::Decision> ILogic::nextAct()
{
    engine::logPrint(engine::formatText("%s is not defined nextState", getLogicName()));
    return std::nullopt;
}

void ILogic::onUpdate(double dt)
{
    for (auto it = _doingDelayTime.begin(); it != _doingDelayTime.end();) {
        it->second -= dt;
        if (it->second <= 0) {
            // Erasing gives the next entry, so the loop must not advance again. A delay of 1.5
            // with steps of 0.5 is removed on the third update.
            it = _doingDelayTime.erase(it);
        } else {
            ++it;
        }
    }
}

void ILogic::reset()
{
    // -1 means no pass is running, so the next startPass begins at slot 1.
    _actStackTop = -1;
    _actStackEnd = -1;
    _doingDelayTime.clear();
}

bool ILogic::logNoMonstor() const
{
    if (_monstor != nullptr) {
        return false;
    }
    engine::logPrint("Logic1:nextSate need monstor");
    return true;
}

std::optional<double> ILogic::targetDistance()
{
    IActor* target = getTarget();
    // A missing act list ends here, and scan relies on that when it dereferences the list.
    // _monstor is used unchecked below, so callers test logNoMonstor first.
    if (target == nullptr || !_actList.has_value()) {
        return std::nullopt;
    }
    const auto targetPos = target->getWorldPosition();
    const auto ownPos = _monstor->getMonstorWorldPosition();
    if (!targetPos || !ownPos) {
        return std::nullopt;
    }
    return static_cast<double>(ownPos->distance(*targetPos));
}

void ILogic::startPass()
{
    // A running pass is left alone and goes on after the slot taken last.
    if (_actStackTop == -1) {
        _actStackEnd = static_cast<int>(_actionLogic.size());
        _actStackTop = 1;
    }
}

std::optional<ILogic::Decision> ILogic::scan(double distance)
{
    const std::vector<MonstorData::Act>& acts = *_actList;
    auto startDelay = [&](int slot) {
        const auto index = static_cast<std::size_t>(slot - 1);
        // A slot without an entry in the delay list is not blocked after its act.
        if (index < _actionDelay.size()) {
            _doingDelayTime[slot] = _actionDelay[index];
        }
    };
    // Slots count from 1. The second bound matters when setAIData installs a shorter sequence
    // during a pass, as _actStackEnd keeps the old length.
    while (_actStackTop >= 1 && _actStackTop <= _actStackEnd &&
           static_cast<std::size_t>(_actStackTop) <= _actionLogic.size()) {
        const int slot = _actStackTop;
        if (_doingDelayTime.count(slot) == 0) {
            const MonstorAIData::Slot& entry = _actionLogic[static_cast<std::size_t>(slot - 1)];
            std::optional<int> position;
            if (entry.group && entry.positions.size() > 1 && _random != nullptr) {
                const int pick = _random->nextInt(0, static_cast<int>(entry.positions.size()) - 1);
                position = entry.positions[static_cast<std::size_t>(pick)];
            } else if (!entry.positions.empty()) {
                position = entry.positions.front();
            }
            const MonstorData::Act* act = nullptr;
            // Positions are 1-based indexes into the act list; one outside it leaves the slot
            // without an act.
            if (position && *position >= 1 && static_cast<std::size_t>(*position) <= acts.size()) {
                act = &acts[static_cast<std::size_t>(*position - 1)];
            }
            // Both act types must pass this range test, and a skill then has its own. With an
            // alert range of 300, rng_t 40 and a distance of 320, the first limit of 340 holds,
            // but a skill with trigger distance 250 reaches only 290 and the slot is passed over.
            if (act != nullptr && act->rng_t && act->id && act->type && distance <= _alertRange + *act->rng_t) {
                if (*act->type == "s") {
                    IActiveSkill* skill = _monstor->getActSkill(*act->id);
                    if (skill != nullptr && distance <= skill->getTriggerDis() + *act->rng_t && skill->canPerform()) {
                        startDelay(slot);
                        // Advances before returning, so the next decision starts at the following
                        // slot.
                        ++_actStackTop;
                        return Decision{SKILL, *act->id, act->strAct.value_or(""), 0, 0};
                    }
                } else if (*act->type == "b") {
                    startDelay(slot);
                    ++_actStackTop;
                    return Decision{BULLET, *act->id, act->strAct.value_or(""), 0, 0};
                }
            }
        }
        // A slot passed over gets no new delay and can be tried again in the next pass.
        ++_actStackTop;
    }
    return std::nullopt;
}

std::optional<ILogic::Decision> Logic1::nextAct()
{
    if (logNoMonstor()) {
        return std::nullopt;
    }
    // Called for its side effect on the path follower; the chase does not depend on what is seen.
    _monstor->checkFindRole();
    return Decision{CHASE};
}

std::optional<ILogic::Decision> Logic2::nextAct()
{
    if (logNoMonstor()) {
        return std::nullopt;
    }
    if (_monstor->getCurState() == BANACT) {
        return Decision{NONE};
    }
    const bool seen = _monstor->checkFindRole();
    if (_actionLogic.empty() || !seen) {
        return Decision{CHASE};
    }
    startPass();
    if (auto distance = targetDistance()) {
        if (auto taken = scan(*distance)) {
            return taken;
        }
        // The pass has run out, so the next one starts at slot 1. After the last of two slots is
        // taken the position is 3; the following decision finds nothing, resets and chases.
        _actStackTop = -1;
    }
    return Decision{CHASE};
}

std::optional<ILogic::Decision> Logic3::nextAct()
{
    if (logNoMonstor()) {
        return std::nullopt;
    }
    const int state = _monstor->getCurState();
    if (state == BANACT || state == PRE_UNLEASH_SKILL || state == ATTACK) {
        return Decision{NONE};
    }
    if (!_monstor->checkFindRole()) {
        return Decision{CHASE};
    }
    const bool seenAgain = _monstor->checkFindRole();
    if (auto distance = targetDistance()) {
        const double d = *distance;
        const Decision hold{ALERT, 0, {}, _keepRange, d};
        if (_actionLogic.empty() || !seenAgain) {
            // Exactly at the keep range the monster still chases: with a range of 100 it holds at
            // 80 but not at 100.
            return d < _keepRange ? hold : Decision{CHASE};
        }
        startPass();
        if (auto taken = scan(d)) {
            return taken;
        }
        _actStackTop = -1;
        // Holding is considered only after the scan, so a usable act wins even inside the keep
        // range.
        if (d < _keepRange) {
            return hold;
        }
    }
    return Decision{CHASE};
}
