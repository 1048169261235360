/*
 * Runs a skill from aim through cast to cooldown. perform() spends a tool use, calls doing() to
 * enter DOING with the wait at 0, adds the cast effect and then runs the class's onPerform hook.
 * onUpdate() drives updatePerform(), which adds dt to _waitTime, reports progress and calls
 * enable() once _cdTime is reached. makeNode() has to run before setOwner(), because setOwner() is
 * where the preview is attached to the owner's view.
 */
#include "app/GameManager/Skill/ActiveSkill.h"

#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/BattleContext.h"
#include "app/GameManager/GameMgr.h"
#include "app/GameManager/GameNetProxy.h"
#include "app/GameManager/Skill/SkillMgr.h"
#include "app/GameManager/Skill/SkillRow.h"
#include "app/GameManager/SkillMgr/IActiveSkillOwner.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>

KIND_DEFINE(ActiveSkill, IScript)

ActiveSkill::ActiveSkill(BattleContext& ctx, ActiveSkillData data, std::optional<std::string> ani)
    : _ctx(ctx), _data(std::move(data))
{
    // Everything below reads from _data, since the data parameter has already been moved from.
    _previewRes = _data.getStrWorkPreviewRes();
    _argList = _data.getParamList();
    _dmgList = _data.getDamgeParamList();
    _workLimit = _data.getDstLimit();
    _cdTime = _data.getCDTime();
    _castEffect = _data.getEffectID();
    const std::string bone = SkillRow::trimmed(_data.getCastEffectBone());
    if (!bone.empty()) {
        _castEffectBone = bone;
    }
    _hitedEffect = _data.getHitedEffectID();
    // An ani that is present wins even when it is an empty string; the row's action stands in for
    // an absent one.
    _strAni = ani.value_or(_data.getAction());
    soundInfo.Firesound = _data.getFireSkillSound();
    soundInfo.hitsound = _data.getHitSound();
}

ActiveSkill::~ActiveSkill() = default;

std::int64_t ActiveSkill::arg(std::size_t position) const
{
    // The test for position >= 1 keeps the unsigned position - 1 from wrapping at 0. With two
    // arguments, positions 1 and 2 answer and 0 or 3 gives 0.
    return position >= 1 && position <= _argList.size() ? _argList[position - 1] : 0;
}

bool ActiveSkill::firesButtonEvents() const { return _owner != nullptr && !_owner->isMonstor(); }

void ActiveSkill::makeNode(const std::string& kind, float length)
{
    SkillMgr* mgr = _ctx.getGameMgr().getSkillMgr();
    if (mgr != nullptr && mgr->getNodeMaker()) {
        _node = mgr->getNodeMaker()(kind, _previewRes, length);
    }
}

void ActiveSkill::setOwner(IActiveSkillOwner* owner)
{
    _owner = owner;
    auto* script = dynamic_cast<IScript*>(owner);
    _ownerNode = engine::NodeRef<engine::Node>(script != nullptr ? script->getNode() : nullptr);
    if (_node && _ownerNode) {
        _node->attachTo(_ownerNode.get());
    }
    enable();
}

void ActiveSkill::useTool()
{
    if (!isTool()) {
        return;
    }
    const int before = _num;
    // Without a net proxy the count still drops; it is restored when a proxy refuses the request.
    _num = std::max(_num - 1, 0);
    GameNetProxy* proxy = _ctx.getGameMgr().getNetProxy();
    // A use whose request could not be handed on is given back.
    if (proxy != nullptr && !proxy->send2SvrUseTool(getToolID())) {
        engine::logError("ActiveSkill:useTool the use of tool %lld was not sent; the use is given back",
                         static_cast<long long>(getToolID()));
        _num = before;
    }
}

void ActiveSkill::beginPrePerform(engine::Vec2 direction, double angle)
{
    if (_node) {
        _node->beginPreview(angle);
    }
    onBeginPrePerform(direction, angle);
}

void ActiveSkill::updatePreperform(engine::Vec2 direction, double angle)
{
    if (_node) {
        _node->updatePreview(angle);
    }
    onUpdatePreperform(direction, angle);
}

void ActiveSkill::endPrePerform()
{
    if (_node) {
        _node->endPreview();
    }
    onEndPrePerform();
}

void ActiveSkill::perform(engine::Vec2 direction, double angle)
{
    // The use is spent before doing(), so the DISABLE event already carries the new count.
    useTool();
    doing();
    if (_owner != nullptr && _castEffect > 0) {
        // Stays empty unless the effect belongs on the map; then it is the owner's world position,
        // or the origin when there is none.
        std::optional<engine::Vec2> at;
        if (isEffectOnMap()) {
            auto* script = dynamic_cast<IScript*>(_owner);
            at = script != nullptr ? script->getWorldPosition() : std::nullopt;
            if (!at) {
                at = engine::Vec2{0, 0};
            }
        }
        _owner->addEffect(static_cast<int>(_castEffect), 1, getCastBone(), at, 0.0F);
    }
    _lastPerformResult = onPerform(direction, angle);
}

void ActiveSkill::doing()
{
    _waitTime = 0;
    _state = DOING;
    if (firesButtonEvents()) {
        _ctx.getEventMgr().fireEventByIDWithoutTarget(MyEvent::GAME_SKILL_BT_EVENT::DISABLE,
                                                      {getObjID(), isExchangeGun(), _num});
    }
    onDoing();
}

void ActiveSkill::enable()
{
    // updatePerform() calls this on each update past the cooldown while the cast is still running.
    // Without the early return, READY2 would turn into READY1 and the event would repeat.
    if (_state == READY2) {
        return;
    }
    _state = _state == DOING ? READY2 : READY1;
    if (firesButtonEvents()) {
        _ctx.getEventMgr().fireEventByIDWithoutTarget(MyEvent::GAME_SKILL_BT_EVENT::ENABLE,
                                                      {getObjID(), isExchangeGun(), _num});
    }
    onEnable();
}

void ActiveSkill::disable()
{
    // Ending a cast in DOING gives WAIT and leaves _waitTime alone, so the cooldown goes on from
    // where it was.
    _state = _state == READY2 ? READY1 : WAIT;
    onDisable();
}

void ActiveSkill::reCalculateCDTime()
{
    // Starts a full cooldown with no cast running: from WAIT the skill goes to READY1 and
    // onUpdatePerform is not called meanwhile.
    _waitTime = 0;
    _state = WAIT;
    if (firesButtonEvents()) {
        _ctx.getEventMgr().fireEventByIDWithoutTarget(MyEvent::GAME_SKILL_BT_EVENT::DISABLE,
                                                      {getObjID(), isExchangeGun(), _num});
    }
}

void ActiveSkill::updatePerform(double dt)
{
    if (_owner == nullptr) {
        return;
    }
    _waitTime += dt;
    // Progress goes out before enable(), so the update that ends the cooldown reports 100 percent
    // first.
    updateProgress(dt);
    if (_waitTime >= _cdTime) {
        enable();
    }
    if (_state == DOING || _state == READY2) {
        onUpdatePerform(dt);
    }
}

bool ActiveSkill::updateProgress(double dt)
{
    if (isGray()) {
        return false;
    }
    if (firesButtonEvents() && _cdTime != 0) {
        // With a cooldown of 5 s and 1.2 s waited, percent is 24 and left is ceil(3.8) = 4. The
        // cap matters in READY2, where the wait runs on past the cooldown.
        const double percent = std::min(_waitTime / _cdTime * 100.0, 100.0);
        const auto left = static_cast<std::int64_t>(std::ceil(_cdTime - _waitTime));
        _ctx.getEventMgr().fireEventByIDWithoutTarget(MyEvent::GAME_SKILL_BT_EVENT::PROGRESS,
                                                      {getObjID(), percent, isExchangeGun(), left});
    }
    return onUpdateProgress(dt);
}

void ActiveSkill::onPreUpdate(double dt)
{
    if (_node) {
        _node->onPreUpdate(dt);
    }
}

void ActiveSkill::onUpdate(double dt)
{
    if (_node) {
        _node->onUpdate(dt);
    }
    // READY1 is left out, so a ready skill gathers no wait time and sends no progress.
    if (_state == DOING || _state == WAIT || _state == READY2) {
        updatePerform(dt);
    }
}

void ActiveSkill::onLateUpdate(double dt)
{
    if (_node) {
        _node->onLateUpdate(dt);
    }
}

void ActiveSkill::recycle()
{
    if (_node) {
        _node->recycle();
    }
    onRecycle();
    // The manager is told last, after the node and the class's hook have finished with this
    // object.
    if (SkillMgr* mgr = _ctx.getGameMgr().getSkillMgr()) {
        mgr->forgetRecycled(getObjID());
    }
}
