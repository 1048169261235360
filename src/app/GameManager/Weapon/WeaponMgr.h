#pragma once

#include "app/GameManager/IGameMgr.h"
#include "app/GameManager/Weapon/Weapon.h"
#include "app/GameManager/Weapon/WeaponFactory.h"

#include <cstdint>
#include <memory>
#include <vector>

class BattleContext;

// Owns every gun built for the battle's hero and runs their frame phases. The hero borrows
// its guns; exit (the end of the stage, after the hero has gone) forgets them all, so the list
// does not grow from stage to stage.
class WeaponMgr : public IGameMgr {
    KIND_CLASS(WeaponMgr)
public:
    explicit WeaponMgr(BattleContext& ctx);
    ~WeaponMgr() override;

    // Nothing for an id without a weapon row.
    Weapon* createWeaponByID(std::int64_t id);
    void setSoundPlayer(Weapon::SoundPlayer sound) { _sound = std::move(sound); }

    void onPreUpdate(double dt) override;
    void onUpdate(double dt) override;
    void onLateUpdate(double dt) override;
    void exit() override;

    std::size_t getWeaponNum() const { return _weaponList.size(); }

private:
    bool running() const { return canUpdate() && getState() != GAME_STATE::stop; }

    WeaponFactory _factory;
    Weapon::SoundPlayer _sound;
    std::vector<std::unique_ptr<Weapon>> _weaponList;
};
