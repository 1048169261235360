/*
 * Builds a hero's loadout in two steps: the constructor fills in defaults from the config row,
 * then fromRecord replays a reply through the add and set methods. Weapons are overwritten by
 * that, while equipment and tools are appended. Bonuses are not worked out here; ids and levels
 * are only stored. The config is kept by reference and used again when a tool is added, so it must
 * outlive the loadout.
 */
#include "app/GameManager/Role/RoleSvrData.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/Define/DEFINE.h"

namespace {

constexpr const char* kHero = "unit_hero";

// Accepts a list or a single value: [4, 7] gives two ids, a plain 4 gives one, a missing cell
// gives none. Entries that toInt cannot read are left out, so the result may be shorter than the
// list.
std::vector<std::int64_t> idList(const nlohmann::json* cell)
{
    std::vector<std::int64_t> ids;
    if (cell == nullptr) {
        return ids;
    }
    if (cell->is_array()) {
        for (const auto& entry : *cell) {
            if (auto id = ConfigMgr::toInt(&entry)) {
                ids.push_back(*id);
            }
        }
    } else if (auto id = ConfigMgr::toInt(cell)) {
        ids.push_back(*id);
    }
    return ids;
}

} // namespace

const std::vector<const char*>& RoleSvrData::statKeys()
{
    namespace cp = DEFINE::constProp;
    static const std::vector<const char*> keys = {cp::hp,  cp::def, cp::spd, cp::hr,  cp::br,   cp::cdmg, cp::admg,
                                                  cp::ar,  cp::aspd, cp::rdmg, cp::eva, cp::cri, cp::chd,  cp::kbp,
                                                  cp::kbpr, cp::cdr, cp::rdr,  cp::adr};
    return keys;
}

RoleSvrData::RoleSvrData(const ConfigMgr& config, std::int64_t heroID) : _config(config), _heroID(heroID)
{
    // Only the id is set. The level stays 0, which RoleData::addItemBonus later takes as a request
    // for the item's level_default.
    _firstWeapon.id = config.getClientInt(kHero, heroID, "weapon_default").value_or(0);
    _activeSkills = idList(config.getClientProp(kHero, heroID, "skill_active"));
    _passiveSkills = idList(config.getClientProp(kHero, heroID, "skill_passive"));
    for (const char* key : statKeys()) {
        // A missing cell is stored as 0, so each stat key is present in the map.
        _props[key] = static_cast<double>(config.getServerInt(kHero, heroID, key).value_or(0));
    }
    // Has to follow the loop that reads hp; the hero starts with full life.
    _props[DEFINE::constProp::hp_cur] = _props[DEFINE::constProp::hp];
    _safeTime = config.getServerInt(kHero, heroID, "safetime").value_or(0);
}

RoleSvrData RoleSvrData::fromRecord(const ConfigMgr& config, const GameDataModel::RoleSvrRecord& record)
{
    RoleSvrData data(config, record.heroID);
    if (record.tool) {
        data.addToolData(record.tool->id, record.tool->num);
    }
    for (const auto& equip : record.equips) {
        data.addEquip(equip.id, equip.level, equip.quality);
    }
    // Stored even when the id is 0; RoleData counts the second weapon only when its id is above 0.
    data.addSubWeapon(record.subWeapon.id, record.subWeapon.level);
    // Replaces the weapon_default read by the constructor.
    data.setDefaultWeapon(record.defaultWeapon.id, record.defaultWeapon.level);
    return data;
}

void RoleSvrData::addToolData(std::int64_t id, std::int64_t num)
{
    if (id == 0) {
        return;
    }
    // Tools are not checked for repeats. An item without a trigger gets skill 0.
    _tools.push_back({id, num, _config.getServerInt("item", id, "trigger").value_or(0)});
}

void RoleSvrData::addEquip(std::int64_t id, std::int64_t level, std::int64_t quality)
{
    _equips.push_back({id, level, quality});
}

void RoleSvrData::addSubWeapon(std::int64_t id, std::int64_t level)
{
    _secondWeapon = {id, level};
}

void RoleSvrData::setDefaultWeapon(std::int64_t id, std::optional<std::int64_t> level)
{
    _firstWeapon.id = id;
    if (level) {
        _firstWeapon.level = *level;
    }
}
