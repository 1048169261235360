#pragma once

#include "app/GameManager/Weapon/Weapon.h"

#include <cstdint>
#include <memory>

class ConfigMgr;

// Builds a gun from its item_weapon row and the display resource of the bullet it fires.
class WeaponFactory {
public:
    explicit WeaponFactory(const ConfigMgr& config) : _config(config) {}

    // Nothing (and one error line) for an id without an item_weapon row.
    std::unique_ptr<Weapon> createWeaponByID(std::int64_t id, Weapon::SoundPlayer sound = {}) const;

private:
    const ConfigMgr& _config;
};
