#pragma once

#include "app/GameManager/Weapon/WeaponData.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// One gun of the hero: magazine, reserve, fire interval and reload, as a small state machine.
class Weapon {
public:
    enum class STATE {
        readyFire = 0, // marked to fire; waits for the shot
        ready = 1,
        wait = 2, // fired; the interval runs
        reload = 3,
        empty = 4,
        unload = 5, // put away
    };
    // Plays a sound by name (looping or once).
    using SoundPlayer = std::function<void(const std::string& name, bool loop)>;

    // The slowest interval a negative attack-speed bonus may give, as a factor of the gap.
    static constexpr double kSlowestGapFactor = 100;

    // bulletRes: the display resource of the bullet row the gun fires.
    Weapon(WeaponData data, std::optional<int> bulletRes, SoundPlayer sound = {});

    bool canFire() const { return _state == STATE::ready; }
    void readyFire();
    void fire();
    void addBullet(std::int64_t n);
    void beginReload();
    void finishReload();
    bool isReloadFinish() const { return _state != STATE::reload; }
    void unload();
    void load();
    // Attack-speed bonus in ten-thousandths.
    void setAspdProp(double p);

    void onPreUpdate(double) {}
    void onUpdate(double dt);
    void onLateUpdate(double) {}

    bool isBulletLimit() const { return _bulletLimit != -1; }
    // Reload progress in percent.
    double getCurBulletPerSlot() const;

    STATE getState() const { return _state; }
    std::int64_t getID() const { return _id; }
    const WeaponData& getData() const { return _data; }
    const std::string& getRes() const { return _data.getRes(); }
    std::int64_t getBulletNumPerSlot() const { return _bulletNumPerSlot; }
    std::int64_t getBulletMaxNum() const { return _bulletLimit; }
    std::int64_t getCurSlotLeftBulletNum() const { return _curSlotLeft; }
    std::int64_t getLeftBulletNum() const { return _leftBullet; }
    double getAttackRange() const { return _attackRange; }
    std::int64_t getBulletID() const { return _bulletID; }
    std::optional<int> getBulletRes() const { return _bulletRes; }
    std::int64_t getEffectID() const { return _data.getFireEffectID(); }
    const std::string& getEffectStrBone() const { return _data.getFireBone(); }
    const std::string& getIcon() const { return _data.getIcon(); }
    // Seconds.
    double getGap() const { return _gap; }
    double getCurGap() const { return _curGap; }
    double getReloadTime() const { return _reloadTime; }
    double getReloadTimeLeft() const { return _reloadLeft; }
    double getWaitLeft() const { return _waitLeft; }

private:
    void playSound(const std::string& name) const;

    WeaponData _data;
    std::int64_t _id = 0;
    double _gap = 0;
    double _curGap = 0;
    double _attackRange = 0;
    std::int64_t _bulletID = 0;
    std::int64_t _bulletLimit = -1;
    std::int64_t _bulletNumPerSlot = 0;
    std::int64_t _leftBullet = -1;
    std::int64_t _curSlotLeft = 0;
    double _reloadTime = 0;
    double _reloadLeft = 0;
    double _waitLeft = 0;
    std::optional<int> _bulletRes;
    SoundPlayer _sound;
    STATE _state = STATE::ready;
};
