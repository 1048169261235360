#pragma once

#include "app/GameManager/IScript.h"
#include "app/PlazaManager/HeroRecord.h"
#include "app/PlazaManager/PlazaClock.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class ConfigMgr;

// The heroes the player owns, each with its weapons, and the current one. Empty until the
// first hero list; every lookup of a hero that is not owned answers nothing.
class HeroModel : public IScript {
    KIND_CLASS(HeroModel)
public:
    HeroModel(const ConfigMgr& config, PlazaClock clock);

    // The hero list: the current hero and the list anew (at most 32 heroes of 8 weapons).
    void setHeroData(const nlohmann::json& message);
    // A select reply: the current hero changes only on success.
    void changeUserHero(const nlohmann::json& reply);
    void reset() override;

    std::int64_t getCurHeroId() const { return _curHeroId; }
    std::shared_ptr<HeroRecord> getCurHeroInfo() const { return getHeroByUniqueid(_curHeroId); }
    const std::vector<std::shared_ptr<HeroRecord>>& getCurHeroList() const { return _ownHeroList; }
    std::shared_ptr<HeroRecord> getHeroByUniqueid(std::int64_t uniqueId) const;
    std::shared_ptr<HeroRecord> getHeroByid(std::int64_t heroId) const;

    // The current hero's worn weapon.
    std::shared_ptr<WeaponRecord> getHeroGuns() const;
    // An owned hero's worn weapon, or for a hero not owned a record of only its default weapon.
    std::shared_ptr<WeaponRecord> getHeroGuns(std::int64_t heroId) const;
    // The worn weapon of this very record (a trial and an owned hero may share a design id).
    static std::shared_ptr<WeaponRecord> getHeroGuns(const HeroRecord& hero) { return hero.wearweapon; }

    std::vector<std::shared_ptr<WeaponRecord>> getHeroWeapon(std::int64_t heroUniqueId) const;
    std::shared_ptr<WeaponRecord> getHeroWeaponData(std::int64_t heroUniqueId, std::int64_t weaponUniqueId) const;
    // Every attribute key with the server unit_hero value of the hero (0 when absent).
    std::map<std::string, double> getHeroAttr(std::int64_t heroId) const;
    // Trial seconds left: 0 when not owned, -1 when owned for good.
    std::int64_t getTryTime(std::int64_t heroId) const;

    static constexpr std::int64_t kMaxHeroes = 32;
    static constexpr std::int64_t kMaxWeapons = 8;

private:
    std::int64_t now() const { return _clock ? _clock() : 0; }

    const ConfigMgr& _config;
    PlazaClock _clock;
    std::int64_t _curHeroId = 0;
    std::vector<std::shared_ptr<HeroRecord>> _ownHeroList;
};
