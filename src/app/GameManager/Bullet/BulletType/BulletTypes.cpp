/*
 * Builds volleys: each pattern's fire() reads its row's arguments, finds an aim angle and makes
 * one bullet per shot, all through IBulletType::make(). Most patterns first make an aiming bullet,
 * because the angle from the start position to the target is read off a bullet; it then becomes
 * the centre shot or goes back to the pool. The row set by setBulletData() is shared state of the
 * pattern and must be in place before fire(), and readRange() runs before the first make(). Fans
 * and rows are laid out symmetrically about the aim, with helpers for the step and the row.
 */
#include "app/GameManager/Bullet/Bullet.h"
#include "app/GameManager/Bullet/BulletFactory.h"
#include "app/GameManager/Bullet/BulletType/IBulletType.h"
#include "app/GameManager/Bullet/Component/IFlyComponent.h"
#include "app/GameManager/IActor.h"
#include "engine/base/Log.h"
#include "engine/platform/Random.h"

#include <cmath>
#include <functional>

namespace {

// A zero vector comes back unchanged instead of being divided by 0, so a target exactly at the
// start position yields no direction.
engine::Vec2 unit(engine::Vec2 v)
{
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    return len > 0 ? engine::Vec2{v.x / len, v.y / len} : v;
}

// Drops bullets that could not be made, so a volley holds no null and its bullets can be used
// without a check.
void keep(Volley& volley, Bullet* bullet)
{
    if (bullet != nullptr) {
        volley.bullets.push_back(bullet);
    }
}

// The aiming bullet only told the volley its angle: back to its pool.
// The request of patterns that aim from the owner at the target: no angle, start or fire slot
// of their own.
FireRequest aimedAtTarget(const FireRequest& request)
{
    FireRequest aimed = request;
    aimed.angle.reset();
    aimed.startPos.reset();
    aimed.fireSlot.reset();
    return aimed;
}

// The bullet was not part of a volley and so never entered the live set; it goes straight to the
// pool without the manager's recycle list.
void giveBack(BulletFactory& factory, Bullet* bullet)
{
    if (bullet != nullptr) {
        factory.recycle(bullet);
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Shared steps

void IBulletType::setBulletData(const BulletData& data) { _data = data; }

// Overrides replace the owner's values before the row's damage is scaled, so a row damage of 200
// with a crash value of 15000 gives 300. The two crit values pass through unscaled. Without an
// owner the defaults of DmgParam are the starting point.
IDamage::DmgParam IBulletType::damageList(const BulletData& data, const IActor* owner,
                                          const std::vector<std::optional<double>>& override)
{
    IDamage::DmgParam p = owner != nullptr ? owner->getDmgParam() : IDamage::DmgParam{};
    // This order fixes what each position of the override list means; a nullopt entry keeps the
    // owner's value and entries past the fifth are ignored.
    double* slots[] = {&p.crash, &p.attack, &p.bullet, &p.critBonus, &p.critChance};
    for (std::size_t i = 0; i < 5 && i < override.size(); ++i) {
        if (override[i]) {
            *slots[i] = *override[i];
        }
    }
    return {data.damage(1) * p.crash / 10000, data.damage(2) * p.attack / 10000, data.damage(3) * p.bullet / 10000,
            p.critBonus, p.critChance};
}

// The angle between neighbours. An open fan has a bullet on both edges, so 90 degrees with 4
// bullets gives 30; on a full circle the edges coincide, so 360 with 4 gives 90. With
// fromFullCircle a spread above 360 is also divided by n: 720 with 4 gives 180 instead of 240.
float IBulletType::fanStep(float spread, int n, bool fromFullCircle)
{
    const bool full = fromFullCircle ? spread >= 360 : spread == 360;
    if (full && n > 0) {
        return spread / static_cast<float>(n);
    }
    if (spread > 0 && n > 1) {
        return spread / static_cast<float>(n - 1);
    }
    // One bullet, or no spread, needs no step; several bullets with no spread share one angle.
    return 0;
}

bool IBulletType::needsTarget(const FireRequest& request) const
{
    if (request.targetPos) {
        return true;
    }
    engine::logError("%s:fire needs a target position, bullet %lld fires nothing", getClassName(),
                     static_cast<long long>(_data ? _data->getID() : 0));
    return false;
}

// Gives null when no row is set, when there is neither a base angle nor a target to aim at, or
// when the factory has no bullet. The caller owns the decision to keep the result or give it back.
Bullet* IBulletType::make(BulletFactory& factory, const FireRequest& request, const Shot& shot)
{
    if (!_data || (!shot.baseAngle && !request.targetPos)) {
        return nullptr;
    }
    Bullet* bullet = factory.createBulletByID(_data->getID());
    if (bullet == nullptr) {
        return nullptr;
    }
    IActor* owner = request.owner;
    bullet->setOwner(owner);
    if (shot.maxDis) {
        bullet->setMaxDis(*shot.maxDis);
    } else {
        const double fix = owner != nullptr ? owner->getArFix() : 0;
        const double byMax = owner != nullptr ? owner->getArFixBymax() : 0;
        // The owner adds a fixed amount and a share of the base distance in ten-thousandths: 500
        // with a fix of 20 and a share of 1000 gives 500 + 20 + 50 = 570.
        bullet->setMaxDis(static_cast<float>(_distance + fix + byMax * _distance / 10000));
    }
    bullet->setSpeed(_speed);
    if (shot.delay) {
        bullet->setDelayTime(shot.delay);
        // The fire slot travels with a delay, so a pattern that sets no wait() does not pass it
        // on.
        if (shot.useFireSlot && request.fireSlot) {
            bullet->setFireSlot(request.fireSlot);
        }
    }
    if (shot.useStart) {
        bullet->setBeginPos(request.startPos);
    }
    engine::Vec2 dir;
    if (!shot.baseAngle) {
        // Read after the owner and a requested start have been set, as the aim is measured from
        // where the bullet will begin.
        const engine::Vec2 start = bullet->getBeginPos();
        const engine::Vec2 to = *request.targetPos;
        dir = shot.away ? unit({start.x - to.x, start.y - to.y}) : unit({to.x - start.x, to.y - start.y});
        bullet->setDir(dir);
    } else {
        // Base and offset are added without wrapping, so 350 plus 20 is stored as 370, while the
        // direction is computed from the same angle.
        const float a = *shot.baseAngle + shot.angleOffset;
        dir = Bullet::dirOf(a);
        bullet->setDirWithoutAngle(dir);
        bullet->setAngle(a);
    }
    for (std::int64_t buff : request.buffs) {
        bullet->addBuffID(buff);
    }
    bullet->setDmgParamList(damageList(*_data, owner, request.override));
    if (shot.lateral) {
        // +o moves the start to the right of the flight, -o to the left.
        const float o = *shot.lateral;
        // Needs the direction found above. For a flight along (0, 1) and o = 10 the offset is (10,
        // 0).
        bullet->setOffset(o * dir.y, -o * dir.x);
    }
    return bullet;
}

// ---------------------------------------------------------------------------------------------
// The ten patterns

Volley BulletSingleType::fire(BulletFactory& factory, const FireRequest& request)
{
    readRange(1, 2);
    Volley volley;
    Bullet* bullet = make(factory, request, Shot().angle(request.angle));
    if (bullet == nullptr) {
        return volley;
    }
    if (request.angle) {
        bullet->setDir(bullet->getDir());
    }
    // A requested angle is reported as it came; otherwise the angle is read from the aimed bullet.
    volley.angle = request.angle ? *request.angle : bullet->getAngle();
    keep(volley, bullet);
    return volley;
}

namespace {

// Parallel rows of types 2 and 101, laid out across the aim of the kept or returned aiming bullet.
void parallelRow(BulletFactory& factory, Bullet* aim, int n, float w, const std::function<Bullet*(float)>& at,
                 Volley& volley)
{
    // An odd row uses the aiming bullet as its centre: n = 5 and w = 10 give 0, 10, -10, 20 and
    // -20. An even row has no centre, so the aiming bullet goes back first and the pairs start
    // half a gap out: n = 4 gives 5, -5, 15 and -15.
    if (n % 2 == 1) {
        keep(volley, aim);
        for (int k = 1; k <= (n - 1) / 2; ++k) {
            keep(volley, at(static_cast<float>(k) * w));
            keep(volley, at(-static_cast<float>(k) * w));
        }
        return;
    }
    giveBack(factory, aim);
    for (int k = 0; k <= n / 2 - 1; ++k) {
        const float o = w / 2 + static_cast<float>(k) * w;
        keep(volley, at(o));
        keep(volley, at(-o));
    }
}

} // namespace

Volley BulletRectMulType::fire(BulletFactory& factory, const FireRequest& request)
{
    readRange(1, 2);
    Volley volley;
    if (!needsTarget(request)) {
        return volley;
    }
    const FireRequest aimed = aimedAtTarget(request);
    Bullet* aim = make(factory, aimed, Shot().noStart());
    if (aim == nullptr) {
        return volley;
    }
    // Taken before parallelRow(), which may return the aiming bullet to the pool, where a
    // following make() can pick it up again.
    const float a = aim->getAngle();
    volley.angle = a;
    const int n = static_cast<int>(arg(3));
    const float w = static_cast<float>(arg(4));
    parallelRow(
        factory, aim, n, w,
        [&](float o) { return make(factory, aimed, Shot().angle(a).side(o).noStart()); }, volley);
    return volley;
}

Volley BulletSectorMulType::fire(BulletFactory& factory, const FireRequest& request)
{
    readRange(1, 2);
    Volley volley;
    FireRequest shot = request;
    shot.fireSlot.reset();
    Bullet* aim = make(factory, shot, Shot().angle(request.angle));
    if (aim == nullptr) {
        return volley;
    }
    const float base = request.angle ? *request.angle : aim->getAngle();
    volley.angle = base;
    const float spread = static_cast<float>(arg(3));
    const int n = static_cast<int>(arg(4));
    // With a spread of 90, 3 bullets fly at 0 and ±45 from the base, and 4 bullets at ±15 and ±45.
    const float s = fanStep(spread, n, false);
    auto at = [&](float offset) { return make(factory, shot, Shot().angle(base).offset(offset)); };
    if (n % 2 != 0) {
        keep(volley, aim);
        for (int k = 1; k <= (n - 1) / 2; ++k) {
            keep(volley, at(static_cast<float>(k) * s));
            keep(volley, at(-static_cast<float>(k) * s));
        }
        return volley;
    }
    giveBack(factory, aim);
    for (int k = 0; k <= n / 2 - 1; ++k) {
        // An even full circle is built from opposite pairs starting on the aim itself: 4 bullets
        // give 0, 180, 90 and 270, where half steps would leave the aim line empty.
        if (spread == 360) {
            keep(volley, at(static_cast<float>(k) * s));
            keep(volley, at(180 + static_cast<float>(k) * s));
        } else {
            const float o = s / 2 + static_cast<float>(k) * s;
            keep(volley, at(o));
            keep(volley, at(-o));
        }
    }
    return volley;
}

// Makes a bullet just to learn the angle and returns it before the real shots are made. Nullopt
// means no aim could be found, and the volley is left empty.
std::optional<float> IBulletType::aimThenReturn(BulletFactory& factory, const FireRequest& request, Volley& volley)
{
    Bullet* aim = make(factory, request, Shot().angle(request.angle));
    if (aim == nullptr) {
        return std::nullopt;
    }
    volley.angle = request.angle ? *request.angle : aim->getAngle();
    giveBack(factory, aim);
    return volley.angle;
}

Volley BulletSectorSeriesType::fire(BulletFactory& factory, const FireRequest& request)
{
    readRange(1, 2);
    Volley volley;
    const std::optional<float> aimed = aimThenReturn(factory, request, volley);
    if (!aimed) {
        return volley;
    }
    const float base = *aimed;
    const float spread = static_cast<float>(arg(3));
    const int n = static_cast<int>(arg(4));
    const double t = arg(5) / 1000.0;
    const float s = fanStep(spread, n, true);
    for (int i = 1; i <= n; ++i) {
        // Sweeps from one edge to the other, one shot after another: a spread of 90, 4 bullets and
        // arg(5) = 200 give -45, -15, 15 and 45 with delays 0, 0.2, 0.4 and 0.6.
        const float offset = -s * static_cast<float>(n - 1) / 2 + static_cast<float>(i - 1) * s;
        keep(volley, make(factory, request,
                          Shot().angle(base).offset(offset).wait((i - 1) * t)));
    }
    return volley;
}

Volley BulletSectorSeriesMulType::fire(BulletFactory& factory, const FireRequest& request)
{
    readRange(1, 2);
    Volley volley;
    const std::optional<float> aimed = aimThenReturn(factory, request, volley);
    if (!aimed) {
        return volley;
    }
    const float base = *aimed;
    const float spread = static_cast<float>(arg(3));
    const int n = static_cast<int>(arg(4));
    const double t = arg(5) / 1000.0;
    const int m = static_cast<int>(arg(6));
    const float s = fanStep(spread, n, true);
    for (int j = 1; j <= m; ++j) {
        // All bullets of a wave share one delay, so the fan appears at once and is repeated m
        // times; n = 3 and m = 2 ask for 6 bullets.
        const double delay = (j - 1) * t;
        auto at = [&](float offset) {
            return make(factory, request,
                        Shot().angle(base).offset(offset).wait(delay));
        };
        if (n % 2 != 0) {
            // The centre shot is made anew for every wave, since the aiming bullet is already back
            // in the pool and carried no delay.
            keep(volley, at(0));
            for (int k = 1; k <= (n - 1) / 2; ++k) {
                keep(volley, at(static_cast<float>(k) * s));
                keep(volley, at(-static_cast<float>(k) * s));
            }
        } else {
            for (int k = 0; k <= n / 2 - 1; ++k) {
                const float o = s / 2 + static_cast<float>(k) * s;
                keep(volley, at(o));
                keep(volley, at(-o));
            }
        }
    }
    return volley;
}

Volley BulletSectorRandomType::fire(BulletFactory& factory, const FireRequest& request)
{
    readRange(1, 2);
    Volley volley;
    const bool odd = static_cast<int>(arg(4)) % 2 != 0;
    // Made with a wait of 0 because, for an odd count, this bullet is itself the first shot of the
    // series.
    Bullet* aim = make(factory, request, Shot().angle(request.angle).wait(0.0));
    if (aim == nullptr) {
        return volley;
    }
    const float base = request.angle ? *request.angle : aim->getAngle();
    volley.angle = base;
    // Here the spread is the reach to either side, not the whole width as in the fans: 30 covers
    // 60 degrees.
    const float spread = static_cast<float>(arg(3));
    const int n = static_cast<int>(arg(4));
    const double t = arg(5) / 1000.0;
    int more = n;
    if (odd) {
        keep(volley, aim);
        more = n - 1;
    } else {
        giveBack(factory, aim);
    }
    engine::Random& random = factory.getRandom();
    for (int i = 0; i < more; ++i) {
        // Evenly over [base - spread, base + spread).
        const float u = static_cast<float>(random.nextReal() * 2 - 1);
        // An odd series already has its shot at 0, so the others start one interval later. Either
        // way the delays run from 0 to (n - 1) * t.
        const double delay = (odd ? i + 1 : i) * t;
        keep(volley, make(factory, request,
                          Shot().angle(base).offset(spread * u).wait(delay)));
    }
    return volley;
}

Volley BulletLineType::fire(BulletFactory& factory, const FireRequest& request)
{
    readRange(1, 2);
    Volley volley;
    const std::optional<float> aimed = aimThenReturn(factory, request, volley);
    if (!aimed) {
        return volley;
    }
    const float base = *aimed;
    const double t = arg(3) / 1000.0;
    const int n = static_cast<int>(arg(4));
    for (int i = 0; i < n; ++i) {
        // The shots share one angle and differ in delay alone: n = 3 and t = 0.1 give 0, 0.1 and
        // 0.2.
        keep(volley, make(factory, request, Shot().angle(base).wait(i * t)));
    }
    return volley;
}

Volley BulletSingleArcType::fire(BulletFactory& factory, const FireRequest& request)
{
    readRange(1, 2);
    Volley volley;
    FireRequest shot = request;
    shot.fireSlot.reset();
    // The explicit range replaces the distance make() would derive, so the owner's range bonuses
    // do not apply to an arc.
    Bullet* bullet = make(factory, shot, Shot().angle(request.angle).range(10000.0F));
    if (bullet == nullptr) {
        return volley;
    }
    volley.angle = request.angle ? *request.angle : bullet->getAngle();
    // Built after make(), as it takes the finished bullet; the bullet then receives ownership
    // through addComponent().
    auto arc = std::make_unique<ArcFlyComponent>(*bullet);
    arc->setArc(static_cast<float>(arg(1)), static_cast<float>(arg(3)));
    bullet->addComponent(std::move(arc), Bullet::ComponentType::trail);
    keep(volley, bullet);
    return volley;
}

Volley BulletBothSideType::fire(BulletFactory& factory, const FireRequest& request)
{
    // The first argument is the count here, so the range columns sit one further on than in the
    // patterns above.
    readRange(2, 3);
    Volley volley;
    if (!needsTarget(request)) {
        return volley;
    }
    const FireRequest aimed = aimedAtTarget(request);
    Bullet* aim = make(factory, aimed, Shot().noStart());
    if (aim == nullptr) {
        return volley;
    }
    // Angle and direction are copied out before the aiming bullet is given back, as the loop may
    // get the same object again.
    const float a = aim->getAngle();
    const engine::Vec2 d = aim->getDir();
    volley.angle = a;
    giveBack(factory, aim);
    const int n = static_cast<int>(arg(1));
    const float w = static_cast<float>(arg(4));
    for (int i = 1; i <= n; ++i) {
        // Each step makes a pair flying at right angles to the aim, shifted along the aim line: w
        // = 10 puts the first pair at 5 ahead and 5 behind, the next at 15. The count is thus one
        // of pairs, 2n bullets in all.
        const float o = w / 2 + static_cast<float>(i - 1) * w;
        if (Bullet* left = make(factory, aimed, Shot().angle(a - 90).noStart())) {
            left->setOffset(o * d.x, o * d.y);
            keep(volley, left);
        }
        if (Bullet* right = make(factory, aimed, Shot().angle(a + 90).noStart())) {
            right->setOffset(-o * d.x, -o * d.y);
            keep(volley, right);
        }
    }
    return volley;
}

Volley BulletBackType::fire(BulletFactory& factory, const FireRequest& request)
{
    readRange(2, 3);
    Volley volley;
    if (!needsTarget(request)) {
        return volley;
    }
    const FireRequest aimed = aimedAtTarget(request);
    Bullet* aim = make(factory, aimed, Shot().noStart().awayFromTarget());
    if (aim == nullptr) {
        return volley;
    }
    // The aim runs from the target through the start, so the reported angle points away from the
    // target, and the row is laid across that line.
    const float a = aim->getAngle();
    volley.angle = a;
    const int n = static_cast<int>(arg(1));
    const float w = static_cast<float>(arg(4));
    parallelRow(
        factory, aim, n, w,
        [&](float o) { return make(factory, aimed, Shot().angle(a).side(o).noStart()); }, volley);
    return volley;
}
