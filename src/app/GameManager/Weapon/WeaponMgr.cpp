/*
 * Has guns built by the factory, owns them until exit and drives their timers while the manager is
 * running.
 */
#include "app/GameManager/Weapon/WeaponMgr.h"

#include "app/AudioMgr/AudioMgr.h"
#include "app/GameManager/BattleContext.h"
#include "app/GameManager/GameMgr.h"

KIND_DEFINE(WeaponMgr, IGameMgr)

WeaponMgr::WeaponMgr(BattleContext& ctx) : _factory(ctx.getConfigMgr())
{
    if (AudioMgr* audio = ctx.getGameMgr().getServices().audioMgr) {
        // The lambda keeps a plain pointer, so the audio manager must outlive the guns made with
        // it.
        _sound = [audio](const std::string& name, bool loop) { audio->playSound(name, loop); };
    }
}

WeaponMgr::~WeaponMgr() = default;

Weapon* WeaponMgr::createWeaponByID(std::int64_t id)
{
    // The gun gets a copy of the player, so a later setSoundPlayer reaches only guns made after
    // it.
    std::unique_ptr<Weapon> weapon = _factory.createWeaponByID(id, _sound);
    if (!weapon) {
        return nullptr;
    }
    _weaponList.push_back(std::move(weapon));
    // The gun lives on the heap, so this pointer survives growth of the list and ends with exit.
    return _weaponList.back().get();
}

void WeaponMgr::onPreUpdate(double dt)
{
    if (running()) {
        for (auto& weapon : _weaponList) {
            weapon->onPreUpdate(dt);
        }
    }
}

void WeaponMgr::onUpdate(double dt)
{
    // While this is false no time passes for the guns, so reloads and fire intervals stand still.
    if (running()) {
        for (auto& weapon : _weaponList) {
            weapon->onUpdate(dt);
        }
    }
}

void WeaponMgr::onLateUpdate(double dt)
{
    if (running()) {
        for (auto& weapon : _weaponList) {
            weapon->onLateUpdate(dt);
        }
    }
}

void WeaponMgr::exit()
{
    IGameMgr::exit();
    _weaponList.clear();
}
