/*
 * Checks that the weapon row exists, reads it, looks up its bullet's resource in a second table
 * and builds the gun from both.
 */
#include "app/GameManager/Weapon/WeaponFactory.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "engine/base/Log.h"

std::unique_ptr<Weapon> WeaponFactory::createWeaponByID(std::int64_t id, Weapon::SoundPlayer sound) const
{
    if (_config.getClientProp("item_weapon", id, "id") == nullptr) {
        engine::logError("WeaponFactory:createWeaponByID no weapon %lld", static_cast<long long>(id));
        return nullptr;
    }
    WeaponData data(_config, id);
    std::optional<int> bulletRes;
    // A missing bullet resource is no error: the gun is built with an empty one.
    if (const auto res = _config.getClientInt("skill_bullet", data.getBulletID(), "res")) {
        bulletRes = static_cast<int>(*res);
    }
    return std::make_unique<Weapon>(std::move(data), bulletRes, std::move(sound));
}
