/*
 * Holds the settings of one weapon as values read at construction and offered through getters
 * without setters. The constructor fills everything in one pass, after which the object no longer
 * needs the config.
 */
#pragma once

#include <cstdint>
#include <string>

class ConfigMgr;

// One item_weapon row (client half). A missing cell reads 0 or empty.
class WeaponData {
public:
    // Does not test whether the row exists; WeaponFactory does that first.
    WeaponData(const ConfigMgr& config, std::int64_t id);

    std::int64_t getID() const { return _id; }
    const std::string& getRes() const { return _res; }
    std::int64_t getType() const { return _type; }
    std::int64_t getColor() const { return _color; }
    std::int64_t getAmmo() const { return _ammo; }
    // -1 for unlimited.
    std::int64_t getAmmoLitmit() const { return _ammoLimit; }
    // ms.
    std::int64_t getReloadTime() const { return _reloadTime; }
    // Weapon divides this and the reload time by 1000 to get seconds.
    std::int64_t getGap() const { return _gap; }
    // px.
    std::int64_t getRange() const { return _range; }
    std::int64_t getBulletID() const { return _bulletID; }
    // 0 when the fire cell has no number or a malformed one; the bone may be set even then.
    std::int64_t getFireEffectID() const { return _fireEffectID; }
    const std::string& getFireBone() const { return _fireBone; }
    const std::string& getIcon() const { return _icon; }
    // Blanks around both sound names are already removed. Weapon plays nothing for an empty name.
    const std::string& getFireSoundRes() const { return _fireSound; }
    const std::string& getLoadBulletSoundRes() const { return _reloadSound; }

private:
    std::int64_t _id = 0;
    std::string _res;
    std::int64_t _type = 0;
    std::int64_t _color = 0;
    std::int64_t _ammo = 0;
    std::int64_t _ammoLimit = -1;
    std::int64_t _reloadTime = 0;
    std::int64_t _gap = 0;
    std::int64_t _range = 0;
    std::int64_t _bulletID = 0;
    std::int64_t _fireEffectID = 0;
    std::string _fireBone;
    std::string _icon;
    std::string _fireSound;
    std::string _reloadSound;
};
