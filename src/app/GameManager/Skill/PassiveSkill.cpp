/*
 * Runs the life of one buff on its owner. setOwner attaches the buff and performs it at once;
 * onUpdate then counts the time down and leads to updatePerform or, once the time is out, to
 * endPerform. recycle detaches the buff from its owner and from the skill manager. The sign of
 * _duration picks the path, and the on* hooks do the work of the concrete type. Extra time must
 * come through addTime ahead of setOwner or updateLv, because those calls turn it into
 * _remainTime.
 */
#include "app/GameManager/Skill/PassiveSkill.h"

#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/BattleContext.h"
#include "app/GameManager/GameMgr.h"
#include "app/GameManager/Skill/SkillMgr.h"
#include "app/GameManager/SkillMgr/IPassiveSkillOwner.h"

KIND_DEFINE(PassiveSkill, IScript)

namespace bevt = MyEvent::GAME_BUFF_EVENT;

// Members are initialised in the order of their declaration, so _data has to stay declared before
// _paramList and _duration, and _duration before _remainTime.
PassiveSkill::PassiveSkill(BattleContext& ctx, PassiveSkillData data)
    : _ctx(ctx), _data(std::move(data)), _paramList(_data.getParamList()), _duration(_data.getDuration()),
      _remainTime(_duration)
{
}

PassiveSkill::~PassiveSkill() = default;

std::int64_t PassiveSkill::param(std::size_t position) const
{
    // Position 0 is ruled out before the subtraction, which would wrap around on an unsigned
    // value.
    return position >= 1 && position <= _paramList.size() ? _paramList[position - 1] : 0;
}

double PassiveSkill::baseProp(const char* key) const
{
    return _owner != nullptr ? _owner->getBaseProp(key).value_or(0.0) : 0.0;
}

double PassiveSkill::curProp(const char* key) const
{
    return _owner != nullptr ? _owner->getProp(key).value_or(0.0) : 0.0;
}

bool PassiveSkill::chance(std::int64_t tenThousandths)
{
    // Draws 1..10000: a chance of c succeeds on exactly c of them.
    return _ctx.getRandom().nextInt(1, 10000) <= tenThousandths;
}

bool PassiveSkill::ownerIsHero() const { return _owner != nullptr && !_owner->isMonstor(); }

void PassiveSkill::addTime(double seconds)
{
    // Instant and lasting buffs have no countdown to extend.
    if (_duration <= 0) {
        return;
    }
    // Before the owner: the first add's extra time; after: the fix of the coming re-pick.
    if (_owner == nullptr) {
        _addTime += seconds;
    } else {
        // Assigned, not summed: of several calls before one re-pick, the last counts.
        _repickTime = seconds;
    }
}

void PassiveSkill::setNeedAni(bool needAni, std::optional<engine::Vec2> startPos)
{
    _needAni = needAni;
    _aniStartPos = startPos;
}

void PassiveSkill::setOwner(IPassiveSkillOwner* owner)
{
    _owner = owner;
    perform();
}

void PassiveSkill::perform()
{
    _remainTime = _duration + _addTime;
    _periodTime = _remainTime;
    if (_owner == nullptr) {
        return;
    }
    if (ownerIsHero() && !isInstant()) {
        const EventArgs args{getObjID(), getIcon(), _data.getStrDesc(), nullptr, _needAni,
                             _aniStartPos ? EventValue(*_aniStartPos) : EventValue()};
        _ctx.getEventMgr().fireEventByIDWithoutTarget(isLasting() ? bevt::STATIC::ADDICON : bevt::DYNAMIC::ADDICON,
                                                      args);
    }
    if (_data.getKeepEffectID() > 0) {
        _owner->addBuffEffect(static_cast<int>(_data.getKeepEffectID()), true);
    }
    onPerform();
}

bool PassiveSkill::onUpdatePerform(double)
{
    ++_castCount;
    return _castCount > 1;
}

void PassiveSkill::updatePerform(double dt)
{
    if (ownerIsHero() && isTimed()) {
        // With 2.5 s left of a 10 s period the icon gets 25.
        const double share = _periodTime > 0 ? _remainTime / _periodTime * 100.0 : 0.0;
        _ctx.getEventMgr().fireEventByIDWithoutTarget(bevt::DYNAMIC::UPDATEICON, {getObjID(), share});
    }
    if (!onUpdatePerform(dt) && _data.getEffectID() > 0 && _owner != nullptr) {
        _owner->addBuffEffect(static_cast<int>(_data.getEffectID()), false);
    }
}

void PassiveSkill::onUpdate(double dt)
{
    if (_owner == nullptr || _ended) {
        return;
    }
    _remainTime -= dt;
    // A timed buff with 0.05 s left and a dt of 0.1 ends here without another updatePerform; an
    // instant one ends at its first update.
    if (isLasting() || (isTimed() && _remainTime > 0)) {
        updatePerform(dt);
    } else {
        endPerform();
    }
}

void PassiveSkill::endPerform()
{
    if (_ended) {
        return;
    }
    // Set before the hook, so that a nested call returns early and raised values are taken back
    // once.
    _ended = true;
    onEndPerform();
    _ctx.getEventMgr().fireEventByIDWithoutTarget(MyEvent::GAME_SKILL_EVENT::PASSIVE::DELSKILL, {getObjID()});
}

bool PassiveSkill::updateLv()
{
    _castCount = 0;
    bool taken = false;
    const double given = _addTime + _repickTime;
    _repickTime = 0;
    if (_data.getOverPick() == 1) {
        // A refresh drops the time left, while a stack keeps it: with a duration of 5, 3 s left
        // and 2 s given, this makes 7 and the stack branch 10.
        _remainTime = _duration + given;
        taken = true;
    } else if (_data.getOverPick() == 2 && _data.getAddLimit() >= _pickTimes) {
        // With an add_limit of 2, picks at counts 1 and 2 are taken and the count stops at 3.
        ++_pickTimes;
        _remainTime = _duration + _remainTime + given;
        addLvParamList();
        taken = true;
    }
    if (taken) {
        _periodTime = _remainTime;
    }
    if (ownerIsHero() && !isInstant()) {
        EventArgs args{getObjID(), getIcon(), _data.getStrDesc(), nullptr, _needAni,
                       _aniStartPos ? EventValue(*_aniStartPos) : EventValue()};
        if (isLasting()) {
            args.push(_pickTimes);
        }
        _ctx.getEventMgr().fireEventByIDWithoutTarget(
            isLasting() ? bevt::STATIC::UPDATEICONINFO : bevt::DYNAMIC::UPDATEICONINFO, args);
    }
    return taken;
}

void PassiveSkill::reset()
{
    _pickTimes = 1;
    _remainTime = _duration;
    _castCount = 0;
    _paramList = _data.getParamList();
    onReset();
}

void PassiveSkill::recycle()
{
    if (_recycled) {
        return;
    }
    // Marked first, so a call coming back through the owner does nothing.
    _recycled = true;
    onRecycle();
    if (_owner != nullptr) {
        if (_data.getKeepEffectID() > 0) {
            _owner->removeBuffEffect(static_cast<int>(_data.getKeepEffectID()));
        }
        _owner->recycleBuff(getObjID());
        if (ownerIsHero() && !isInstant()) {
            _ctx.getEventMgr().fireEventByIDWithoutTarget(
                isLasting() ? bevt::STATIC::DELICON : bevt::DYNAMIC::DELICON, {getObjID()});
        }
    }
    // Cleared only now, since the hook, the effect removal and ownerIsHero above still need the
    // owner.
    _owner = nullptr;
    if (SkillMgr* mgr = _ctx.getGameMgr().getSkillMgr()) {
        mgr->forgetRecycled(getObjID());
    }
}
