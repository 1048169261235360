/*
 * Fills a hero animation record with one lookup per name, by row id, column and sub-key, and keeps
 * no hold on the config afterwards.
 */
#include "app/GameManager/Role/RoleAniData.h"

#include "app/ConfigMgr/ConfigMgr.h"

namespace {
constexpr const char* kTable = "unit_hero_animation";
}

RoleAniData::RoleAniData(const ConfigMgr& config, std::int64_t id) : _id(id)
{
    // A lookup without a value becomes an empty string here, so users of the getters never meet an
    // optional.
    auto text = [&](const char* column, const char* sub) {
        return config.getClientString(kTable, id, column, sub).value_or(std::string());
    };
    _resId = text("res", "model");
    _backName = text("prefix", "back");
    _positiveName = text("prefix", "positive");
    _idleAni = text("common", "idle");
    _walkAni = text("common", "walk");
    _deadAni = text("common", "dead");
    _idleAttackAni = text("common", "idle_attack");
    _walkAttackAni = text("common", "walk_attack");
    _bodyColider = text("collision", "body");
    // The foot collider's name comes from the sub-key "shadow", not "foot".
    _footColider = text("collision", "shadow");
    _weaponSlotName = text("bones", "weapon");
    _hpBoneName = text("bones", "HP");
    _bloodBoneName = text("bones", "blood");
    _reloadBoneName = text("bones", "reload");
    _rotateWeaponBoneName = text("bones", "rotate_point");
    _effectBoneName = text("bones", "effect");
}
