/*
 * Turns a stage loadout into the finished stat table that the battle reads. The constructor copies
 * base stats, skills, tools and weapons out of the loadout, gathers the bonuses of the equipment
 * and weapons into one map of sums, and applies that map once as its last step. Because the items
 * share one map before anything is applied, percent bonuses of several items add up instead of
 * compounding.
 */
#include "app/GameManager/Role/RoleData.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/Define/DEFINE.h"
#include "engine/base/Log.h"

#include <charconv>
#include <cmath>

namespace {

namespace cp = DEFINE::constProp;
constexpr const char* kHero = "unit_hero";

// Reads the same "model" cell that the constructor also reads as text, here as a whole number for
// the animation record; 0 when it gives none.
std::int64_t modelID(const ConfigMgr& config, std::int64_t heroID)
{
    return config.getClientInt(kHero, heroID, "model").value_or(0);
}

// "key|value" with a whole or decimal value; false for anything else.
bool parseEntry(std::string_view entry, std::string& key, double& value)
{
    const auto bar = entry.find('|');
    // A bar in first place would mean an empty key, so it is refused like a missing bar.
    if (bar == std::string_view::npos || bar == 0) {
        return false;
    }
    key.assign(entry.substr(0, bar));
    const std::string_view number = entry.substr(bar + 1);
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The number must reach the end of the entry: "hp|12.5" passes, "hp|12x" does not. from_chars
    // also accepts "inf" and "nan", hence the isfinite test.
    return ec == std::errc() && end == number.data() + number.size() && std::isfinite(value);
}

void addEntries(const nlohmann::json* cell, double times, std::string_view table, std::int64_t id,
                RoleData::PropMap& sums)
{
    if (cell == nullptr || !cell->is_array()) {
        return;
    }
    for (const auto& entry : *cell) {
        std::string key;
        double value = 0;
        // The is_string test has to come first, as get_ref throws on another type.
        if (!entry.is_string() || !parseEntry(entry.get_ref<const std::string&>(), key, value)) {
            engine::logError("RoleData:addItemBonus %s %lld has a malformed entry %s", std::string(table).c_str(),
                             static_cast<long long>(id), entry.dump().c_str());
            // Only the bad entry is lost; the rest of the list still counts.
            continue;
        }
        // A key seen for the first time starts at 0, and repeats add up within an item and across
        // items.
        sums[key] += value * times;
    }
}

} // namespace

const std::vector<const char*>& RoleData::flatKeys()
{
    static const std::vector<const char*> keys = {cp::admg, cp::adr, cp::ar,  cp::aspd, cp::br,   cp::cdmg,
                                                  cp::cdr,  cp::chd, cp::cri, cp::def,  cp::eva,  cp::hp,
                                                  cp::hr,   cp::kbp, cp::kbpr, cp::rdmg, cp::rdr, cp::spd};
    return keys;
}

void RoleData::addItemBonus(const ConfigMgr& config, std::string_view table, std::int64_t id, std::int64_t level,
                            PropMap& sums)
{
    if (level <= 0) {
        level = config.getServerInt(table, id, "level_default").value_or(1);
    }
    addEntries(config.getServerProp(table, id, "property_equipped"), 1, table, id, sums);
    // Level 1 counts the upgrade zero times. At level 3, "admg|10" equipped and "admg|2" per
    // upgrade give 10 + 2 * 2 = 14.
    addEntries(config.getServerProp(table, id, "upgrade_add"), static_cast<double>(level - 1), table, id, sums);
}

void RoleData::applyBonuses(PropMap& props, const PropMap& sums)
{
    auto sum = [&](const char* key) {
        // Uses find because sums is const and a key without a bonus must read as 0.
        auto it = sums.find(key);
        return it == sums.end() ? 0.0 : it->second;
    };
    for (const char* key : flatKeys()) {
        props[key] += sum(key);
    }
    props[cp::hp_cur] += sum(cp::hp);
    props[cp::aspd_p] += sum(cp::aspd_p);
    // The flat bonus is already in the stat, so the percentage raises base and flat together: def
    // 100 with 20 flat and def_p 1000 becomes 120 + 12 = 132.
    props[cp::def] += props[cp::def] * sum(cp::def_p) / 10000;
    props[cp::spd] += props[cp::spd] * sum(cp::spd_p) / 10000;
    // Both life values get the same flat sum and the same ratio, so a hero who starts at full life
    // is still at full life afterwards.
    const double hpRaise = sum(cp::hp_p) / 10000;
    props[cp::hp] += props[cp::hp] * hpRaise;
    props[cp::hp_cur] += props[cp::hp_cur] * hpRaise;
}

RoleData::RoleData(const ConfigMgr& config, const RoleSvrData& svrData)
    : _heroID(svrData.getHeroID()), _aniData(config, modelID(config, svrData.getHeroID()))
{
    _name = config.getClientString(kHero, _heroID, "name").value_or(std::string());
    _model = config.getClientString(kHero, _heroID, "model").value_or(std::string());
    _scale = static_cast<double>(config.getClientInt(kHero, _heroID, "scale").value_or(100));
    _effectScale = static_cast<double>(config.getClientInt(kHero, _heroID, "scale_hit").value_or(100));

    _props = svrData.getProps();
    _props.try_emplace(cp::aspd_p, 0.0);
    _activeSkills = svrData.getActiveSkills();
    _passiveSkills = svrData.getPassiveSkills();
    _safeTime = static_cast<double>(svrData.getSafeTime()) / 1000;
    for (const auto& tool : svrData.getTools()) {
        // Keyed by id, so a later tool with the same id replaces the earlier one.
        _toolInfo[tool.id] = {tool.skillID, tool.num};
    }

    _firstWeapon = svrData.getFirstWeapon();
    // Logged only: construction goes on, and the weapon adds no bonuses below.
    if (_firstWeapon.id <= 0) {
        engine::logError("RoleData:setServerData firstWeapon is %lld", static_cast<long long>(_firstWeapon.id));
    }
    // The loadout marks a missing second weapon by its id, while here it becomes an empty
    // optional.
    if (svrData.getSecondWeapon().id > 0) {
        _secondWeapon = svrData.getSecondWeapon();
    }

    PropMap sums;
    for (const auto& equip : svrData.getEquips()) {
        if (equip.id > 0) {
            addItemBonus(config, "item_equip", equip.id, equip.level, sums);
        }
    }
    if (_firstWeapon.id > 0) {
        addItemBonus(config, "item_weapon", _firstWeapon.id, _firstWeapon.level, sums);
    }
    if (_secondWeapon) {
        addItemBonus(config, "item_weapon", _secondWeapon->id, _secondWeapon->level, sums);
    }
    // Must run once only, since it adds onto _props in place and a second run would count the
    // bonuses again.
    applyBonuses(_props, sums);
}

std::optional<double> RoleData::getPropByName(std::string_view key) const
{
    auto it = _props.find(key);
    if (it == _props.end()) {
        return std::nullopt;
    }
    return it->second;
}
