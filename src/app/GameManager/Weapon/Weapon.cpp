/*
 * Runs a gun as a state machine: readyFire marks a ready gun, fire spends a round, and onUpdate
 * counts the interval or the reload down and moves the state on. A finished reload fills the
 * magazine from the reserve, where -1 stands for an endless one. Row times are in milliseconds and
 * are kept here in seconds.
 */
#include "app/GameManager/Weapon/Weapon.h"

#include "app/Define/DEFINE.h"

#include <algorithm>

Weapon::Weapon(WeaponData data, std::optional<int> bulletRes, SoundPlayer sound)
    : _data(std::move(data)), _bulletRes(std::move(bulletRes)), _sound(std::move(sound))
{
    _id = _data.getID();
    _gap = static_cast<double>(_data.getGap()) / 1000;
    _curGap = _gap;
    _attackRange = static_cast<double>(_data.getRange());
    _bulletID = _data.getBulletID();
    _bulletLimit = _data.getAmmoLitmit();
    _bulletNumPerSlot = std::max<std::int64_t>(_data.getAmmo(), 0);
    // The first magazine comes out of the limit: a limit of 30 with a magazine of 12 leaves 18 in
    // reserve.
    _leftBullet = _bulletLimit > 0 ? std::max<std::int64_t>(_bulletLimit - _bulletNumPerSlot, 0) : _bulletLimit;
    _curSlotLeft = _bulletNumPerSlot;
    _reloadTime = static_cast<double>(std::max<std::int64_t>(_data.getReloadTime(), 0)) / 1000;
}

// Starts from the base gap each time, so bonuses replace one another: 10000 halves the gap, -5000
// doubles it. An interval already running keeps its length.
void Weapon::setAspdProp(double p)
{
    // A bonus at or below -10000 would divide by zero or go negative: keep to the slowest.
    const double factor = 1 + p / 10000;
    // At or past the slowest factor (with room for rounding) the gap is exactly the slowest.
    _curGap = factor * kSlowestGapFactor <= 1 + 1e-9 ? _gap * kSlowestGapFactor : _gap / factor;
}

void Weapon::readyFire()
{
    if (_state == STATE::ready) {
        _state = STATE::readyFire;
    }
}

void Weapon::fire()
{
    if (_state != STATE::readyFire || _curSlotLeft <= 0) {
        return;
    }
    playSound(_data.getFireSoundRes());
    --_curSlotLeft;
    _state = STATE::wait;
    _waitLeft = std::max(_curGap, DEFINE::aspd_range::fast);
    if (_curSlotLeft <= 0) {
        // Replaces the wait state set above, so the last round leads straight into the reload.
        beginReload();
    }
}

void Weapon::beginReload()
{
    playSound(_data.getLoadBulletSoundRes());
    _state = STATE::reload;
    _reloadLeft = _reloadTime;
}

void Weapon::finishReload()
{
    _state = STATE::ready;
    if (_leftBullet == -1) {
        _curSlotLeft = _bulletNumPerSlot;
    } else if (_leftBullet > 0) {
        // A short reserve gives a part-filled magazine: 5 left for a magazine of 12 loads 5.
        const std::int64_t moved = std::min(_leftBullet, _bulletNumPerSlot);
        _leftBullet -= moved;
        _curSlotLeft = moved;
    } else {
        _state = STATE::empty;
    }
}

void Weapon::addBullet(std::int64_t n)
{
    if (_bulletLimit == -1) {
        return;
    }
    // Reserve and magazine together stay within the limit: with limit 30 and 10 loaded, 15 plus 20
    // is cut to 20.
    _leftBullet = std::max<std::int64_t>(std::min(_leftBullet + n, _bulletLimit - _curSlotLeft), 0);
    if (_state == STATE::empty) {
        beginReload();
    }
}

void Weapon::unload()
{
    if (_state == STATE::reload) {
        // An interrupted reload starts over when the gun is taken out again.
        _reloadLeft = _reloadTime;
    }
    _state = STATE::unload;
}

void Weapon::load()
{
    _state = _curSlotLeft > 0 ? STATE::ready : STATE::reload;
}

void Weapon::onUpdate(double dt)
{
    switch (_state) {
    case STATE::reload:
        _reloadLeft -= dt;
        if (_reloadLeft <= 0) {
            finishReload();
        }
        break;
    case STATE::wait:
        _waitLeft -= dt;
        if (_waitLeft <= 0) {
            _state = STATE::ready;
        }
        break;
    default:
        break;
    }
}

double Weapon::getCurBulletPerSlot() const
{
    if (_reloadTime == 0) {
        return 0;
    }
    return (_reloadTime - _reloadLeft) / _reloadTime * 100;
}

void Weapon::playSound(const std::string& name) const
{
    if (_sound && !name.empty()) {
        _sound(name, false);
    }
}
