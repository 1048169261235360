#pragma once

#include "app/GameManager/Role/RoleAniData.h"
#include "app/GameManager/Role/RoleSvrData.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ConfigMgr;

// The battle's hero record: the loadout's stats with the equipment and weapon bonuses summed
// in, the hero's looks and its animation record.
class RoleData {
public:
    using PropMap = RoleSvrData::PropMap;
    struct ToolInfo {
        std::int64_t skillID = 0, count = 0;
        bool operator==(const ToolInfo&) const = default;
    };

    // Keys added as they stand, and the percent keys applied after them.
    static const std::vector<const char*>& flatKeys();

    RoleData(const ConfigMgr& config, const RoleSvrData& svrData);

    // The "prop|value" entries of one item's property_equipped and upgrade_add, the upgrade
    // counted (level - 1) times; a level of 0 or less takes the item's level_default.
    static void addItemBonus(const ConfigMgr& config, std::string_view table, std::int64_t id, std::int64_t level,
                             PropMap& sums);
    // Flat keys added, then aspd_p added and def_p, hp_p, spd_p raising their stat by
    // value / 10000 of itself; hp and hp_p raise max and current life alike.
    static void applyBonuses(PropMap& props, const PropMap& sums);

    std::int64_t getHeroID() const { return _heroID; }
    const std::string& getName() const { return _name; }
    const std::string& getModel() const { return _model; }
    const RoleAniData& getAniData() const { return _aniData; }
    // Percent.
    double getScale() const { return _scale; }
    double getEffectScale() const { return _effectScale; }

    const PropMap& getProps() const { return _props; }
    // The flat keys, aspd_p and hp_cur; nothing for another key.
    std::optional<double> getPropByName(std::string_view key) const;

    const std::vector<std::int64_t>& getActiveSkills() const { return _activeSkills; }
    const std::vector<std::int64_t>& getPassiveSkills() const { return _passiveSkills; }
    // Seconds.
    double getSafeTime() const { return _safeTime; }
    // By tool id, in id order.
    const std::map<std::int64_t, ToolInfo>& getToolInfo() const { return _toolInfo; }
    const RoleSvrData::WeaponSlot& getFirstWeapon() const { return _firstWeapon; }
    const std::optional<RoleSvrData::WeaponSlot>& getSecondWeapon() const { return _secondWeapon; }

private:
    std::int64_t _heroID = 0;
    std::string _name;
    std::string _model;
    RoleAniData _aniData;
    double _scale = 100;
    double _effectScale = 100;
    PropMap _props;
    std::vector<std::int64_t> _activeSkills;
    std::vector<std::int64_t> _passiveSkills;
    double _safeTime = 0;
    std::map<std::int64_t, ToolInfo> _toolInfo;
    RoleSvrData::WeaponSlot _firstWeapon;
    std::optional<RoleSvrData::WeaponSlot> _secondWeapon;
};
