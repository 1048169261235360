/*
 * Builds a PassiveSkillData from the passive skill table. The row is looked up first, then its
 * client columns (texts, icons, effects, sounds) and server columns (type, arguments, timing,
 * stacking) are copied through the setters.
 */
#include "app/GameManager/Skill/PassiveSkillData.h"

#include "app/GameManager/Skill/SkillRow.h"

namespace {
constexpr const char* kTable = "skill_passive";
}

std::optional<PassiveSkillData> PassiveSkillData::read(const ConfigMgr& config, std::int64_t rowID)
{
    const std::optional<std::int64_t> id = SkillRow::idOf(config, kTable, rowID);
    // Without an id there is no row to read, so the caller gets an empty optional and must check
    // it.
    if (!id) {
        return std::nullopt;
    }
    const SkillRow row(config, kTable, *id);
    PassiveSkillData data;
    data.setID(*id);
    data.setName(row.clientText("name"));
    data.setEffectID(row.clientInt("effect_cast"));
    data.setKeepEffectID(row.clientInt("effect_buff"));
    data.setSpecialFlag(row.clientInt("special_flag"));
    data.setSkillIcon(row.clientText("icon"));
    data.setDropSkillIcon(row.clientText("res_drop"));
    data.setStrDesc(row.clientText("description"));
    data.setTrigSound(SkillRow::trimmed(row.clientText("sound_passive")));
    data.setPickUpSound(SkillRow::trimmed(row.clientText("sound_pickup")));
    data.setType(row.serverInt("type"));
    data.setParamList(row.serverInts("argument"));
    const std::int64_t duration = row.serverInt("duration");
    // 2500 becomes 2.5, while -1 stays -1.0, as its sign alone marks a lasting buff.
    data.setDuration(duration > 0 ? static_cast<double>(duration) / 1000.0 : static_cast<double>(duration));
    data.setOverPick(row.serverInt("over_pick"));
    data.setAddLimit(row.serverInt("add_limit"));
    return data;
}
