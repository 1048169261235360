/*
 * Carries one projectile through a pooled life. Set-up calls give it an owner, start, direction
 * and range, fire makes it wait out its delay, and the pre-update that ends the delay puts it in
 * play. In play, onUpdate runs the components and onLateUpdate moves the view along the direction
 * and uses up the range. Contacts and the end of the range go to the hit component. A burst sets
 * _boomed and fires a RECYCLE event; the flag stops further flight, hits and damage reads until
 * reuse clears it.
 */
#include "app/GameManager/Bullet/Bullet.h"

#include "app/Define/DEFINE.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/ContactShape.h"
#include "app/GameManager/Bullet/BulletWorld.h"
#include "app/GameManager/Bullet/Component/IBoomComponent.h"
#include "app/GameManager/Bullet/Component/IFlyComponent.h"
#include "app/GameManager/Bullet/IBulletShooter.h"
#include "app/UI/Game/BulletNode.h"
#include "app/UI/MyNode.h"
#include "engine/physics/PhysicsBodyComponent.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/physics/PhysicsShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

KIND_DEFINE(Bullet, IScript, IPoolNode)

namespace cf = DEFINE::coliderFlag;

namespace {

constexpr float kDeg = 180.0F / std::numbers::pi_v<float>;

using ContactShape::isCategory;
using ContactShape::scriptOf;

} // namespace

Bullet::Bullet(BulletWorld& world, BulletData data) : _world(world), _data(std::move(data))
{
    const BulletRow& row = _data.row();
    _res = row.res;
    _effectHit = row.effectHit;
    _hitWall = row.hitWall;
    _scale = static_cast<float>(row.scale);
    _firePoint = row.fire;
    _baseThroughLimit = row.throughLimit;
    _throughWall = row.throughWall;
    _throughLimit = _baseThroughLimit;
    _sound = {row.fireSound, row.hitSound, row.hitWallSound};
    int res = -1;
    // An empty, non-numeric or out-of-range res ends as -1; std::stoi throws on the last two.
    try {
        res = _res.empty() ? -1 : std::stoi(_res);
    } catch (const std::exception&) {
        res = -1;
    }
    bindNode(std::make_unique<BulletNode>(world.getPhysicsWorld(), res, _scale, _throughWall ? 1 : 0));
    setState(none);
}

Bullet::~Bullet() = default;

// Angle 0 points along -x: (-1, 0) gives 0, (1, 0) gives 180, and (0.6, 0.8) gives 180 - 53.13 =
// 126.87, which dirOf turns back into the same vector.
float Bullet::angleOf(engine::Vec2 dir)
{
    // Rounding can push y just past 1, where asin would return NaN.
    const float y = std::clamp(dir.y, -1.0F, 1.0F);
    const float a = std::asin(y) * kDeg;
    return dir.x > 0 ? 180.0F - a : a;
}

engine::Vec2 Bullet::dirOf(float degrees)
{
    const float r = degrees / kDeg;
    return {-std::cos(r), std::sin(r)};
}

BulletNode* Bullet::getView() const { return dynamic_cast<BulletNode*>(getNode()); }

IBoomComponent* Bullet::getBoomComponent() const
{
    return static_cast<IBoomComponent*>(getComponentByType(IComponent::BULLET_BOOM));
}

IFlyComponent* Bullet::getFlyComponent() const
{
    return static_cast<IFlyComponent*>(getComponentByType(IComponent::BULLET_TRAIL));
}

// The weak handle leads to a pointer, so an owner whose handle has expired reads as nullptr
// instead of dangling.
IActor* Bullet::getOwner() const
{
    auto handle = _owner.lock();
    return handle ? *handle : nullptr;
}

// Takes ownership at once, so a component refused here for a missing or unknown kind, or for the
// wrong class, is destroyed on return.
void Bullet::addComponent(std::unique_ptr<IComponent> component, std::optional<int> kind)
{
    if (!component || !kind) {
        return;
    }
    if (*kind == ComponentType::boom) {
        auto* hit = dynamic_cast<IBoomComponent*>(component.get());
        if (hit == nullptr) {
            return;
        }
        _singleDmg = hit->isSingleDmg();
        hit->setParams(_data.row().argumentB);
        hit->setBullet(this);
    } else if (*kind == ComponentType::trail) {
        auto* fly = dynamic_cast<IFlyComponent*>(component.get());
        if (fly == nullptr) {
            return;
        }
        fly->setBullet(this);
    } else {
        return;
    }
    component->setOwner(this);
    IComponentOwner::addComponent(std::move(component));
}

// Pooled bullets keep their components, so the row parameters and the back pointer are handed over
// again before each component's own reuse.
void Bullet::installComponents()
{
    if (IBoomComponent* hit = getBoomComponent()) {
        _singleDmg = hit->isSingleDmg();
        hit->setParams(_data.row().argumentB);
        hit->setBullet(this);
        hit->reuse();
    }
    if (IFlyComponent* fly = getFlyComponent()) {
        fly->setBullet(this);
        fly->reuse();
    }
}

// Call once per life, after reuse: the through-limit bonus is added to the current value, so a
// second call would add it again.
void Bullet::setOwner(IActor* owner)
{
    _owner = owner != nullptr ? owner->getActorHandle() : std::weak_ptr<IActor*>{};
    _ownerKind = owner != nullptr && static_cast<const IPassiveSkillOwner*>(owner)->isMonstor() ? 1 : 2;
    // Cleared first, so an owner that is no shooter does not inherit the last owner's resource.
    _baseRes.reset();
    _shooter = dynamic_cast<IBulletShooter*>(owner);
    if (_shooter != nullptr) {
        _baseRes = _shooter->getBaseBulletRes();
    }
    if (BulletNode* view = getView()) {
        view->setResNode(_baseRes, false);
        view->setFlag(_ownerKind);
    }
    // Without a fire point a shot leaves from its owner unless the pattern gives a start.
    if (owner != nullptr && _firePoint.empty()) {
        if (auto at = owner->getWorldPosition()) {
            _beginPos = *at;
        }
    }
    if (owner != nullptr && !_firePoint.empty()) {
        if (auto slot = owner->getSlotWolrdPos(_firePoint)) {
            _beginPos = *slot;
        }
        // Makes the start of play read the slot again, since the owner may move during the delay.
        _fromFirePoint = true;
    }
    if (owner != nullptr) {
        // With a base limit of 1 and an owner fix of 2 the limit becomes 3; ignoreThrough or reuse
        // puts it back to 1.
        _throughLimit += static_cast<int>(owner->getThroughLimitFix());
    }
}

void Bullet::setBeginPos(std::optional<engine::Vec2> point)
{
    if (point) {
        _beginPos = *point;
    }
}

void Bullet::setOffset(std::optional<float> dx, std::optional<float> dy)
{
    _beginPos.x += dx.value_or(0);
    _beginPos.y += dy.value_or(0);
}

float Bullet::setDir(engine::Vec2 dir)
{
    _dir = dir;
    setAngle(angleOf(dir));
    return _angle;
}

void Bullet::setAngle(float degrees)
{
    _angle = degrees;
    if (BulletNode* view = getView()) {
        view->setAngle(degrees);
    }
}

std::optional<IDamage::DmgParam> Bullet::getDmgParamList() const
{
    if (_boomed) {
        return std::nullopt;
    }
    return _dmgList;
}

// Copies the range into the distance left, so setMaxDis must come before this call.
void Bullet::fire()
{
    setState(ready);
    _remainDis = _maxDis;
}

void Bullet::setState(State state)
{
    _state = state;
    BulletNode* view = getView();
    // Outside play the bullet is hidden and its body is off, so it takes no part in contacts while
    // waiting or pooled.
    if (state != play) {
        if (view != nullptr) {
            view->setVisible(false);
            view->disablePhysicsBody();
        }
        return;
    }
    if (view != nullptr) {
        view->setVisible(true);
        view->enablePhysicsBody();
    }
    IActor* owner = getOwner();
    // The owner can die during the delay; the shot then goes straight back to the manager through
    // onBoom, with no sound and no hit effect.
    if (owner == nullptr || owner->isDead()) {
        onBoom();
        return;
    }
    if (_fromFirePoint) {
        if (auto slot = owner->getSlotWolrdPos(_firePoint)) {
            _beginPos = *slot;
        }
    }
    if (_sound.fire) {
        _world.playSound(*_sound.fire);
    }
    if (view != nullptr) {
        view->setPosition(_beginPos);
    }
}

void Bullet::onPreUpdate(double dt)
{
    if (_state != ready) {
        return;
    }
    // A delay of 0.05 s with steps of 0.02 leaves 0.03, then 0.01, then falls below zero, so play
    // starts on the third call. Without a delay it starts on the first.
    _delay -= dt;
    if (_delay <= 0) {
        _delay = 0;
        setState(play);
    }
}

void Bullet::onUpdate(double dt)
{
    if (_state == play && !_boomed) {
        updateComponents(dt);
    }
}

// Range is counted as speed times time along the path, so _dir must have unit length for it to
// match the distance moved. At speed 600 and dt 0.05 a step is 30; a range of 100 leaves 70, 40,
// 10, then -20, and the bullet bursts on the fourth step after moving 120.
void Bullet::onLateUpdate(double dt)
{
    if (_state != play || _boomed) {
        return;
    }
    const float step = _speed * static_cast<float>(dt);
    if (engine::Node* view = getNode()) {
        const engine::Vec2 p = view->getPosition();
        view->setPosition(p.x + _dir.x * step, p.y + _dir.y * step);
    }
    _remainDis -= step;
    if (_remainDis <= 0) {
        boom();
    }
}

void Bullet::boom()
{
    if (_boomed) {
        return;
    }
    // The hit component runs before onBoom, because getDmgParamList returns nothing once _boomed
    // is set.
    if (IBoomComponent* hit = getBoomComponent()) {
        hit->perform(IBoomComponent::none, _effectHit, nullptr, getWorldPosition(), _angle);
    }
    onBoom();
}

void Bullet::onBoom()
{
    if (_boomed) {
        return;
    }
    // Set before the event goes out, so a nested call returns at the guard and one life sends a
    // single RECYCLE.
    _boomed = true;
    _world.getEventMgr().fireEventByIDWithoutTarget(MyEvent::GAME_BULLET_EVENT::RECYCLE, {getObjID()});
    if (BulletNode* view = getView()) {
        view->disablePhysicsBody();
    }
}

void Bullet::onContactBegin(engine::PhysicsShape* self, engine::PhysicsShape* other, const engine::PhysicsContact* contact,
                            int)
{
    if (self == nullptr || other == nullptr) {
        return;
    }
    // Walls are handled first and end the callback here, even when no script is found or the
    // bullet has burst. The hit point stays empty when the contact is null or has none.
    if (isCategory(other, cf::wall)) {
        IScript* wall = scriptOf(other);
        if (wall != nullptr && !_boomed) {
            std::optional<engine::Vec2> point;
            if (contact != nullptr) {
                if (auto p = contact->point()) {
                    point = engine::Vec2{p->x, p->y};
                }
            }
            if (IBoomComponent* hit = getBoomComponent()) {
                hit->perform(IBoomComponent::wall, _hitWall, wall, point, _angle);
            }
        }
        return;
    }
    // Only opposing sides count: a hero's bullet against a monstor or boss, a monstor's bullet
    // against the role. The other shape must also carry the body tag, so an actor's remaining
    // shapes do not register hits.
    const bool heroBulletOnMonstor =
        isCategory(self, cf::bullet) && (isCategory(other, cf::monstor) || isCategory(other, cf::boss));
    const bool monstorBulletOnHero = isCategory(self, cf::monstorBullet) && isCategory(other, cf::role);
    if ((!heroBulletOnMonstor && !monstorBulletOnHero) || other->tag() != cf::tag::body) {
        return;
    }
    auto* actor = dynamic_cast<IActor*>(scriptOf(other));
    if (actor == nullptr) {
        return;
    }
    // Actors listed by object id are passed through without a hit.
    for (std::int64_t id : _ignore) {
        if (id == actor->getObjID()) {
            return;
        }
    }
    if (!_boomed) {
        if (IBoomComponent* hit = getBoomComponent()) {
            hit->perform(IBoomComponent::monstor, _effectHit, actor, std::nullopt, _angle);
        }
    }
}

// The burst flag, owner and through limit are reset before installComponents, so a component's
// reuse already sees the bullet's fresh state.
void Bullet::reuse()
{
    if (BulletNode* view = getView()) {
        view->reuse();
    }
    _owner.reset();
    _shooter = nullptr;
    _ownerKind = 0;
    _boomed = false;
    _throughLimit = _baseThroughLimit;
    installComponents();
    setState(none);
}

// Clears the per-shot values on the way into the pool. _boomed stays as it is until reuse, so a
// burst bullet keeps ignoring contacts; the damage list is dropped by reset.
void Bullet::unuse()
{
    if (BulletNode* view = getView()) {
        view->unuse();
    }
    _fireSlot.reset();
    _fromFirePoint = false;
    _skillID = 0;
    _buffs.clear();
    _dir = {1, 0};
    _speed = 0;
    _remainDis = 0;
    _delay = 0;
    _ignore.clear();
    setState(none);
    if (IBoomComponent* hit = getBoomComponent()) {
        hit->unuse();
    }
    if (IFlyComponent* fly = getFlyComponent()) {
        fly->unuse();
    }
}
