/*
 * Runs the hero of a battle: input events and contacts change its state, and the late update turns
 * that state into damage, movement and shots. Physics callbacks just record contacts or handle
 * drops; contactDamage, moveStep and autoAttack read the records once per frame. Firing takes two
 * steps, fire to aim and turn the weapon, afterTurn to release the bullet. Other objects are
 * mostly held by weak handles that are locked at each use, and results reach the UI and other
 * systems as events through the world's EventMgr.
 */
#include "app/GameManager/Role/Role.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/Define/DEFINE.h"
#include "app/Define/FillFormat.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/Drop/DropItem.h"
#include "app/GameManager/Effect/Effect.h"
#include "app/GameManager/GameCacheData/DropEntry.h"
#include "app/GameManager/MathLogic/MathLogic.h"
#include "app/GameManager/Notify/IVisitor.h"
#include "app/GameManager/Role/RoleWorld.h"
#include "app/UI/Game/Actor/RoleNode.h"
#include "app/GameManager/SkillMgr/IActiveSkill.h"
#include "app/GameManager/SkillMgr/IPassiveSkill.h"
#include "app/GameManager/Weapon/Weapon.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsBodyComponent.h"
#include "engine/physics/PhysicsShape.h"

#include <algorithm>
#include <cmath>

KIND_DEFINE(Role, IActor, IEffect)

namespace {

namespace E = MyEvent;
namespace cp = DEFINE::constProp;
namespace cf = DEFINE::coliderFlag;

// The contact-handling ids whose listeners exit removes as a whole.
constexpr std::string_view kOwnEvents[] = {E::GAME_CTL_EVENT::RUN, E::GAME_CTL_EVENT::STOP,
                                           E::GAME_SKILL_EVENT::ACTIVE::REPLACE_SKILL, E::GAME_CTL_EVENT::HIDE,
                                           E::GAME_CTL_EVENT::SHOW};

// Walks from a shape to its body, the component carrying that body, the node and finally the
// script. A break at any link gives nullptr, which callers must expect.
IScript* scriptOf(const engine::PhysicsShape* shape)
{
    if (shape == nullptr || shape->body() == nullptr) {
        return nullptr;
    }
    auto* component = dynamic_cast<engine::PhysicsBodyComponent*>(shape->body()->carrier());
    engine::Node* node = component != nullptr ? component->node() : nullptr;
    auto* view = dynamic_cast<MyNode*>(node);
    return view != nullptr ? view->getScript() : nullptr;
}

bool isCategory(const engine::PhysicsShape* shape, int category)
{
    // One shared bit is enough: a shape of category 6 matches flag 2, because 6 & 2 is not zero.
    return shape != nullptr && (shape->category() & static_cast<std::uint32_t>(category)) != 0;
}

engine::Vec2 unit(engine::Vec2 v)
{
    // {3, 4} has length 5 and becomes {0.6, 0.8}. A zero vector comes back as zero, which avoids a
    // division by zero.
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    return len > 0 ? engine::Vec2{v.x / len, v.y / len} : engine::Vec2{};
}

// Turns the contact normal by the sign that came with the contact: {0, 1} with sign -1 gives {0,
// -1}. A contact without a normal gives nullopt, and moveStep skips it.
std::optional<engine::Vec2> normalOf(const engine::PhysicsContact& contact, int sign)
{
    const auto normal = contact.normal();
    if (!normal) {
        return std::nullopt;
    }
    return engine::Vec2{normal->x * static_cast<float>(sign), normal->y * static_cast<float>(sign)};
}

} // namespace

// Members are initialized in declaration order, so _data must be declared ahead of _aniData, which
// reads the member and not the moved-from parameter. In the body the view is bound and configured
// first, then the properties are filled, then weapons and skills are added, since each stage uses
// the one before.
Role::Role(RoleWorld& world, RoleData data) : _world(world), _data(std::move(data)), _aniData(_data.getAniData())
{
    setBattleServices(&world.getEventMgr(), &world.getRandom());
    setEffectMgr(world.getEffectMgr(), world.getObjects());
    const std::string& res = _aniData.getResId();
    auto node = std::make_unique<RoleNode>(world.getPhysicsWorld(), DEFINE::fillFormat(DEFINE::res::role::game_role_ske, res),
                                           DEFINE::fillFormat(DEFINE::res::role::game_role_tex, res), "Armature");
    RoleNode* view = node.get();
    bindNode(std::move(node));
    view->setMyScale(_data.getScale());
    view->setDirFix(_aniData.getBackName(), _aniData.getPositiveName());
    view->setFootColider(_aniData.getStrFootColider());
    view->setBodyColider(_aniData.getStrBodyColider());
    registerEvents();

    _curProp = _data.getProps();
    // These bonuses start at 0 whatever the data holds. They must be present before createWeapons,
    // which reaches updateAtcRang and reads two of them.
    for (const char* key : {cp::ar_fix, cp::ar_fix_bymax, cp::passive_skill_duration_fix,
                            cp::passive_skill_duration_fix_bymax, cp::through_limit_fix, cp::trigger_ar_fix,
                            cp::trigger_ar_fix_bymax}) {
        _curProp[key] = 0;
    }
    // Adds 0 only when the data has no such property; a value from the data is kept.
    _curProp.try_emplace(cp::aspd_p, 0.0);
    _speed = prop(cp::spd);

    back_fix = _aniData.getBackName();
    front_fix = _aniData.getPositiveName();
    _backIdle = back_fix + _aniData.getStrIdleAni();
    _frontIdle = front_fix + _aniData.getStrIdleAni();
    _backRun = back_fix + _aniData.getStrWalkAni();
    _frontRun = front_fix + _aniData.getStrWalkAni();
    _dead = _aniData.getStrDeadAni();
    view->setChangeWeapon(_aniData.getWeaponSlotName(), back_fix, front_fix);
    view->setHPBones(_aniData.getHpBoneName());
    view->setBloodBones(_aniData.getBloodBoneName());
    view->setReloadBones(_aniData.getReloadBoneName());
    view->setRotationBones(_aniData.getRotateWeaponBoneName(), back_fix, front_fix);
    view->setEffectBones(_aniData.getEffectBoneName(), _data.getEffectScale());

    // The first entry into IDLE always plays, whatever the stored facing.
    _curState.state = STATE::RELOAD;
    changeState(STATE::IDLE);
    view->updateColider();
    createWeapons();
    _isSafeFlag = false;
    _safeDuringTime = 0;
    _canFire = true;
    refreshDamageValues();
    // Comes after createWeapons, because a skill that exchanges guns sends the icons of the
    // current weapon with its event.
    fillSkills();
    _bulletBuffList.clear();
    _dmgState = false;
    _flagVisible = true;
    refreshBloodDisplay();
}

// The listeners capture this, so they must go before the object does. The world has to outlive the
// role for this call to work.
Role::~Role()
{
    for (std::string_view id : kOwnEvents) {
        _world.getEventMgr().unregisterEventByID(id, this);
    }
}

RoleNode* Role::getRoleNode() const
{
    return dynamic_cast<RoleNode*>(getNode());
}

// Registers the listeners with this as their owner, the same key the destructor passes to remove
// them. An id added here also belongs in kOwnEvents, or its listener would outlive the role.
void Role::registerEvents()
{
    EventMgr& events = _world.getEventMgr();
    events.registerEventByID(
        E::GAME_CTL_EVENT::RUN,
        [this](const EventTarget&, const EventArgs& args) {
            // A RUN event without a direction keeps the previous one.
            if (const auto dir = args.opt<engine::Vec2>(0)) {
                _curDir = *dir;
            }
            changeState(STATE::RUN);
        },
        this);
    events.registerEventByID(
        E::GAME_CTL_EVENT::STOP, [this](const EventTarget&, const EventArgs&) { changeState(STATE::IDLE); }, this);
    events.registerEventByID(
        E::GAME_SKILL_EVENT::ACTIVE::REPLACE_SKILL,
        [this](const EventTarget&, const EventArgs& args) { exchangeSkill(args.opt<IScript*>(0).value_or(nullptr)); },
        this);
    events.registerEventByID(
        E::GAME_CTL_EVENT::HIDE, [this](const EventTarget&, const EventArgs&) { hide(); }, this);
    events.registerEventByID(
        E::GAME_CTL_EVENT::SHOW, [this](const EventTarget&, const EventArgs&) { show(); }, this);
}

// ---------------------------------------------------------------------------------------------
// States and facing

void Role::changeState(STATE state)
{
    const STATE cur = _curState.state;
    if (state == STATE::DEAD) {
        if (cur != STATE::DEAD) {
            enterDead();
        }
        return;
    }
    if (cur == STATE::DEAD || cur == STATE::BAN || cur == STATE::BANANIMATION) {
        return;
    }
    switch (state) {
    case STATE::IDLE:
        // Entering IDLE allows firing again, then shares the facing and animation code with RUN.
        // RUN leaves _canFire as it was.
        _canFire = true;
        [[fallthrough]];
    case STATE::RUN: {
        const bool stateChanged = cur != state;
        _curState.state = state;
        const DIR before = _curState.dir;
        setFacing();
        // The animation restarts only on a new state or a new facing. RUN may be requested
        // repeatedly, and fire re-enters the current state for each shot; without this test the
        // loop would jump back to its start.
        if (stateChanged || before != _curState.dir) {
            RoleNode* view = getRoleNode();
            if (view != nullptr) {
                const bool up = _curState.dir == DIR::UP;
                // Left and right share the front animations and differ just in the number given to
                // the view; up has its own back animations.
                view->setDir(up ? 3 : (_curState.dir == DIR::LEFT ? 1 : 2));
                if (state == STATE::IDLE) {
                    playLoop(up ? _backIdle : _frontIdle);
                } else {
                    playLoop(up ? _backRun : _frontRun);
                }
            }
        }
        break;
    }
    case STATE::BAN:
        _curState.state = STATE::BAN;
        _canFire = false;
        break;
    default:
        // RELOAD and BANANIMATION are never entered.
        break;
    }
}

void Role::setFacing()
{
    // The facing follows the aim and not the walking direction. An aim of {0.6, 0.8} faces up,
    // {-0.8, 0.6} faces left, and {0, -1} also faces left because x = 0 counts as left. Without an
    // aim the role faces right.
    const std::optional<engine::Vec2>& aim = _curState.shootDir;
    if (aim && aim->y >= 0.8F) {
        _curState.dir = DIR::UP;
    } else if (aim && aim->x <= 0) {
        _curState.dir = DIR::LEFT;
    } else {
        _curState.dir = DIR::RIGHT;
    }
}

void Role::playLoop(const std::string& animation)
{
    if (RoleNode* view = getRoleNode()) {
        view->playAnimation(
            animation, [this](const engine::ArmatureEvent& event) { onFrameEvent(event); }, -1);
    }
}

void Role::onFrameEvent(const engine::ArmatureEvent& event)
{
    // Reacts on the first pass of an animation (loop 0) and ignores the same event on later
    // passes, so a looping animation does not rebuild the collider each time round.
    if (event.name == _aniData.getChangeboxEvent() && event.loop == 0) {
        if (RoleNode* view = getRoleNode()) {
            view->updateColider(event.intValue);
        }
    }
}

void Role::enterDead()
{
    // Set before the animation and the event, so a listener that asks for another state is already
    // refused and DEAD is fired once.
    _curState.state = STATE::DEAD;
    _canFire = false;
    if (RoleNode* view = getRoleNode()) {
        view->playAnimation(
            _dead, [this](const engine::ArmatureEvent& event) { onFrameEvent(event); }, 1);
        view->showDead();
    }
    _world.getEventMgr().fireEventByIDWithoutTarget(E::GAME_ROLE_NT_EVENT::DEAD);
}

void Role::banAction()
{
    changeState(STATE::BAN);
}

void Role::resumeAction()
{
    // A dead role stays dead. For the others the step through IDLE also turns _canFire back on,
    // which BAN had switched off.
    if (isDead()) {
        return;
    }
    // Past the guard: BAN refuses every other change.
    _curState.state = STATE::RELOAD;
    changeState(STATE::IDLE);
}

void Role::resumeAnimation()
{
    // Unlike resumeAction this goes through the normal guard, so a banned role stays banned.
    if (!isDead()) {
        changeState(STATE::IDLE);
    }
}

// ---------------------------------------------------------------------------------------------
// Frames

void Role::onPreUpdate(double dt)
{
    if (RoleNode* view = getRoleNode()) {
        view->onPreUpdate(dt);
    }
}

void Role::onUpdate(double dt)
{
    if (RoleNode* view = getRoleNode()) {
        view->onUpdate(dt);
    }
    updateComponents(dt);
}

// The order matters: a hit that kills in contactDamage sets DEAD, so moveStep then stops at its
// state check and fire is blocked by _canFire. The camera and autoAttack come after the move and
// use the new position.
void Role::onLateUpdate(double dt)
{
    if (RoleNode* view = getRoleNode()) {
        view->onLateUpdate(dt);
    }
    updateCurSlot(false);
    contactDamage(dt);
    moveStep(dt);
    updateCameraPos();
    autoAttack();
}

// Moves a running role along _curDir, limited by what it touches. Contact normals build up a cone
// of allowed directions; a direction outside it is bent to fit, or the move is dropped when
// nothing fits.
void Role::moveStep(double dt)
{
    if (_curState.state != STATE::RUN || !_curDir) {
        return;
    }
    double speed = _speed;
    engine::Vec2 dir = *_curDir;
    std::optional<MathLogic::Cone> cone;
    // Both calls work on the same cone, so monsters and walls limit the move together. Once a
    // normal leaves no way to go, speed becomes 0 and the rest is skipped.
    auto narrow = [&](std::map<std::uint64_t, ContactRecord>& list) {
        for (const auto& [id, record] : list) {
            const auto normal = normalOf(record.contact, record.sign);
            if (!normal) {
                continue;
            }
            if (!MathLogic::getCanMoveDir(*normal, cone)) {
                speed = 0;
                return;
            }
        }
    };
    narrow(_monstorContacts);
    if (speed > 0) {
        narrow(_wallContacts);
    }
    if (speed > 0 && cone && MathLogic::isOutsideCone(*cone, dir)) {
        // Bending the direction lets the role slide along an obstacle instead of stopping at it.
        const auto fitted = MathLogic::fitToCone(*cone, dir, true);
        if (fitted) {
            dir = *fitted;
        } else {
            speed = 0;
        }
    }
    if ((dir.x != 0 || dir.y != 0) && speed > 10) {
        // Each velocity component is whole px/s before the frame time applies.
        const double vx = std::floor(dir.x * speed);
        // With a direction part of 0.5 and speed 205, 102.5 becomes 102, and a frame of 0.02 s
        // moves 2.04 px. Floor rounds downwards, so -0.5 gives -103. Speeds of 10 or less do not
        // move the role at all.
        const double vy = std::floor(dir.y * speed);
        if (RoleNode* view = getRoleNode()) {
            view->movePos(static_cast<float>(vx * dt), static_cast<float>(vy * dt));
        }
        checkNearestMapPoint();
    }
}

void Role::updateCameraPos()
{
    if (RoleNode* view = getRoleNode()) {
        // Sent every late update, whether or not the role moved, so the camera also follows moves
        // made through moveByDir.
        _world.getEventMgr().fireEventByIDWithoutTarget(E::GAME_MOVE_CAMERA::MOVE, {view->getPosition()});
    }
}

void Role::checkNearestMapPoint()
{
    if (RoleNode* view = getRoleNode()) {
        // Caches the map point nearest to the role. Code that changes the position has to call
        // this afterwards, as moveStep and moveByDir do, or _mapPoint goes stale.
        _mapPoint = _world.getNearestMapPoint(view->getPosition());
    }
}

void Role::hide()
{
    if (RoleNode* view = getRoleNode()) {
        view->setVisible(false);
    }
}

void Role::show()
{
    if (RoleNode* view = getRoleNode()) {
        view->setVisible(true);
    }
    checkNearestMapPoint();
}

void Role::reset()
{
    _isSafeFlag = false;
    if (RoleNode* view = getRoleNode()) {
        view->reset();
    }
}

void Role::clear()
{
    IEffect::clear();
    clearBuffEffects();
    _loopEffects.clear();
}

// Moves the view from its current parent to a holder owned by the role, so it does not go away
// together with that parent. A view without a parent is left alone, and the holder is created on
// first use.
void Role::keepView()
{
    engine::Node* view = getNode();
    if (view == nullptr || view->getParent() == nullptr) {
        return;
    }
    if (!_viewHold) {
        _viewHold = engine::Node::create();
    }
    // A view already under the holder needs no move; otherwise a failed move is logged and the
    // view stays where it was.
    if (view->getParent() != _viewHold.get() && !view->moveToParent(_viewHold.get())) {
        engine::logError("Role:keepView the view could not be taken out of its gate");
    }
}

// Takes the role apart in order: skills end while the view still exists, then the view exits and
// leaves its parent, and only then are the node and the holder let go. The holder may be that
// parent, so it must not be reset earlier.
void Role::exit()
{
    for (IPassiveSkill* skill : getPassiveSkillList()) {
        skill->endPerform();
    }
    // The slots are weak, so a skill that is already gone is skipped. Resetting them keeps a
    // recycled skill from being found again through its old handle.
    for (auto* slot : {&_activeSkill, &_fixActiveSkill, &_gunSkill}) {
        if (IActiveSkill* skill = liveSkill(*slot)) {
            skill->recycle();
        }
        slot->reset();
    }
    if (RoleNode* view = getRoleNode()) {
        view->exit();
        if (view->getParent() != nullptr) {
            view->removeFromParent();
        }
    }
    setNode(nullptr);
    _viewHold.reset();
    for (std::string_view id : kOwnEvents) {
        _world.getEventMgr().unregisterAllEventByID(id);
    }
}

// Like the other position getters, gives nullopt without a view, so callers can tell that case
// from a real position at the origin.
std::optional<engine::Vec2> Role::getFootWorldPos()
{
    RoleNode* view = getRoleNode();
    return view != nullptr ? std::optional(view->getFootWorldPos()) : std::nullopt;
}

std::optional<engine::Vec2> Role::getBodyTargetWorldPos()
{
    RoleNode* view = getRoleNode();
    return view != nullptr ? std::optional(view->getBodyTargetWorldPos()) : std::nullopt;
}

std::optional<engine::Vec2> Role::getSlotWolrdPos(const std::string& name)
{
    RoleNode* view = getRoleNode();
    if (view == nullptr) {
        engine::logError("Role:getSlotWolrdPos");
        return std::nullopt;
    }
    return view->getSlotWolrdPos(name);
}

float Role::getFootRadius() const
{
    RoleNode* view = getRoleNode();
    return view != nullptr ? view->getFootRadius() : 0;
}

// Shifts the role directly, without the state check and contact cone of moveStep. A direction of
// {0, 1} and length 30 moves it 30 along y.
void Role::moveByDir(engine::Vec2 dir, float length)
{
    if (RoleNode* view = getRoleNode()) {
        view->movePos(dir.x * length, dir.y * length);
    }
    checkNearestMapPoint();
}

void Role::playSkillAnimation(const std::string& name, int times)
{
    // Keeps a skill from replacing the death animation.
    if (isDead()) {
        return;
    }
    if (RoleNode* view = getRoleNode()) {
        // The name is given without its facing part; the prefix is picked from the facing at this
        // moment and does not change if the role turns later.
        const std::string& prefix = _curState.dir == DIR::UP ? back_fix : front_fix;
        view->playAnimation(
            prefix + name, [this](const engine::ArmatureEvent& event) { onFrameEvent(event); }, times);
    }
}

// ---------------------------------------------------------------------------------------------
// Contacts

void Role::onContactBegin(engine::PhysicsShape* self, engine::PhysicsShape* other, const engine::PhysicsContact* contact,
                          int sign)
{
    if (self == nullptr || other == nullptr || contact == nullptr) {
        return;
    }
    // Stays null when the other shape carries no actor, such as a wall. The record then has an
    // empty handle, which contactDamage and autoAttack skip after a failed lock.
    auto* actor = dynamic_cast<IActor*>(scriptOf(other));
    ContactRecord record{*contact, sign, actor != nullptr ? actor->getActorHandle() : std::weak_ptr<IActor*>()};
    // The role's own shape decides the meaning of a contact: shadow for blocking and crash damage,
    // testRadius for targets in firing range, body for picking up drops. Records are keyed by the
    // other shape's id, so a repeated begin replaces its entry.
    switch (self->tag()) {
    case cf::tag::shadow:
        if (isCategory(other, cf::wall) || isCategory(other, cf::water)) {
            _wallContacts[other->id()] = record;
        } else if (isCategory(other, cf::monstor) && other->tag() == cf::tag::shadow) {
            // Shadow must meet shadow here; a monster's other shapes neither block the role nor
            // cause crash damage.
            _monstorContacts[other->id()] = record;
        } else if (isCategory(other, cf::boss) && other->tag() == cf::tag::shadow) {
            _bossContacts[other->id()] = record;
        }
        break;
    case cf::tag::testRadius:
        if (isCategory(other, cf::monstor)) {
            _autoAttackMap[other->id()] = record;
        }
        break;
    case cf::tag::body:
        if (isCategory(other, cf::drop)) {
            pickUp(scriptOf(other));
        }
        break;
    default:
        break;
    }
}

void Role::onContactSeparate(engine::PhysicsShape* self, engine::PhysicsShape* other, const engine::PhysicsContact*,
                             int)
{
    if (self == nullptr || other == nullptr) {
        return;
    }
    switch (self->tag()) {
    case cf::tag::shadow:
        // The shape sits in at most one of the three lists, and erasing a missing id does nothing,
        // so its category need not be checked again.
        _wallContacts.erase(other->id());
        _monstorContacts.erase(other->id());
        _bossContacts.erase(other->id());
        break;
    case cf::tag::testRadius:
        _autoAttackMap.erase(other->id());
        break;
    case cf::tag::body:
        if (isCategory(other, cf::drop)) {
            auto* drop = dynamic_cast<DropItem*>(scriptOf(other));
            // Counterpart of REPLACE_SHOW in pickUp: walking away from an active skill drop
            // withdraws the offer to replace the held skill.
            if (drop != nullptr && drop->getType() == DropItem::ACTIVE_SKILL) {
                _world.getEventMgr().fireEventByIDWithoutTarget(E::GAME_SKILL_EVENT::ACTIVE::REPLACE_HIDE,
                                                                {static_cast<IScript*>(drop)});
            }
        }
        break;
    default:
        break;
    }
}

// Handles a drop touched by the body. Collecting is announced by an event with the drop's battle
// id; this method does not remove the drop itself.
void Role::pickUp(IScript* script)
{
    auto* drop = dynamic_cast<DropItem*>(script);
    if (drop == nullptr) {
        return;
    }
    EventMgr& events = _world.getEventMgr();
    IScript* asScript = drop;
    const auto collect = [&] {
        events.fireEventByIDWithoutTarget(E::GAME_DROP_EVENT::COLLECT, {drop->getObjID()});
    };
    switch (drop->getType()) {
    case DropItem::ACTIVE_SKILL:
        // With an active skill in hand nothing is collected yet. The event offers the exchange,
        // and a later REPLACE_SKILL event leads to exchangeSkill, which does the swap.
        if (getActiveSkill() != nullptr) {
            events.fireEventByIDWithoutTarget(E::GAME_SKILL_EVENT::ACTIVE::REPLACE_SHOW, {asScript});
            return;
        }
        // A row that makes no skill leaves the drop where it lies.
        if (!addActiveSkill(static_cast<int>(drop->getID()), ACTIVE)) {
            return;
        }
        collect();
        events.fireEventByIDWithoutTarget(E::GAME_PICK_SKILL_INFO::SHOW, {asScript});
        break;
    case DropItem::PASSIVE_SKILL:
        // A refused re-pick leaves the buff on the ground.
        if (!addPassiveSkillWithAni(static_cast<int>(drop->getID()), 0, true, drop->getDropPos())) {
            return;
        }
        collect();
        events.fireEventByIDWithoutTarget(E::GAME_PICK_SKILL_INFO::SHOW, {asScript});
        break;
    default:
        collect();
        break;
    }
}

// Lets one touching monster hurt the role, then ignores crashes for the safe time. With a safe
// time of 0.5 and frames of 0.2 the counter goes 0.3, 0.1, 0, so three frames pass without a check
// and the fourth can hurt again.
void Role::contactDamage(double dt)
{
    if (_isSafeFlag) {
        _safeDuringTime -= dt;
        if (_safeDuringTime <= 0) {
            _safeDuringTime = 0;
            _isSafeFlag = false;
        }
        return;
    }
    // A separate list of handles, because a hit can run code that changes _monstorContacts, and
    // that would upset a walk over the map itself.
    std::vector<std::weak_ptr<IActor*>> touching;
    for (const auto& [id, record] : _monstorContacts) {
        touching.push_back(record.actor);
    }
    for (const auto& weak : touching) {
        const auto handle = weak.lock();
        if (!handle) {
            continue;
        }
        const auto [hit, params] = (*handle)->checkCrashDmg();
        if (!hit) {
            continue;
        }
        // Set before the damage is worked out, so an evaded hit starts the safe time as well.
        _isSafeFlag = true;
        _safeDuringTime = _data.getSafeTime();
        const DmgResult result = calculateDmg(params.crash, 0, 0, params.critBonus, params.critChance);
        if (result.state == EVADE || !result.amount) {
            subBlood(EVADE, 0);
        } else {
            // A hit that lands costs at least 1: a computed 0.3 is raised to 1.
            subBlood(result.state, std::max(1.0, *result.amount));
        }
        // One hit per frame, however many monsters are touching.
        return;
    }
}

// ---------------------------------------------------------------------------------------------
// Weapons, aim and fire

void Role::createWeapons()
{
    _weaponList.clear();
    if (Weapon* first = _world.createWeapon(_data.getFirstWeapon().id)) {
        _weaponList.push_back(first);
    }
    if (_data.getSecondWeapon()) {
        if (Weapon* second = _world.createWeapon(_data.getSecondWeapon()->id)) {
            _weaponList.push_back(second);
        }
    }
    const double aspd = _data.getPropByName(cp::aspd_p).value_or(0);
    for (Weapon* weapon : _weaponList) {
        weapon->setAspdProp(aspd);
        weapon->unload();
    }
    // Already 1 when setWeapon(1) runs, so that call does not take it for a switch and leaves
    // _lastWeaponIndex alone.
    _curWeaponIndex = 1;
    if (!_weaponList.empty()) {
        setWeapon(1);
    }
}

// Equips a weapon by its 1-based index; an index outside the list changes nothing. The old weapon
// is unloaded before the new one is loaded, then range, look and UI follow the new weapon.
void Role::setWeapon(std::size_t index)
{
    if (index < 1 || index > _weaponList.size()) {
        return;
    }
    if (_curWeapon != nullptr) {
        _curWeapon->unload();
    }
    // Going from 1 to 2 stores 1 as the last index. Choosing the equipped weapon again must not
    // overwrite it, or the UI would name the same weapon twice.
    if (index != _curWeaponIndex) {
        _lastWeaponIndex = _curWeaponIndex;
    }
    _curWeaponIndex = index;
    _curWeapon = _weaponList[index - 1];
    _curWeapon->load();
    updateAtcRang();
    if (RoleNode* view = getRoleNode()) {
        view->changeWeaponRes(DEFINE::fillFormat(DEFINE::res::weapon::res, _curWeapon->getRes()));
        view->setFirePoint(_curWeapon->getEffectStrBone(), back_fix, front_fix);
    }
    updateCurSlot(true);
}

void Role::changeWeapon()
{
    if (_weaponList.size() < 2) {
        return;
    }
    // Toggles between the first two entries, which is why fewer than two weapons end the call
    // above.
    setWeapon(_curWeaponIndex == 1 ? 2 : 1);
}

void Role::updateAtcRang()
{
    if (_curWeapon == nullptr) {
        return;
    }
    // The share is in ten-thousandths: a range of 300 with a share of 2000 gives 300 * 1.2 = 360,
    // and a flat bonus of 40 makes 400. A negative result is raised to 0 before it reaches the
    // view.
    const double radius =
        _curWeapon->getAttackRange() * (1 + prop(cp::trigger_ar_fix_bymax) * 0.0001) + prop(cp::trigger_ar_fix);
    if (RoleNode* view = getRoleNode()) {
        view->changeAtcRange(static_cast<float>(std::max(radius, 0.0)));
    }
}

// Sends the ammo numbers to the UI, on every late update and after a weapon change. Only a change
// adds the two weapon resources, so a listener can tell the cases apart by the number of
// arguments.
void Role::updateCurSlot(bool switched)
{
    if (_curWeapon == nullptr) {
        return;
    }
    RoleNode* view = getRoleNode();
    const bool reloading = _curWeapon->getState() == Weapon::STATE::reload;
    // A weapon without a bullet limit counts as having ammo, so its reload is shown too. A limited
    // weapon with nothing left shows no reload bar.
    const bool hasAmmo = !_curWeapon->isBulletLimit() || _curWeapon->getLeftBulletNum() > 0;
    if (view != nullptr) {
        if (reloading && hasAmmo) {
            view->showHeadBullet();
            view->updateHeadBullet(_curWeapon->getCurBulletPerSlot());
        } else {
            view->hideHeadBullet();
        }
    }
    EventArgs args{_curWeapon->getCurSlotLeftBulletNum(), _curWeapon->getLeftBulletNum()};
    if (switched) {
        args.push(_curWeapon->getRes());
        const std::size_t last = _lastWeaponIndex;
        // An empty value stands in when no weapon was equipped before, which keeps the argument
        // count the same.
        args.push(last >= 1 && last <= _weaponList.size() ? EventValue(_weaponList[last - 1]->getRes()) : EventValue());
    }
    _world.getEventMgr().fireEventByIDWithoutTarget(E::GAME_SKILL_BT_EVENT::UPDATEGUN, args);
}

std::optional<int> Role::getBaseBulletRes() const
{
    if (_curWeapon == nullptr) {
        return std::nullopt;
    }
    return _curWeapon->getBulletRes();
}

// Packs each buff as a nested pair of id and count: buff 7 added twice becomes one entry {7, 2}.
EventArgs Role::getBulletBuffList() const
{
    EventArgs buffs;
    for (const auto& [id, count] : _bulletBuffList) {
        buffs.push(EventArgs{id, count});
    }
    return buffs;
}

void Role::addBulletByPercent(const EventArgs& args)
{
    if (_weaponList.size() < _mainWeaponIndex) {
        return;
    }
    const double fraction = args.opt<double>(0).value_or(0);
    Weapon* main = _weaponList[_mainWeaponIndex - 1];
    // The fraction applies to the weapon's maximum, not to what is left, and is rounded down: 0.25
    // of 30 gives 7 bullets.
    main->addBullet(static_cast<std::int64_t>(std::floor(fraction * static_cast<double>(main->getBulletMaxNum()))));
}

// Picks the nearest visible monster in range and fires at it when the weapon is ready. When there
// is nothing to aim at, or while reloading, the aim returns to the walking direction; it shows in
// the facing at the next changeState.
void Role::autoAttack()
{
    if (_curWeapon == nullptr) {
        return;
    }
    if (_curWeapon->canFire()) {
        IActor* best = nullptr;
        float bestDist = 999999;
        const std::optional<engine::Vec2> own = getPosition();
        for (const auto& [id, record] : _autoAttackMap) {
            const auto handle = record.actor.lock();
            if (!handle) {
                continue;
            }
            IActor* monstor = *handle;
            if (monstor->getInvisible()) {
                continue;
            }
            const std::optional<engine::Vec2> pos = monstor->getPosition();
            if (!pos || !own) {
                continue;
            }
            // Sums the x and y distances instead of taking the straight line, so {3, 4} counts as
            // 7 and wins over {0, 8}.
            const float dist = std::abs(pos->x - own->x) + std::abs(pos->y - own->y);
            if (dist < bestDist) {
                bestDist = dist;
                best = monstor;
            }
        }
        if (best != nullptr) {
            // If monsters are in range but none qualifies, neither branch runs and the old aim
            // stays.
            fire(*best);
        } else if (_autoAttackMap.empty()) {
            _curState.shootDir = _curDir;
        }
    } else if (_curWeapon->getState() == Weapon::STATE::reload) {
        _curState.shootDir = _curDir;
    } else if (_autoAttackMap.empty()) {
        _curState.shootDir = _curDir;
    }
}

// First half of a shot: aims, updates the facing, puts the weapon in its ready state and starts
// the turn. The bullet itself comes from afterTurn, once the view calls back.
void Role::fire(IActor& target)
{
    if (!_canFire || _curWeapon == nullptr) {
        return;
    }
    RoleNode* view = getRoleNode();
    const std::optional<engine::Vec2> aim = target.getBodyTargetWorldPos();
    if (view == nullptr || !aim) {
        return;
    }
    const std::optional<engine::Vec2> origin = view->getSlotWolrdPos(_aniData.getRotateWeaponBoneName());
    if (origin) {
        // Measured from the bone the weapon turns on, not from the role's position. Without that
        // bone the previous aim is kept.
        _curState.shootDir = unit(*aim - *origin);
    }
    if (_curState.state == STATE::IDLE || _curState.state == STATE::RUN) {
        // Asks for the state it is already in, so that setFacing picks up the new aim; the
        // animation changes only if the facing did.
        changeState(_curState.state);
    }
    _curWeapon->readyFire();
    // The callback holds weak handles rather than pointers, because the role or the target may be
    // gone by the time the turn ends.
    std::weak_ptr<IActor*> self = getActorHandle();
    std::weak_ptr<IActor*> aimed = target.getActorHandle();
    view->rotate2target(*aim, [self, aimed] {
        if (const auto handle = self.lock()) {
            static_cast<Role*>(*handle)->afterTurn(aimed);
        }
    });
}

void Role::afterTurn(std::weak_ptr<IActor*> aimed)
{
    // The role can die or lose its weapon between fire and this call, so both are checked again.
    if (isDead() || _curWeapon == nullptr) {
        return;
    }
    const auto handle = aimed.lock();
    // A target that ended during the turn becomes nullptr and the shot goes on, so bullet
    // observers and BORN listeners must accept a null target.
    IActor* target = handle ? *handle : nullptr;
    // These observers hear of the shot before the buff list is read, so a buff they add now still
    // goes into this bullet.
    for (IVisitor* observer : liveObservers(_bulletBuffObservers)) {
        observer->notify({static_cast<int>(BULLET_FIRE)});
    }
    const EventArgs buffs = getBulletBuffList();
    bool replaced = false;
    for (IVisitor* observer : liveObservers(_bulletObservers)) {
        const EventArgs answer =
            observer->notify({static_cast<int>(BULLET_FIRE), target, static_cast<IActor*>(this), buffs});
        // An observer that answers true as its first value takes over the bullet and suppresses
        // the normal BORN event. The remaining observers are still asked.
        if (!answer.empty() && answer.at(0).is<bool>() && answer.at(0).get<bool>()) {
            replaced = true;
        }
    }
    if (!replaced) {
        _world.getEventMgr().fireEventByIDWithoutTarget(
            E::GAME_BULLET_EVENT::BORN,
            {_curWeapon->getBulletID(), target, static_cast<IActor*>(this), buffs, EventArgs{}});
    }
    // Runs for a replaced bullet too, so the weapon's fire step and the muzzle effect do not
    // depend on who made the bullet.
    _curWeapon->fire();
    IEffect::addEffect(_curWeapon->getEffectID(), 1, {}, _curWeapon->getEffectStrBone(), std::nullopt, 180.0F);
    // Bullet buffs last for one shot; those meant for the next must be added again.
    _bulletBuffList.clear();
}

// ---------------------------------------------------------------------------------------------
// Skills

IActiveSkill* Role::liveSkill(const std::weak_ptr<IActiveSkill*>& handle)
{
    const auto locked = handle.lock();
    return locked ? *locked : nullptr;
}

// Adds the skills from the role's data. Without any tool the empty TOOL call still runs, because
// it tells the UI to show an empty tool slot. Passive ids of 0 or less are skipped.
void Role::fillSkills()
{
    for (std::int64_t id : _data.getActiveSkills()) {
        addActiveSkill(static_cast<int>(id), FIX_ACTIVE);
    }
    for (std::int64_t id : _data.getPassiveSkills()) {
        if (id > 0) {
            addPassiveSkill(static_cast<int>(id), 0);
        }
    }
    if (_data.getToolInfo().empty()) {
        addActiveSkill(std::nullopt, TOOL);
    }
    for (const auto& [toolId, info] : _data.getToolInfo()) {
        addActiveSkill(static_cast<int>(info.skillID), TOOL, false, info.count, toolId);
    }
}

// Asks for the skill by event and puts it in the slot for its kind: tool, gun or active. Returns
// whether a skill was made, which pickUp and exchangeSkill use to decide if the drop is consumed.
bool Role::addActiveSkill(std::optional<int> skillId, int kind, bool recalc, std::int64_t toolNum, std::int64_t toolId)
{
    EventMgr& events = _world.getEventMgr();
    IActiveSkill* skill = nullptr;
    if (skillId) {
        const EventArgs answer = events.fireEventByIDWithoutTarget(E::GAME_SKILL_EVENT::ACTIVE::ADDSKILL, {*skillId});
        // The answer may be empty or of another type when no listener makes the skill; skill then
        // stays null and the slots keep what they had.
        if (!answer.empty() && answer.at(0).is<IActiveSkill*>()) {
            skill = answer.at(0).get<IActiveSkill*>();
        }
    } else if (kind != TOOL) {
        engine::logError("Role:addActiveSkill not tool skill and skillID is nil");
    }
    if (kind == TOOL) {
        if (getToolSkill() != nullptr) {
            engine::logError("Role:addActiveSkill has added toolskill ");
        }
        if (skill != nullptr) {
            skill->setTp(TOOL);
            skill->setToolID(toolId);
            skill->setToolNum(static_cast<int>(toolNum));
            _toolSkill = skill->getSkillHandle();
            events.fireEventByIDWithoutTarget(E::GAME_SKILL_BT_EVENT::ADDSKILL,
                                              {skill->getSkillObjID(), skill->getIcon(), skill->canSelectDir(),
                                               static_cast<std::int64_t>(TOOL), toolNum});
            skill->setOwner(this);
        } else {
            events.fireEventByIDWithoutTarget(E::GAME_SKILL_BT_EVENT::ADDSKILL,
                                              {nullptr, nullptr, nullptr, static_cast<std::int64_t>(TOOL), nullptr});
        }
    } else if (skill != nullptr && skill->isExchangeGun()) {
        const std::string curIcon = _curWeapon != nullptr ? _curWeapon->getIcon() : std::string();
        const std::size_t last = _lastWeaponIndex;
        const std::string lastIcon =
            last >= 1 && last <= _weaponList.size() ? _weaponList[last - 1]->getIcon() : std::string();
        events.fireEventByIDWithoutTarget(E::GAME_SKILL_BT_EVENT::ADDGUN, {skill->getSkillObjID(), curIcon, lastIcon});
        skill->setOwner(this);
        if (IActiveSkill* old = getGunSkill(); old != nullptr && old != skill) {
            old->recycle();
        }
        _gunSkill = skill->getSkillHandle();
    } else if (skill != nullptr) {
        events.fireEventByIDWithoutTarget(E::GAME_SKILL_BT_EVENT::ADDSKILL,
                                          {skill->getSkillObjID(), skill->getIcon(), skill->canSelectDir(),
                                           static_cast<std::int64_t>(kind)});
        skill->setOwner(this);
        std::weak_ptr<IActiveSkill*>& slot = kind == FIX_ACTIVE ? _fixActiveSkill : _activeSkill;
        // The comparison with the new skill matters: if the same object came back, recycling it
        // would end the skill that was just given its owner.
        if (IActiveSkill* old = liveSkill(slot); old != nullptr && old != skill) {
            old->recycle();
        }
        slot = skill->getSkillHandle();
    }
    if (recalc && skill != nullptr) {
        skill->reCalculateCDTime();
    }
    return skill != nullptr;
}

// Adds a passive skill, or refreshes the one already held with the same id. False means that
// nothing was taken, and pickUp then leaves the drop on the ground.
bool Role::addPassiveSkillWithAni(int skillId, double extraTime, bool withAni, std::optional<engine::Vec2> startPos,
                                  const EventArgs& data)
{
    const double flatFix = prop(cp::passive_skill_duration_fix);
    const double shareFix = prop(cp::passive_skill_duration_fix_bymax);
    // The share is in ten-thousandths of the duration, rounded down: with a share of 1500, a
    // duration of 30 and a flat bonus of 2 the result is 2 + floor(4.5) = 6.
    auto fixOf = [&](const IPassiveSkill& skill) { return flatFix + std::floor(shareFix * skill.getDuration() / 10000); };
    for (IPassiveSkill* held : getPassiveSkillList()) {
        if (held->getID() == skillId) {
            if (held->isTimed()) {
                // A held skill gets the bonus time alone; extraTime counts for a new skill only.
                held->addTime(fixOf(*held));
            }
            held->setNeedAni(withAni, startPos);
            return held->updateLv();
        }
    }
    const EventArgs answer =
        _world.getEventMgr().fireEventByIDWithoutTarget(E::GAME_SKILL_EVENT::PASSIVE::ADDSKILL, {skillId});
    if (answer.empty() || !answer.at(0).is<IPassiveSkill*>() || answer.at(0).get<IPassiveSkill*>() == nullptr) {
        return false;
    }
    IPassiveSkill* skill = answer.at(0).get<IPassiveSkill*>();
    _passiveList[skill->getSkillObjID()] = skill->getSkillHandle();
    if (skill->isTimed()) {
        double extra = extraTime;
        if (flatFix > 0 || shareFix > 0) {
            extra += fixOf(*skill);
        }
        skill->addTime(extra);
    }
    // Time, data and animation are set before the owner, so that they are in place when setOwner
    // runs.
    skill->setData(data);
    skill->setNeedAni(withAni, startPos);
    skill->setOwner(this);
    return true;
}

// Returns a separate list of the skills still alive, so a caller can end skills while walking it.
// Expired handles are skipped but stay in the map.
std::vector<IPassiveSkill*> Role::getPassiveSkillList() const
{
    std::vector<IPassiveSkill*> live;
    for (const auto& [id, weak] : _passiveList) {
        if (const auto handle = weak.lock()) {
            live.push_back(*handle);
        }
    }
    return live;
}

void Role::exchangeSkill(IScript* script)
{
    auto* drop = dynamic_cast<DropItem*>(script);
    if (drop == nullptr) {
        return;
    }
    IActiveSkill* old = getActiveSkill();
    // Read now, because addActiveSkill recycles the old skill. Afterwards old is only compared
    // with null, not used.
    const std::int64_t oldID = old != nullptr ? old->getID() : 0;
    // Taken before COLLECT is fired, since the drop may be gone after that; the old skill is
    // dropped at this spot.
    const std::optional<engine::Vec2> where = drop->getDropPos();
    EventMgr& events = _world.getEventMgr();
    // The held skill stays, and the drop with it, when the row makes no skill.
    if (!addActiveSkill(static_cast<int>(drop->getID()), ACTIVE, true)) {
        return;
    }
    events.fireEventByIDWithoutTarget(E::GAME_DROP_EVENT::COLLECT, {drop->getObjID()});
    if (old != nullptr) {
        DropEntry entry;
        entry.type = DropItem::ACTIVE_SKILL;
        entry.id = oldID;
        events.fireEventByIDWithoutTarget(E::GAME_DROP_EVENT::DROP,
                                          {std::vector<DropEntry>{entry}, where.value_or(engine::Vec2{})});
    }
}

// ---------------------------------------------------------------------------------------------
// Life, properties, observers

std::optional<IActor::HitResult> Role::applyBlood(std::optional<IDamage::STATE> state, double amount)
{
    // Invincibility cancels a hit only after the damage observers have heard of it.
    if (amount > 0 && _dmgState) {
        return std::nullopt;
    }
    const double maxLife = prop(cp::hp);
    const double before = prop(cp::hp_cur);
    double life = before - amount;
    RoleNode* view = getRoleNode();
    if (life <= 0) {
        // Life is not raised to 0 here, so the stored value and the RULE_HERO_BLOOD event can be
        // negative; refreshBloodDisplay cuts it for the bar.
        changeState(STATE::DEAD);
    } else {
        life = std::min(life, maxLife);
        // The change as it happened: negative for damage, a heal cut at the maximum.
        if (view != nullptr && state == CRIT) {
            view->showCrit(life - before);
        } else if (view != nullptr) {
            view->addBlood(life - before);
        }
    }
    EventMgr& events = _world.getEventMgr();
    if (amount > 0) {
        events.fireAllEventByIDWithoutTarget(E::GAME_STAR_EVENT::HURT_HERO);
    }
    events.fireAllEventByIDWithoutTarget(E::GAME_STAR_EVENT::RULE_HERO_BLOOD, {life, maxLife});
    // Written directly, so onPropChanged does not run; the display is therefore refreshed by hand,
    // and only after the new value is stored.
    _curProp[cp::hp_cur] = life;
    refreshBloodDisplay();
    return HitResult{state.value_or(NORMAL), amount, false};
}

void Role::refreshBloodDisplay()
{
    const double maxLife = prop(cp::hp);
    // 30 of 120 life gives 25 percent. An overkill that left -20 is shown as 0.
    const double life = std::max(prop(cp::hp_cur), 0.0);
    // A maximum of 0 would divide by zero: the bar shows empty.
    const double percent = maxLife > 0 ? life / maxLife * 100 : 0;
    if (RoleNode* view = getRoleNode()) {
        view->setHPPercent(percent);
    }
    _world.getEventMgr().fireEventByIDWithoutTarget(E::GAME_BLOOD_EVENT::HERO, {percent, life, maxLife});
}

// Passes a changed property on to whatever holds a derived copy of it: weapon speed, walking
// speed, life bar or attack range. Other keys count as damage values. A new property with its own
// cached copy needs a branch here.
void Role::onPropChanged(std::string_view key, bool)
{
    if (key == cp::aspd_p) {
        if (_curWeapon != nullptr) {
            _curWeapon->setAspdProp(prop(cp::aspd_p));
        }
    } else if (key == cp::spd) {
        _speed = prop(cp::spd);
    } else if (key == cp::hp) {
        refreshBloodDisplay();
    } else if (key == cp::trigger_ar_fix || key == cp::trigger_ar_fix_bymax) {
        updateAtcRang();
    } else {
        refreshDamageValues();
    }
}

bool Role::isUnflooredProp(std::string_view key) const
{
    return key == cp::aspd_p;
}

std::optional<double> Role::getBaseProp(std::string_view key) const
{
    const std::optional<double> value = _data.getPropByName(key);
    if (!value) {
        // A string_view need not end in a zero byte, so its length is passed to the format along
        // with the pointer.
        engine::logError("Role:getBaseProp has not propName %.*s", static_cast<int>(key.size()), key.data());
    }
    return value;
}

void Role::showEvade()
{
    if (RoleNode* view = getRoleNode()) {
        view->showEvade();
    }
}

void Role::playBuffEffect(int effectId, int times, float rotation)
{
    // On the view's effect anchor.
    Effect* effect = IEffect::addEffect(effectId, times, {}, std::nullopt, std::nullopt, rotation);
    const BattleObjects* objects = _world.getObjects();
    // Effects started with a negative times are remembered by id so that stopBuffEffect can end
    // them. The entry is a reference through the battle's lookup, not a pointer, as the effect may
    // end by itself.
    if (times < 0 && effect != nullptr && objects != nullptr) {
        _loopEffects[effectId] = objects->refOf(*effect);
    }
}

void Role::addEffect(int effectId, int times, const std::string& bone, std::optional<engine::Vec2> position,
                     float rotation)
{
    // Without a position the effect belongs to the role, on the named bone or the default anchor.
    // With one it goes to the map's effects, converted to map space, and the bone is not used.
    if (!position) {
        IEffect::addEffect(effectId, times, {}, bone.empty() ? std::nullopt : std::optional<std::string>(bone),
                           std::nullopt, rotation);
        return;
    }
    if (IEffect* map = _world.getMapEffects()) {
        map->addEffect(effectId, times, {}, std::nullopt, _world.toMapSpace(*position), rotation);
    }
}

void Role::stopBuffEffect(int effectId)
{
    const auto found = _loopEffects.find(effectId);
    if (found == _loopEffects.end()) {
        return;
    }
    // An effect that has already ended resolves to null, and then only the entry is removed.
    if (Effect* effect = found->second.get()) {
        stop(effect);
    }
    _loopEffects.erase(found);
}

void Role::addBulletBuff(const EventArgs& args)
{
    if (const auto id = args.opt<std::int64_t>(0)) {
        // A missing id starts at 0 and becomes 1, so adding the same buff twice counts 2.
        ++_bulletBuffList[*id];
    }
}

void Role::removeBulletBuff(const EventArgs& args)
{
    const auto id = args.opt<std::int64_t>(0);
    if (!id) {
        return;
    }
    auto it = _bulletBuffList.find(*id);
    // Matches one addBulletBuff: a count of 2 falls to 1 and stays, a count of 1 falls to 0 and
    // the entry goes.
    if (it != _bulletBuffList.end() && --it->second <= 0) {
        _bulletBuffList.erase(it);
    }
}

// Like the other observer setters, ignores null and stores a weak handle, so registering does not
// keep the observer alive. A second observer under the same id replaces the first.
void Role::setBulletObserver(std::int64_t objId, IVisitor* observer)
{
    if (observer != nullptr) {
        _bulletObservers[objId] = observer->getVisitorHandle();
    }
}

void Role::setBulletBuffObserver(std::int64_t objId, IVisitor* observer)
{
    if (observer != nullptr) {
        _bulletBuffObservers[objId] = observer->getVisitorHandle();
    }
}

// Clears the id from both bullet lists, so one call is enough whichever of them it was registered
// in.
void Role::unsetBulletObserver(std::int64_t objId)
{
    _bulletObservers.erase(objId);
    _bulletBuffObservers.erase(objId);
}

void Role::addHurtObserver(std::int64_t objId, IVisitor* observer)
{
    if (observer != nullptr) {
        _hurtObservers[objId] = observer->getVisitorHandle();
    }
}

void Role::addCritHurtObserver(std::int64_t objId, IVisitor* observer)
{
    if (observer != nullptr) {
        _critObservers[objId] = observer->getVisitorHandle();
    }
}

void Role::addKillObserver(std::int64_t objId, IVisitor* observer)
{
    if (observer != nullptr) {
        _killObservers[objId] = observer->getVisitorHandle();
    }
}

// Returns the observers still alive and drops expired entries on the way. Callers walk the
// returned list, so an observer that unregisters itself while being notified does not disturb the
// loop.
std::vector<IVisitor*> Role::liveObservers(ObserverList& list)
{
    std::vector<IVisitor*> live;
    for (auto it = list.begin(); it != list.end();) {
        if (const auto handle = it->second.lock()) {
            live.push_back(*handle);
            ++it;
        } else {
            // erase returns the next entry; using the old iterator after it would be invalid.
            it = list.erase(it);
        }
    }
    return live;
}

// Hands the damage to the hurt observers as a single argument; the crit and kill versions below
// work the same way with their own lists.
void Role::onHurtMonstor(double damage)
{
    for (IVisitor* observer : liveObservers(_hurtObservers)) {
        observer->notify(EventArgs{damage});
    }
}

void Role::onCritHurtMonstor(double damage)
{
    for (IVisitor* observer : liveObservers(_critObservers)) {
        observer->notify(EventArgs{damage});
    }
}

void Role::onKillMonostor(double maxHP)
{
    for (IVisitor* observer : liveObservers(_killObservers)) {
        observer->notify(EventArgs{maxHP});
    }
}
