/*
 * Turns one table row into an ActiveSkillData: the id is resolved first, and then each column is
 * copied through its setter. Texts and effect ids are read through the client getters, and the
 * numbers that drive the skill through the server ones.
 */
#include "app/GameManager/Skill/ActiveSkillData.h"

#include "app/GameManager/Skill/SkillRow.h"

namespace {
constexpr const char* kTable = "skill_active";
}

std::optional<ActiveSkillData> ActiveSkillData::read(const ConfigMgr& config, std::int64_t rowID)
{
    const std::optional<std::int64_t> id = SkillRow::idOf(config, kTable, rowID);
    if (!id) {
        return std::nullopt;
    }
    const SkillRow row(config, kTable, *id);
    ActiveSkillData data;
    data.setID(*id);
    data.setStrName(row.clientText("name"));
    data.setStrDes(row.clientText("description"));
    data.setEffectID(row.clientInt("effect_cast"));
    data.setCastEffectBone(row.clientText("bone_cast"));
    data.setHitedEffectID(row.clientInt("effect_hited"));
    data.setSpecialType(row.clientInt("special_flag"));
    data.setStrIconRes(row.clientText("icon"));
    data.setStrDropIconRes(row.clientText("res_drop"));
    data.setStrWorkPreviewRes(row.clientText("area_preview"));
    data.setAction(row.clientText("action"));
    // Both sound names are trimmed here, while bone_cast is kept as read and trimmed by the
    // ActiveSkill constructor.
    data.setFireSkillSound(SkillRow::trimmed(row.clientText("sound_cast")));
    data.setHitSound(SkillRow::trimmed(row.clientText("sound_hit")));
    data.setSkillType(row.serverInt("type"));
    data.setParamList(row.serverInts("argument"));
    data.setDamgeParamList(row.serverInts("damage"));
    data.setTriggerDis(row.serverInt("trigger_range"));
    // Dividing by 1000.0 keeps the fraction: 1500 becomes 1.5.
    data.setCDTime(static_cast<double>(row.serverInt("CD")) / 1000.0);
    data.setDstLimit(row.serverInt("work_limit"));
    return data;
}
