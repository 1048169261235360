#pragma once

#include "app/GameManager/GameDataModel.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class ConfigMgr;

// The hero's loadout for one stage: its base stats from unit_hero, then what the enter-stage
// reply adds (tool, equipment, the two weapons).
class RoleSvrData {
public:
    struct Equip {
        std::int64_t id = 0, level = 0, quality = 0;
        bool operator==(const Equip&) const = default;
    };
    struct WeaponSlot {
        std::int64_t id = 0, level = 0;
        bool operator==(const WeaponSlot&) const = default;
    };
    struct Tool {
        std::int64_t id = 0, num = 0, skillID = 0;
        bool operator==(const Tool&) const = default;
    };
    using PropMap = std::map<std::string, double, std::less<>>;

    // The stat keys read from the server half of unit_hero.
    static const std::vector<const char*>& statKeys();

    RoleSvrData(const ConfigMgr& config, std::int64_t heroID);
    // The hero record of an enter-stage reply, added in the battle's order.
    static RoleSvrData fromRecord(const ConfigMgr& config, const GameDataModel::RoleSvrRecord& record);

    // Id 0 adds no tool; the tool's skill is the item's trigger.
    void addToolData(std::int64_t id, std::int64_t num);
    void addEquip(std::int64_t id, std::int64_t level, std::int64_t quality);
    void addSubWeapon(std::int64_t id, std::int64_t level);
    // Without a level the old one stays.
    void setDefaultWeapon(std::int64_t id, std::optional<std::int64_t> level = std::nullopt);

    std::int64_t getHeroID() const { return _heroID; }
    const WeaponSlot& getFirstWeapon() const { return _firstWeapon; }
    const WeaponSlot& getSecondWeapon() const { return _secondWeapon; }
    const std::vector<std::int64_t>& getActiveSkills() const { return _activeSkills; }
    const std::vector<std::int64_t>& getPassiveSkills() const { return _passiveSkills; }
    // Base stats by key; hp is the max life and hp_cur the life.
    const PropMap& getProps() const { return _props; }
    // The safe time after a contact hit, in ms.
    std::int64_t getSafeTime() const { return _safeTime; }
    const std::vector<Tool>& getTools() const { return _tools; }
    const std::vector<Equip>& getEquips() const { return _equips; }

private:
    const ConfigMgr& _config;
    std::int64_t _heroID = 0;
    WeaponSlot _firstWeapon;
    WeaponSlot _secondWeapon;
    std::vector<std::int64_t> _activeSkills;
    std::vector<std::int64_t> _passiveSkills;
    PropMap _props;
    std::int64_t _safeTime = 0;
    std::vector<Tool> _tools;
    std::vector<Equip> _equips;
};
