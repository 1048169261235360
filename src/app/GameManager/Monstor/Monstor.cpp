/*
 * Runs one monster through its pooled lives: a state machine fed by an optional logic object and
 * tied to a view node, a table of live props and sets of contact records. _askNextAct stores a
 * decision in _tAct, and onLateUpdate turns it into a chase step or a skill step. _changeState
 * starts animations, and their frame and end events come back to fire bullets, inform the skill or
 * return to idle. Damage enters through applyBlood and can end in enterDead; the dead animation's
 * last event then asks for recycling. unuse and reuse clear one life's data before the next, and
 * setServerData has to follow reuse.
 */
#include "app/GameManager/Monstor/Monstor.h"

#include "app/Define/DEFINE.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/ContactShape.h"
#include "app/GameManager/MathLogic/MathLogic.h"
#include "app/GameManager/Monstor/MonstorAniData.h"
#include "app/GameManager/Monstor/MonstorShareData.h"
#include "app/GameManager/Monstor/MonstorWorld.h"
#include "app/UI/Game/Actor/MonstorNode.h"
#include "app/GameManager/SkillMgr/IActiveSkill.h"
#include "app/UI/MyNode.h"
#include "engine/base/Log.h"
#include "engine/core/NodeCastCache.h"
#include "engine/physics/PhysicsBodyComponent.h"
#include "engine/physics/PhysicsWorld.h"

#include <cmath>
#include <numbers>

KIND_DEFINE(Monstor, IActor, IPoolNode)

namespace cp = DEFINE::constProp;
namespace cf = DEFINE::coliderFlag;
namespace E = MyEvent;

namespace {

constexpr double kDegree = 180.0 / std::numbers::pi;

using ContactShape::isCategory;
using ContactShape::scriptOf;

float length(engine::Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// A zero vector comes back unchanged instead of being divided by zero, so callers must cope with a
// result of length 0.
engine::Vec2 normalised(engine::Vec2 v)
{
    const float l = length(v);
    return l > 0 ? engine::Vec2{v.x / l, v.y / l} : v;
}

// Clockwise from up.
double bearingOf(engine::Vec2 dir)
{
    // asin covers only the upper half, so downward directions are mirrored through 180. (1, 0)
    // gives 90, (0, -1) gives 180 and (-0.6, -0.8) gives 180 + 36.87 = 216.87; results run from
    // -90 to 270. The clamp keeps a component rounded just past 1 from turning into NaN.
    const double a = std::asin(std::clamp(static_cast<double>(dir.x), -1.0, 1.0)) * kDegree;
    return dir.y >= 0 ? a : 180.0 - a;
}

} // namespace

Monstor::Monstor(MonstorWorld& world, std::shared_ptr<MonstorData> data, std::unique_ptr<ILogic> logic)
    : _world(world), _data(std::move(data)), _logic(std::move(logic)),
      _pathLogic(world.getPathNetwork(), &world.getRandom())
{
    setBattleServices(&_world.getEventMgr(), &_world.getRandom());
    if (!_data) {
        _data = std::make_shared<MonstorData>();
    }
    _aniData = _data->getAniData();
    // Type 3 marks the boss, which gets its own blood bar events and a different off-screen arrow.
    _isBoss = _data->getType() == 3;
    _monstorID = _data->getID();

    // The view is built even without animation data, with resource type 0 and empty names, so the
    // monster still has a node to bind.
    const int resType = _aniData ? _aniData->getResType() : 0;
    auto view = std::make_unique<MonstorNode>(
        _world.getPhysicsWorld(), resType, _aniData ? _aniData->getResId() : "",
        _aniData ? _aniData->getStrFootColider() : "", _aniData ? _aniData->getStrAttckColider() : "",
        _aniData ? _aniData->getStrBodyColider() : "", _aniData ? _aniData->getStrCrashColider() : "");
    view->setMyScale(static_cast<float>(_data->getScale()));
    if (_aniData) {
        view->setEffectNode(_aniData->getEffectBone(), static_cast<float>(_data->getEffectScale().value_or(1.0)));
        view->setBloodNode(_aniData->getBloodBone());
        view->setHPNode(_aniData->getLifeBarBone());
    }
    view->setDir(-1); // its first move direction, (1, 0)
    // The node stays hidden until born() shows it.
    view->setVisible(false);
    bindNode(std::move(view));

    if (_aniData) {
        // The callbacks hold a weak handle, not this: an animation event that comes after the
        // actor is gone finds nothing to lock and does nothing.
        const std::weak_ptr<IActor*> self = getActorHandle();
        for (int n = 1; n <= 6; ++n) {
            // Rows 1 to 6 become "action1" to "action6". A missing row, or one without an
            // animation, gets no entry, so every lookup in _actions has to allow for a miss.
            const MonstorAniData::Action* row = _aniData->getAction(n);
            if (row == nullptr || row->animation.empty()) {
                continue;
            }
            MonstorAction action("action" + std::to_string(n), row->animation);
            action.setBulletEvent(row->bulletEvent, [self] {
                if (auto h = self.lock()) {
                    static_cast<Monstor*>(*h)->fireCurrentBullet();
                }
            });
            // The damage frame only raises a flag; onAnimationEnd lowers it again, so the flag
            // spans the rest of the swing.
            action.setDmgEvent(row->damageEvent, [self] {
                if (auto h = self.lock()) {
                    static_cast<Monstor*>(*h)->_dmgFlag = 1;
                }
            });
            action.setEffectEvent(row->effectEvent, [] {});
            _actions.emplace(action.getName(), std::move(action));
        }
    }

    for (const MonstorData::Act& act : _data->getAct_list()) {
        // A skill act is created by whoever answers the ADDSKILL event, and the first value of the
        // answer is the skill. An act that names an unknown action still asks, with an empty
        // animation name.
        if (act.type == "s" && act.id) {
            std::string aniName;
            if (auto it = _actions.find(act.strAct.value_or("")); it != _actions.end()) {
                aniName = it->second.getAniName();
            }
            const EventArgs answer =
                _world.getEventMgr().fireEventByIDWithoutTarget(E::GAME_SKILL_EVENT::ACTIVE::ADDSKILL, {*act.id, aniName});
            if (!answer.empty() && answer.at(0).is<IActiveSkill*>()) {
                if (IActiveSkill* skill = answer.at(0).get<IActiveSkill*>()) {
                    // Only a handle is kept, so the monster does not own the skill; getActSkill
                    // and reset lock it before each use.
                    _actSkills[*act.id] = skill->getSkillHandle();
                    skill->setOwner(this);
                }
            }
        } else if (act.type == "b") {
            _bulletList.push_back(act);
        }
    }

    // The logic is optional. Without it there is no target and _askNextAct falls back to a default
    // decision.
    if (_logic) {
        _logic->setAIData(_data->getAIData());
        _logic->setMonstor(this);
        _logic->setRandom(&_world.getRandom());
        if (_data->hasActList()) {
            _logic->setActList(_data->getAct_list());
        }
    }
}

// The world may be gone by now: nothing here reaches it.
Monstor::~Monstor() { clearContacts(); }

MonstorNode* Monstor::getView() const
{
    // Asked several times a frame for every monster.
    static engine::NodeCastCache<MonstorNode> views;
    // One static cache serves all monsters. The result can be null, and callers test it before
    // use.
    return views.of(getNode());
}

// ---------------------------------------------------------------------------------------------
// Life cycle

void Monstor::setServerData(const MonstorServerData& record)
{
    // The order matters: the server's attributes go into the template first, because
    // damageFromTemplate and buildCurProp both read their numbers from it. A record without
    // attributes passes an empty set.
    _serverData = record;
    _data->setSvrProp(record.getAttr().value_or(MonstorServerData::Attributes{}));
    damageFromTemplate();
    _shareData = record.getShareData();
    if (const auto& components = record.getComponentData()) {
        for (const auto& [kind, data] : *components) {
            addComponent(kind, data);
        }
    }
    buildCurProp();
    refreshHPBar();
}

// Reads the template, not _curProp. That is how endSkill undoes the multipliers of beginSkill.
void Monstor::damageFromTemplate()
{
    setAttackDmg(_data->getADmg(), _data->getAdr());
    setBulletDmg(_data->getRDmg(), _data->getRdr());
    setCrashDmg(_data->getCDmg(), _data->getCdr());
    setCrit(_data->getChd(), _data->getCri());
    setDef(_data->getDef().value_or(0));
    setShit(_data->getEva());
}

void Monstor::buildCurProp()
{
    // The table is rebuilt from nothing, so no entry written before this call survives it. Maximum
    // blood, defence and attack speed may be absent in the template and then count as 0.
    _curProp.clear();
    _curProp[cp::admg] = _data->getADmg();
    _curProp[cp::adr] = _data->getAdr();
    _curProp[cp::rdmg] = _data->getRDmg();
    _curProp[cp::rdr] = _data->getRdr();
    _curProp[cp::cdmg] = _data->getCDmg();
    _curProp[cp::cdr] = _data->getCdr();
    _curProp[cp::cri] = _data->getCri();
    _curProp[cp::chd] = _data->getChd();
    _curProp[cp::def] = _data->getDef().value_or(0);
    _curProp[cp::eva] = _data->getEva();
    _curProp[cp::spd] = _data->getSpeed();
    _curProp[cp::hp] = _data->getMaxHP().value_or(0);
    _curProp[cp::hp_cur] = _data->getHP();
    _curProp[cp::aspd] = _data->getAspeed().value_or(0);
    _curProp[cp::ar_fix] = 0;
    _curProp[cp::ar_fix_bymax] = 0;
    _curProp[cp::passive_skill_duration_fix] = 0;
    _curProp[cp::passive_skill_duration_fix_bymax] = 0;
    _curProp[cp::through_limit_fix] = 0;
}

// Expects a monster that reuse has put back to IDLE: _changeState would refuse BORN from DEAD or
// from BANANIMATION.
void Monstor::born()
{
    if (MonstorNode* view = getView()) {
        view->setVisible(true);
    }
    _changeState(ILogic::BORN);
}

void Monstor::dead() { _changeState(ILogic::DEAD); }

void Monstor::setTarget(IActor* hero)
{
    if (_logic) {
        _logic->setTarget(hero);
    }
}

std::vector<DropEntry> Monstor::getDropData() const
{
    // The bag belongs to the server record, which reset() drops; without a record the empty list
    // tells enterDead that there is nothing to drop.
    if (_serverData && _serverData->getBagData()) {
        return *_serverData->getBagData();
    }
    return {};
}

IActiveSkill* Monstor::getActSkill(std::int64_t skillId)
{
    // Null has two meanings here: the id was never registered, or the skill behind it no longer
    // exists.
    auto it = _actSkills.find(skillId);
    if (it == _actSkills.end()) {
        return nullptr;
    }
    auto handle = it->second.lock();
    return handle ? *handle : nullptr;
}

IActiveSkill* Monstor::currentSkill() const
{
    auto handle = _curSkill.lock();
    return handle ? *handle : nullptr;
}

// ---------------------------------------------------------------------------------------------
// States

void Monstor::_changeState(int state, const StateData& data)
{
    // Death is final for this function. Only reuse and unuse lead out of it, and they write _state
    // directly.
    if (_state == ILogic::DEAD) {
        return;
    }
    // A frozen monster can only thaw to IDLE or die. Requests such as the walk() of chaseStep are
    // dropped without notice, so callers that depend on a change must look at _state afterwards.
    if (_state == ILogic::BANANIMATION && state != ILogic::IDLE && state != ILogic::DEAD) {
        return;
    }
    if (state == ILogic::S_NONE) {
        state = ILogic::IDLE;
    }
    // Asking for the current state does nothing, which lets chaseStep call walk() every frame
    // without restarting the animation. It also means that a second attack during ATTACK does not
    // replace the stored bullet id.
    if (state == _state) {
        return;
    }
    const std::string idleAni = _aniData ? _aniData->getStrIdleAni() : "";
    switch (state) {
    case ILogic::IDLE:
        _state = ILogic::IDLE;
        playAnimation(idleAni, -1);
        break;
    case ILogic::WALK:
        _state = ILogic::WALK;
        playAnimation(_aniData ? _aniData->getStrWalkAni() : "", -1);
        break;
    case ILogic::ATTACK: {
        _state = ILogic::ATTACK;
        // The name and the bullet id are stored before the animation starts, because its frame
        // events read them later: one selects the action, the other is what fireCurrentBullet
        // sends.
        _curActionName = data.actionName;
        _curBulletId = data.id;
        auto it = _actions.find(_curActionName);
        if (it != _actions.end()) {
            playAnimation(it->second.getAniName(), 1);
        }
        break;
    }
    case ILogic::DEAD:
        enterDead();
        break;
    case ILogic::BORN: {
        _state = ILogic::BORN;
        playAnimation(idleAni, -1);
        // The monster leaves BORN when the birth effect ends. The handle and the state are both
        // checked then, since it may have been destroyed, killed or moved to another state while
        // the effect played.
        const std::weak_ptr<IActor*> self = getActorHandle();
        _world.playEffectOnce(_aniData ? _aniData->getBornEffectID() : std::nullopt,
                              getCachedWorldPosition().value_or(engine::Vec2{}), [self] {
                                  if (auto h = self.lock()) {
                                      auto* monstor = static_cast<Monstor*>(*h);
                                      if (monstor->_state == ILogic::BORN) {
                                          monstor->_changeState(ILogic::WALK);
                                      }
                                  }
                              });
        break;
    }
    case ILogic::PRE_UNLEASH_SKILL: {
        _state = ILogic::PRE_UNLEASH_SKILL;
        // The countdown starts from the skill's own delay and skillStep runs it down. An unknown
        // skill leaves _preTime empty, so skillStep goes straight on to UNLEASH_SKILL.
        IActiveSkill* skill = getActSkill(data.id);
        _curSkill = skill != nullptr ? skill->getSkillHandle() : std::weak_ptr<IActiveSkill*>{};
        _curActionName = data.actionName;
        _preTime = skill != nullptr ? std::optional<double>(skill->getPrePerformDelay()) : std::nullopt;
        _prePerforming = false;
        break;
    }
    case ILogic::UNBANANIMATION:
        break;
    default: // UNLEASH_SKILL, BANACT, BANANIMATION
        _state = state;
        break;
    }
}

void Monstor::walk() { _changeState(ILogic::WALK); }
void Monstor::attack(std::int64_t bulletId, const std::string& actionName)
{
    _changeState(ILogic::ATTACK, {bulletId, actionName});
}
void Monstor::unleashSkill(std::int64_t skillId, const std::string& actionName)
{
    _changeState(ILogic::PRE_UNLEASH_SKILL, {skillId, actionName});
}
void Monstor::idle() { _changeState(ILogic::IDLE); }
void Monstor::banAction() { _changeState(ILogic::BANACT); }
void Monstor::resumeAction() { _changeState(ILogic::IDLE); }
void Monstor::banAnimation() { _changeState(ILogic::BANANIMATION); }
// IDLE is one of the two states that BANANIMATION lets through, so the thaw has to pass by it; a
// later decision then sets the monster walking again.
void Monstor::resumeAnimation() { _changeState(ILogic::IDLE); }

void Monstor::enterDead()
{
    // Set before any event goes out, so that a listener which asks this monster for another state
    // is turned away by _changeState.
    _state = ILogic::DEAD;
    EventMgr& events = _world.getEventMgr();
    if (_isBoss) {
        events.fireAllEventByIDWithoutTarget(E::GAME_BLOOD_EVENT::HIDE_BOSS);
    }
    events.fireAllEventByIDWithoutTarget(E::GAME_STAR_EVENT::KILL_RULE_MONSTOR, {_monstorID.value_or(0), getObjID()});
    // The wave's drop and the monster's own drop share this place; with no known position both
    // fall at the origin.
    const engine::Vec2 where = getCachedWorldPosition().value_or(engine::Vec2{});
    if (_shareData) {
        // The last monster of its wave keeps the count and drops the wave's list.
        const std::int64_t left = _shareData->getWaveMonstorNums() - 1;
        // With 2 monsters counted, the first death stores 1. The second finds left = 0, leaves the
        // count at 1 and drops the wave's list here, if the list has entries.
        if (left > 0) {
            _shareData->setWaveMonstorNums(left);
        } else if (!_shareData->getWaveDropList().empty()) {
            events.fireEventByIDWithoutTarget(E::GAME_DROP_EVENT::DROP, {_shareData->getWaveDropList(), where});
        }
    }
    removeTipArrow();
    if (MonstorNode* view = getView()) {
        view->showDead();
    }
    // Played once. Its kDeadLast frame event is what makes onFrameEvent ask for recycling, so the
    // body stays in the world until that frame.
    playAnimation(_aniData ? _aniData->getStrDeadAni() : "", 1);
    const std::vector<DropEntry> drops = getDropData();
    if (!drops.empty()) {
        events.fireEventByIDWithoutTarget(E::GAME_DROP_EVENT::DROP, {drops, where});
    }
    notifyDeadObservers();
    endPassiveSkills();
}

void Monstor::playAnimation(const std::string& name, int times)
{
    MonstorNode* view = getView();
    if (view == nullptr) {
        return;
    }
    // The view keeps these callbacks for as long as the animation runs, so they go through the
    // weak handle and do nothing once the actor is gone.
    const std::weak_ptr<IActor*> self = getActorHandle();
    view->playAnimation(
        name,
        [self](const std::string& event, const std::string& animation, int value) {
            if (auto h = self.lock()) {
                static_cast<Monstor*>(*h)->onFrameEvent(event, animation, value);
            }
        },
        times,
        [self](const std::string& animation) {
            if (auto h = self.lock()) {
                static_cast<Monstor*>(*h)->onAnimationEnd(animation);
            }
        });
}

void Monstor::playSkillAnimation(const std::string& name, int times) { playAnimation(name, times); }

void Monstor::onFrameEvent(const std::string& event, const std::string& animation, int value)
{
    ++_frameEventCount;
    // The last frame of the dead animation ends this life: buff effects are cleared first, then
    // the recycle request names the monster by its object id. Returning here keeps the event away
    // from the actions.
    if (event == kDeadLast) {
        clearBuffEffects();
        _world.getEventMgr().fireEventByIDWithoutTarget(E::GAME_MONSTOR_EVENT::RECYCLE, {getObjID()});
        return;
    }
    if (event == MonstorAniData::getChangeboxEvent()) {
        if (_frameEventCount == 0) {
            if (MonstorNode* view = getView()) {
                view->updateColider(value);
            }
        }
        return;
    }
    // Only the action named by _curActionName hears the event. Idle and walk do not clear that
    // name, so the animation is passed along with the event.
    auto it = _actions.find(_curActionName);
    if (it != _actions.end()) {
        it->second.trigerEvent(animation, event);
    }
}

void Monstor::onAnimationEnd(const std::string& animation)
{
    // The skill hears of every ended animation, even when the monster is banned from acting or
    // dead, because this comes before the state check below.
    if (IActiveSkill* skill = currentSkill()) {
        skill->playAnimationEndEvent(animation);
    }
    _dmgFlag = 0;
    // BANACT has to last until resumeAction and DEAD is final, so an ending animation must not
    // turn either into idle.
    if (_state == ILogic::BANACT || _state == ILogic::DEAD) {
        return;
    }
    auto it = _actions.find(_curActionName);
    // Only the current action's own animation leads back to idle; the end of some other animation
    // leaves the state alone.
    if (it != _actions.end() && it->second.getAniName() == animation) {
        idle();
    }
}

void Monstor::fireCurrentBullet()
{
    if (!_curBulletId) {
        return;
    }
    // The target is asked for at the bullet's frame, not when attack() was called. It may be null
    // by then and is sent on as it is.
    IActor* target = _logic ? _logic->getTarget() : nullptr;
    _world.getEventMgr().fireEventByIDWithoutTarget(E::GAME_BULLET_EVENT::BORN,
                                                    {*_curBulletId, target, static_cast<IActor*>(this), EventArgs{},
                                                     EventArgs{}});
}

// ---------------------------------------------------------------------------------------------
// Decisions and frames

void Monstor::_askNextAct()
{
    // No new decision is taken in these states and _tAct keeps its last value. During
    // PRE_UNLEASH_SKILL that value is still SKILL, which is what keeps onLateUpdate calling
    // skillStep through the countdown.
    if (_state == ILogic::BANACT || _state == ILogic::DEAD || _state == ILogic::PRE_UNLEASH_SKILL ||
        _state == ILogic::BORN) {
        return;
    }
    // A frozen monster does not consult its logic. It keeps its path direction fresh, but
    // chaseStep moves nothing because walk() is refused in this state.
    if (_state == ILogic::BANANIMATION) {
        _tAct = ILogic::CHASE;
    } else {
        const std::optional<ILogic::Decision> decision = _logic ? _logic->nextAct() : std::nullopt;
        const ILogic::Decision d = decision.value_or(ILogic::Decision{});
        _tAct = d.act;
        _tActId = d.id;
        _tActName = d.actionName;
    }
    switch (_tAct) {
    case ILogic::CHASE:
        // Pooled monsters outlive their gate: the network is the current gate's, asked anew.
        _pathLogic.setNetwork(_world.getPathNetwork());
        // This only stores the direction; the movement itself happens in chaseStep, frame by
        // frame.
        _moveDir = _pathLogic.nextMoveDir();
        break;
    case ILogic::SKILL:
        unleashSkill(_tActId, _tActName);
        break;
    case ILogic::BULLET:
        attack(_tActId, _tActName);
        break;
    default:
        break;
    }
}

void Monstor::onUpdate(double dt)
{
    if (!isDead()) {
        updateComponents(dt);
        // Death is tested again because a component can kill its owner during the update, by way
        // of onComponentTrigger. The rest of that frame is then skipped.
        if (isDead()) {
            return;
        }
    }
    if (_logic) {
        _logic->onUpdate(dt);
    }
    // The position is read once per frame and shared by the aim, sight and arrow code. Movement
    // made in onLateUpdate shows up here on the next frame.
    _worldPos = IScript::getWorldPosition();
    updateTipArrow();
}

void Monstor::onLateUpdate(double dt)
{
    if (MonstorNode* view = getView()) {
        view->onLateUpdate(dt);
    }
    if (isDead()) {
        return;
    }
    // The crash cooldown stands before the BANACT test, so it keeps running while the monster is
    // banned from acting.
    if (!_crashReady) {
        _crashTimer -= dt;
        if (_crashTimer <= 0) {
            _crashReady = true;
        }
    }
    if (_state == ILogic::BANACT) {
        return;
    }
    // Only SKILL and CHASE need work each frame. A BULLET act has already started its animation,
    // and the events of that animation do the rest.
    if (_tAct == ILogic::SKILL) {
        skillStep(dt);
        return;
    }
    if (_tAct == ILogic::CHASE) {
        chaseStep(dt);
    }
}

bool Monstor::touchesHeroShadow()
{
    // Records whose contact has ended are erased on the way, and the search stops at the first
    // live one; stale records behind it wait for a later call.
    for (auto it = _heroShadows.begin(); it != _heroShadows.end();) {
        if (!it->second.contact.isTouching()) {
            it = _heroShadows.erase(it);
        } else {
            return true;
        }
    }
    return false;
}

void Monstor::chaseStep(double dt)
{
    walk();
    // walk() can be refused, for instance by BANANIMATION, and a monster that is not walking must
    // not slide.
    if (_state != ILogic::WALK) {
        return;
    }
    float speed = static_cast<float>(prop(cp::spd));
    engine::Vec2 dir = _moveDir;
    std::optional<MathLogic::Cone> cone;
    const bool heroTouched = touchesHeroShadow();
    // Touching the hero's shadow outranks everything else: direction and speed are both replaced,
    // and walls and other monsters are not consulted, so cone stays empty.
    if (heroTouched) {
        std::tie(dir, speed) = MathLogic::getVelocityMonstor2ByRole();
    } else {
        bool blocked = false;
        // Each live contact narrows the shared cone of allowed directions. Once a normal leaves no
        // direction open, blocked ends this loop and keeps the next one from starting.
        auto fold = [&](std::map<std::uint64_t, ContactRecord>& records) {
            for (auto it = records.begin(); it != records.end() && !blocked;) {
                const std::optional<engine::PhysicsVec2> normal = it->second.contact.normal();
                if (!normal) { // the other shape went away
                    it = records.erase(it);
                    continue;
                }
                // The sign recorded at contact begin orients the normal for this monster's side of
                // the pair.
                const engine::Vec2 n{normal->x * static_cast<float>(it->second.sign),
                                     normal->y * static_cast<float>(it->second.sign)};
                if (!MathLogic::getCanMoveDir(n, cone)) {
                    blocked = true;
                }
                ++it;
            }
        };
        fold(_monstors);
        fold(_walls);
        if (blocked) {
            speed = 0;
        }
    }
    // The cone is empty when nothing is touched, and the wanted direction then stands. Otherwise
    // it is bent into the cone so the monster slides along the obstacle, or it stops if no fit
    // exists.
    if (speed > 10 && cone) {
        const MathLogic::Cone snapped = MathLogic::snapCone(*cone);
        if (const auto fitted = MathLogic::fitToCone(snapped, dir, false)) {
            dir = *fitted;
        } else {
            speed = 0;
        }
    }
    // A speed of 10 or less counts as standing still. The direction is brought to length 1 first,
    // so the step depends on speed alone: 120 at dt 0.016 moves 1.92 units.
    if ((dir.x != 0 || dir.y != 0) && speed > 10) {
        dir = normalised(dir);
        setDir(dir);
        if (MonstorNode* view = getView()) {
            const float step = speed * static_cast<float>(dt);
            view->movePos(dir.x * step, dir.y * step);
        }
        // The bent direction is kept, so the next frame continues the slide until _askNextAct asks
        // the path logic again.
        _moveDir = dir;
    } else if (!heroTouched) {
        // Being stopped by an obstacle, or having no direction or speed, is reported to the path
        // logic. Standing against the hero is not, since that is no failure of the path.
        _pathLogic.missLKPoint();
    }
}

void Monstor::skillStep(double dt)
{
    IActiveSkill* skill = currentSkill();
    IActor* target = _logic ? _logic->getTarget() : nullptr;
    // Aim is worked out anew at each call, so a skill follows a moving target. It is empty when
    // there is no target or either position is unknown.
    auto aim = [&]() -> std::optional<std::pair<engine::Vec2, double>> {
        if (target == nullptr) {
            return std::nullopt;
        }
        const auto dir = getSkillDir();
        if (!dir) {
            return std::nullopt;
        }
        return std::make_pair(dir->first, bearingOf(dir->first));
    };
    if (skill != nullptr && skill->canPreperform() && _preTime) {
        *_preTime -= dt;
        // With a delay of 0.5 and frames of 0.2, _preTime goes 0.3, 0.1, -0.1: the first two
        // frames warn and the third performs.
        if (*_preTime > 0) {
            if (const auto a = aim()) {
                // The flag separates the one begin call from the updates after it. If there was no
                // aim at first, begin waits for the first frame that has one.
                if (!_prePerforming) {
                    _prePerforming = true;
                    skill->beginPrePerform(a->first, a->second);
                } else {
                    skill->updatePreperform(a->first, a->second);
                }
            }
            return;
        }
        // The countdown is cleared before the skill is called, so the next step takes the path
        // below. The warning ends even when no aim is left and nothing is performed.
        _preTime.reset();
        _prePerforming = false;
        skill->endPrePerform();
        if (const auto a = aim()) {
            skill->perform(a->first, a->second);
        }
        return;
    }
    // Reached when the countdown is spent or the skill has no pre-perform stage. While _tAct stays
    // SKILL this runs every frame, so perform is called repeatedly, each time with a fresh aim.
    _changeState(ILogic::UNLEASH_SKILL);
    if (skill != nullptr) {
        skill->endPrePerform();
        if (const auto a = aim()) {
            skill->perform(a->first, a->second);
        }
    }
}

void Monstor::setDir(engine::Vec2 dir)
{
    MonstorNode* view = getView();
    if (view == nullptr) {
        return;
    }
    // -1 faces right and 1 faces left. Between -0.15 and 0.15 the last facing stays, so a nearly
    // vertical walk does not flip the view back and forth.
    if (dir.x > 0.15F) {
        view->setDir(-1);
    } else if (dir.x < -0.15F) {
        view->setDir(1);
    }
}

bool Monstor::checkFindRole()
{
    // The monster looks for the hero only while it walks or is on the alert.
    if (isDead() || !(_state == ILogic::WALK || _tAct == ILogic::ALERT)) {
        return false;
    }
    IActor* target = _logic ? _logic->getTarget() : nullptr;
    if (target == nullptr) {
        return false;
    }
    const std::optional<engine::Vec2> other = target->getWorldPosition();
    const std::optional<engine::Vec2> own = getCachedWorldPosition();
    if (!other) {
        return true;
    }
    // Sight is assumed until an obstacle disproves it, so with no physics world or no own position
    // the target counts as seen.
    bool seen = true;
    if (engine::PhysicsWorld* physics = _world.getPhysicsWorld(); physics != nullptr && own) {
        // Only walls and water block the sight: the cast looks at nothing else.
        physics->rayCast(
            {own->x, own->y}, {other->x, other->y},
            [&](const engine::PhysicsRayHit& hit) {
                // Returning false ends the cast at the first blocker; one is enough to hide the
                // target.
                if (isCategory(hit.shape, cf::wall) || isCategory(hit.shape, cf::water)) {
                    seen = false;
                    return false;
                }
                return true;
            },
            static_cast<std::uint32_t>(cf::wall | cf::water));
    }
    // The target's point is handed over even when sight is blocked; the flag tells the path logic
    // which case it has.
    _pathLogic.setIsFindRole(seen);
    _pathLogic.setOtherMapPoint(_world.getMapPoint(*other));
    _pathLogic.setOtherPoint(*other);
    if (own) {
        _pathLogic.setSelfPoint(*own);
    }
    return seen;
}

std::optional<engine::Vec2> Monstor::getCachedWorldPosition()
{
    // Filled on demand for calls that come before the first onUpdate of a life, since reuse clears
    // it.
    if (!_worldPos) {
        _worldPos = IScript::getWorldPosition();
    }
    return _worldPos;
}

std::optional<engine::Vec2> Monstor::getFootWorldPos()
{
    MonstorNode* view = getView();
    return view != nullptr ? std::optional<engine::Vec2>(view->getFootWorldPos()) : std::nullopt;
}

std::optional<engine::Vec2> Monstor::getBodyTargetWorldPos()
{
    MonstorNode* view = getView();
    return view != nullptr ? std::optional<engine::Vec2>(view->getBodyTargetWorldPos()) : std::nullopt;
}

// The answer is the body target point for any slot name; the name itself only goes into the log
// line.
std::optional<engine::Vec2> Monstor::getSlotWolrdPos(const std::string& name)
{
    if (getView() == nullptr) {
        engine::logError("err Monstor:getSlotWolrdPos %s", name.c_str());
        return std::nullopt;
    }
    return getBodyTargetWorldPos();
}

float Monstor::getFootRadius() const
{
    MonstorNode* view = getView();
    return view != nullptr ? view->getFootRadius() : 0.0F;
}

// ---------------------------------------------------------------------------------------------
// Skill owner

void Monstor::beginSkill(std::span<const double> mults)
{
    if (mults.empty()) {
        return;
    }
    // The multipliers stand for attack, crash and bullet damage in that order, and missing ones
    // count as 1: {1.5, 2} gives attack x1.5, crash x2 and bullet x1. They apply to the current
    // props, not to the last result, so a repeated call does not compound.
    auto mult = [&](std::size_t i) { return i < mults.size() ? mults[i] : 1.0; };
    setAttackDmg(prop(cp::admg) * mult(0), prop(cp::adr));
    setCrashDmg(prop(cp::cdmg) * mult(1), prop(cp::cdr));
    setBulletDmg(prop(cp::rdmg) * mult(2), prop(cp::rdr));
}

void Monstor::endSkill()
{
    // Damage returns to the template's values and the skill's traces are cleared. The state is not
    // touched here. With the action name gone, onAnimationEnd no longer matches an action.
    damageFromTemplate();
    _curSkill.reset();
    _preTime.reset();
    _prePerforming = false;
    _curActionName.clear();
}

void Monstor::moveByDir(engine::Vec2 dir, float dist) { moveByDirOnTime(dir, dist, 0); }

void Monstor::moveByDirOnTime(engine::Vec2 dir, float dist, double seconds)
{
    setDir(dir);
    if (MonstorNode* view = getView()) {
        // dist is the real length of the move only if dir has length 1; nothing here normalises
        // it.
        view->movePosByTime(dir.x * dist, dir.y * dist, seconds);
    }
    _moveDir = dir;
}

std::optional<std::pair<engine::Vec2, float>> Monstor::getSkillDir()
{
    IActor* target = _logic ? _logic->getTarget() : nullptr;
    if (target == nullptr) {
        return std::nullopt;
    }
    const auto other = target->getWorldPosition();
    const auto own = getCachedWorldPosition();
    if (!other || !own) {
        return std::nullopt;
    }
    // Gives the unit direction to the target and the distance: from (0, 0) to (30, 40) it is (0.6,
    // 0.8) and 50. On the same spot both are zero.
    const engine::Vec2 d{other->x - own->x, other->y - own->y};
    return std::make_pair(normalised(d), length(d));
}

std::vector<IActor*> Monstor::getEnemyByAttackRangeList()
{
    std::vector<IActor*> heroes;
    // Records are kept per shape, so a hero touched by several shapes would appear several times;
    // the search lists each hero once. Handles of heroes that no longer exist are erased here.
    for (auto it = _heroHits.begin(); it != _heroHits.end();) {
        if (auto h = it->second.lock()) {
            if (std::find(heroes.begin(), heroes.end(), *h) == heroes.end()) {
                heroes.push_back(*h);
            }
            ++it;
        } else {
            it = _heroHits.erase(it);
        }
    }
    return heroes;
}

// ---------------------------------------------------------------------------------------------
// Actor contract

std::optional<IActor::HitResult> Monstor::applyBlood(std::optional<STATE> state, double amount)
{
    // A positive amount hurts and a negative one heals. With a maximum of 100 and 90 left, an
    // amount of -30 would give 120, is cut to 100, and the view shows +10.
    const double current = prop(cp::hp_cur);
    // A monster already dead (0 blood included) takes nothing more: it dies once.
    if (current < 0 || isDead()) {
        return std::nullopt;
    }
    const double max = prop(cp::hp);
    double next = current - amount;
    if (_isBoss) {
        // Sent before the outcome is decided, so the boss bar also hears of the killing blow. The
        // share is rounded down: 455 of 1000 is 45.
        const double percent = max > 0 ? std::floor(next / max * 100) : 0;
        _world.getEventMgr().fireAllEventByIDWithoutTarget(E::GAME_BLOOD_EVENT::BOSS, {percent});
    }
    bool killed = false;
    if (next <= 0) {
        // The blood is written to the table and the template before the state changes, so whatever
        // reads it during enterDead sees the final value.
        _curProp[cp::hp_cur] = next;
        _data->setHP(next);
        _changeState(ILogic::DEAD);
        killed = true;
    } else {
        // A heal stops at the maximum, as the hero's does.
        if (next > max) {
            next = std::max(max, current);
        }
        if (MonstorNode* view = getView()) {
            if (state == CRIT) {
                view->showCrit(next - current);
            } else {
                view->addBlood(next - current);
            }
        }
        _curProp[cp::hp_cur] = next;
        _data->setHP(next);
        refreshHPBar();
    }
    // The result reports the amount that was asked for, not the part left after a heal was cut at
    // the maximum.
    return HitResult{state.value_or(NORMAL), amount, killed};
}

void Monstor::refreshHPBar()
{
    MonstorNode* view = getView();
    if (view == nullptr) {
        return;
    }
    const double max = prop(cp::hp);
    // 30 of 120 shows 25; a maximum of 0 shows an empty bar instead of dividing by zero.
    view->setHPPercent(max > 0 ? prop(cp::hp_cur) / max * 100 : 0);
}

void Monstor::onPropChanged(std::string_view key, bool added)
{
    // checkCrashDmg reads the attack speed when it starts a cooldown, so a change needs no refresh
    // and leaves a running cooldown as it is.
    if (key == cp::aspd) {
        return;
    }
    if (key == cp::spd) {
        return; // the chase reads the speed each frame
    }
    if (key == cp::hp && added) {
        refreshHPBar();
        return;
    }
    refreshDamageValues();
}

bool Monstor::isUnflooredProp(std::string_view key) const { return key == cp::aspd; }

std::optional<double> Monstor::getBaseProp(std::string_view key) const { return _data->getPropByName(key); }

void Monstor::showEvade()
{
    if (MonstorNode* view = getView()) {
        view->showEvade();
    }
}

void Monstor::playBuffEffect(int effectId, int times, float)
{
    if (times == 1) {
        _world.playEffectOnce(effectId, getCachedWorldPosition().value_or(engine::Vec2{}), [] {});
    }
}

void Monstor::addEffect(int effectId, int times, const std::string& bone, std::optional<engine::Vec2> position,
                        float)
{
    if (effectId == 0 || times == 0) {
        return;
    }
    // A given position wins, then the named bone, then the monster's own position. If none is
    // known, no effect is played.
    std::optional<engine::Vec2> at = position;
    if (!at && !bone.empty()) {
        at = getSlotWolrdPos(bone);
    }
    if (!at) {
        at = getCachedWorldPosition();
    }
    if (at) {
        _world.playEffectOnce(effectId, *at, [] {});
    }
}

void Monstor::setInvisible(bool invisible)
{
    IActor::setInvisible(invisible);
    if (MonstorNode* view = getView()) {
        // While invisible the mask is built from wall, water and role alone. Becoming visible
        // restores the rule for the monstor category, which is why unuse calls this with false
        // before the object waits in the pool.
        view->setCollisionMask(invisible ? cf::createCustormCheckRule_rule({cf::wall, cf::water, cf::role})
                                         : cf::getCheckRule_func(cf::monstor).value_or(0));
    }
}

void Monstor::onComponentTrigger(int kind, const nlohmann::json&)
{
    if (kind == IComponentOwner::DEAD) {
        dead();
    }
}

std::pair<bool, IDamage::DmgParam> Monstor::checkCrashDmg()
{
    // Asking uses up the hit: a ready monster starts a cooldown of prop(aspd), which onLateUpdate
    // counts down. The damage is returned either way, so the caller must look at the flag first.
    // Attack and bullet parts are 0, so only crash damage counts.
    const bool ready = _crashReady;
    if (ready) {
        _crashReady = false;
        _crashTimer = prop(cp::aspd);
    }
    const DmgParam crash = getCrashParam();
    return {ready, DmgParam{crash.crash, 0, 0, crash.critBonus, crash.critChance}};
}

// ---------------------------------------------------------------------------------------------
// Off-screen arrow

std::optional<Monstor::TipPlace> Monstor::tipPlace(engine::Vec2 position, engine::Vec2 centre, float hw, float hh)
{
    const double dx = position.x - centre.x;
    const double dy = position.y - centre.y;
    // A position inside the camera rectangle, its edge included, needs no arrow. The test on hw
    // also guards the division below.
    if (!(std::abs(dx) > hw || std::abs(dy) > hh) || hw <= 0) {
        return std::nullopt;
    }
    // k is the slope of the screen's diagonal. A steeper target leaves through the top or bottom
    // edge, a flatter one through a side. With hw 400, hh 300 and a target at (800, 300), s is
    // 0.375 against 0.75, so the arrow sits on the right edge.
    const double k = static_cast<double>(hh) / hw;
    const double s = dy / dx; // +-inf straight above or below
    const double b = MONSTOR_TIP_BODER;
    double x = 0;
    double y = 0;
    // Degrees run clockwise from the right: straight down is 90, left 180 and straight up 270. A
    // target exactly to the right gives 360.
    double rotation = 0;
    auto alongY = [&](double edgeY) {
        y = edgeY;
        x = dy == 0 ? 0 : y * dx / dy;
    };
    if (dx >= 0 && dy >= 0) {
        if (s >= k) {
            alongY(hh - b);
        } else {
            x = hw - b;
            y = x * s;
        }
        rotation = 360 - std::atan(s) * kDegree;
    } else if (dx >= 0) {
        if (-s >= k) {
            alongY(-(hh - b));
        } else {
            x = hw - b;
            y = x * s;
        }
        rotation = std::atan(-s) * kDegree;
    } else if (dy <= 0) {
        if (s >= k) {
            alongY(-(hh - b));
        } else {
            x = -(hw - b);
            y = x * s;
        }
        rotation = 180 - std::atan(s) * kDegree;
    } else {
        if (-s >= k) {
            alongY(hh - b);
        } else {
            x = -(hw - b);
            y = x * s;
        }
        rotation = 180 + std::atan(-s) * kDegree;
    }
    // Moves the origin from the screen centre to the lower left corner. If the border were 20, the
    // target at (800, 300) would give x = 380 and y = 142.5, placed at (780, 442.5) with a
    // rotation of about 339.4.
    return TipPlace{{static_cast<float>(x + hw), static_cast<float>(y + hh)}, static_cast<float>(rotation)};
}

void Monstor::updateTipArrow()
{
    EventMgr& events = _world.getEventMgr();
    // Without an arrow and without anyone to make one, the fire below would do nothing.
    if (_tipArrow.isNil() && events.listenerCount(E::GAME_TIP_EVENT::ADD).value_or(0) == 0) {
        return;
    }
    const auto camera = _world.getCameraRect();
    const auto position = getCachedWorldPosition();
    if (!camera || !position || isDead()) {
        return;
    }
    const auto place = tipPlace(*position, camera->centre, camera->halfWidth, camera->halfHeight);
    // Back on screen, the arrow is given up; the next time the monster leaves the view a new one
    // is asked for.
    if (!place) {
        removeTipArrow();
        return;
    }
    if (!_tipArrow.isNil()) {
        events.fireEventByIDWithoutTarget(E::GAME_TIP_EVENT::UPDATE, {_tipArrow, place->rotation, place->position});
        return;
    }
    // Kind 2 is the boss's arrow and 1 everyone else's. The first value of the answer is kept
    // unread and handed back in later UPDATE and RECYLE events.
    const EventArgs answer =
        events.fireEventByIDWithoutTarget(E::GAME_TIP_EVENT::ADD, {_isBoss ? 2 : 1, place->rotation, place->position});
    if (!answer.empty()) {
        _tipArrow = answer.at(0);
    }
}

void Monstor::removeTipArrow()
{
    if (_tipArrow.isNil()) {
        return;
    }
    // The field is emptied before the event goes out, so a call that comes back in from a listener
    // finds no arrow and cannot return it twice.
    const EventValue arrow = _tipArrow;
    _tipArrow = EventValue{};
    _world.getEventMgr().fireEventByIDWithoutTarget(E::GAME_TIP_EVENT::RECYLE, {arrow});
}

// ---------------------------------------------------------------------------------------------
// Contacts

void Monstor::onContactBegin(engine::PhysicsShape* self, engine::PhysicsShape* other,
                             const engine::PhysicsContact* contact, int sign)
{
    _lastContactAnswer = false;
    if (self == nullptr || other == nullptr || contact == nullptr) {
        return;
    }
    const bool ownShadow = self->tag() == cf::tag::shadow;
    const bool otherShadow = other->tag() == cf::tag::shadow;
    // The hero makes two kinds of record: shadow on shadow, which steers chaseStep, and the damage
    // box on any hero shape, which feeds getEnemyByAttackRangeList. One contact yields at most one
    // of them, as the two need different own shapes.
    if (isCategory(other, cf::role)) {
        if (ownShadow && otherShadow) {
            _heroShadows[other->id()] = {*contact, sign};
        }
        if (self->tag() == cf::tag::damage) {
            // A shape whose script is not an actor leaves no record.
            if (auto* hero = dynamic_cast<IActor*>(scriptOf(other))) {
                _heroHits[other->id()] = hero->getActorHandle();
            }
        }
        _lastContactAnswer = true;
        return;
    }
    // Obstacles matter only to the shadow, the shape whose contacts chaseStep uses to bend the
    // path.
    if (!ownShadow) {
        return;
    }
    // Water stops a monster just as a wall does, so both share one map.
    if (isCategory(other, cf::wall) || isCategory(other, cf::water)) {
        _walls[other->id()] = {*contact, sign};
    } else if ((isCategory(other, cf::monstor) || isCategory(other, cf::boss)) && otherShadow) {
        _monstors[other->id()] = {*contact, sign};
    }
}

void Monstor::onContactSeparate(engine::PhysicsShape* self, engine::PhysicsShape* other, const engine::PhysicsContact*,
                                int)
{
    if (self == nullptr || other == nullptr) {
        return;
    }
    // Only the pair that made a record ends it: the damage box leaving the hero's foot must
    // not forget that the foot still stands on it.
    if (self->tag() == cf::tag::damage) {
        _heroHits.erase(other->id());
    }
    // Erasing an id that is absent does nothing, so all three maps are tried without asking what
    // kind of shape left.
    if (self->tag() == cf::tag::shadow) {
        _heroShadows.erase(other->id());
        _walls.erase(other->id());
        _monstors.erase(other->id());
    }
}

void Monstor::clearContacts()
{
    _heroShadows.clear();
    _heroHits.clear();
    _walls.clear();
    _monstors.clear();
}

std::size_t Monstor::getContactNum() const
{
    // Counts records, not actors: a hero shape touched by both the shadow and the damage box
    // counts twice.
    return _heroShadows.size() + _heroHits.size() + _walls.size() + _monstors.size();
}

// ---------------------------------------------------------------------------------------------
// Pool

void Monstor::reuse()
{
    if (MonstorNode* view = getView()) {
        view->reuse();
    }
    if (_isBoss) {
        _world.getEventMgr().fireAllEventByIDWithoutTarget(E::GAME_BOSS_COMMING::BOSS_COMMING);
        _world.getEventMgr().fireAllEventByIDWithoutTarget(E::GAME_BLOOD_EVENT::SHOW_BOSS);
    }
    // Written directly because _changeState would refuse to leave DEAD.
    _state = ILogic::IDLE;
    // A new life owes nothing to the last one's act.
    _tAct = ILogic::NONE;
    _tActId = 0;
    _tActName.clear();
    _moveDir = {};
    _curSkill.reset();
    _preTime.reset();
    _prePerforming = false;
    _curActionName.clear();
    _curBulletId.reset();
    _dmgFlag = 0;
    _worldPos.reset();
    for (std::int64_t id : _data->getSkill_passive()) {
        // An id of 0 stands for no skill.
        if (id != 0) {
            addPassiveSkill(static_cast<int>(id), 0);
        }
    }
    // This also drops the server record and resets the template, so setServerData must run after
    // reuse, not before it.
    reset();
}

void Monstor::unuse()
{
    _state = ILogic::S_NONE;
    if (MonstorNode* view = getView()) {
        view->unuse();
        view->setVisible(false);
    }
    // Lets go of the wave's shared record, so a monster waiting in the pool does not keep it
    // alive.
    _shareData.reset();
    clearObservers();
    removeAllComponents();
    setInvisible(false);
    removeTipArrow();
    // Done by hand, without waiting for onContactSeparate, so that the next life does not start
    // with old walls or heroes.
    clearContacts();
    reset();
}

void Monstor::reset()
{
    // Each skill that still exists is switched off and on again; the skills themselves stay
    // registered from one life to the next.
    for (auto& [id, weak] : _actSkills) {
        if (auto h = weak.lock()) {
            (*h)->disable();
            (*h)->enable();
        }
    }
    _serverData.reset();
    _data->reset();
    _pathLogic.reset();
    if (_logic) {
        _logic->reset();
    }
    // A fresh monster can deal crash damage at first touch; the cooldown begins only after that.
    _crashReady = true;
    _crashTimer = 0;
}

void Monstor::exit()
{
    // Only takes the node out of the tree; the clearing for the pool is the work of unuse.
    if (engine::Node* view = getNode()) {
        view->removeFromParent();
    }
}
