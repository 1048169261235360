/*
 * Builds the two lookup tables that lead from the type number of a skill row to a maker for the
 * matching class, and answers lookups in them. Two templates wrap a concrete class as a name plus
 * a function that constructs it, and the constructor fills both tables from such entries. After
 * that the tables are only read: a caller fetches an entry by type, then calls its make with the
 * battle context and the row's data.
 */
#include "app/GameManager/Skill/SkillConfig.h"

#include "app/GameManager/Skill/Active/ActiveSkills.h"
#include "app/GameManager/Skill/Passive/PassiveSkills.h"

namespace {

// T has to derive from ActiveSkill and take these three arguments in this order, or its table
// entry does not compile.
template <typename T>
SkillConfig::ActiveClass active(const char* name)
{
    // The lambda captures nothing, so an entry can be called any number of times and makes a new
    // skill each time.
    return {name, [](BattleContext& ctx, ActiveSkillData data, std::optional<std::string> ani) {
                return std::unique_ptr<ActiveSkill>(std::make_unique<T>(ctx, std::move(data), std::move(ani)));
            }};
}

template <typename T>
SkillConfig::PassiveClass passive(const char* name)
{
    return {name, [](BattleContext& ctx, PassiveSkillData data) {
                // The conversion to the base pointer gives all makers one signature, so different
                // classes fit in the same map.
                return std::unique_ptr<PassiveSkill>(std::make_unique<T>(ctx, std::move(data)));
            }};
}

} // namespace

SkillConfig::SkillConfig()
{
    // The numbers are the type values found in the rows and have gaps: 2 and 5, for example, have
    // no entry and look up as nullptr. If a number were listed twice, the map would silently keep
    // the first entry.
    _activeSkillScript = {
        {0, active<ChangeWeaponSkill>("ChangeWeaponSkill")},
        {1, active<TurnOverSkill>("TurnOverSkill")},
        {3, active<AddBuffSkill>("AddBuffSkill")},
        {4, active<BlinkSkill>("BlinkSkill")},
        {6, active<RandomSkill>("RandomSkill")},
        {10, active<RushSkill>("RushSkill")},
        {11, active<AimDamageSkill>("AimDamageSkill")},
        {12, active<CircleAttackSkill>("CircleAttackSkill")},
        {13, active<JumpAttackSkill>("JumpAttackSkill")},
        {14, active<JumpBulletSkill>("JumpBulletSkill")},
        {15, active<SerieseRushSkill>("SerieseRushSkill")},
        {16, active<BornMonstorSkill>("BornMonstorSkill")},
        {17, active<AimRushSkill>("AimRushSkill")},
        {18, active<BoomDeadthSkill>("BoomDeadthSkill")},
        {20, active<AddBulletTypeSkill>("AddBulletTypeSkill")},
        {22, active<GroupEffectAttackSkill>("GroupEffectAttackSkill")},
        {23, active<SectorAttackSkill>("SectorAttackSkill")},
    };
    // Numbered independently of the active table: type 3 is AddBuffSkill there and AddDmgSkill
    // here.
    _passiveSkillScript = {
        {0, passive<AddBulletSkill>("AddBulletSkill")},
        {1, passive<AddHpSkill>("AddHpSkill")},
        {2, passive<ChangeAspdSkill>("ChangeAspdSkill")},
        {3, passive<AddDmgSkill>("AddDmgSkill")},
        {4, passive<AddPropSkill>("AddPropSkill")},
        {5, passive<AddBulletType>("AddBulletType")},
        {6, passive<ChangeBulletType>("ChangeBulletType")},
        {7, passive<AddMaxHPSkill>("AddMaxHPSkill")},
        {8, passive<InvisibleSkill>("InvisibleSkill")},
        {10, passive<DeadthBornMonstorSkill>("DeadthBornMonstorSkill")},
        {11, passive<DeadthBoomSkill>("DeadthBoomSkill")},
        {13, passive<InvincibleSkill>("InvincibleSkill")},
        {14, passive<BanMoveAndAckSkill>("BanMoveAndAckSkill")},
        {15, passive<SubSpeedSkill>("SubSpeedSkill")},
        {16, passive<DragAttackSkill>("DragAttackSkill")},
        {17, passive<BurnDamgeSkill>("BurnDamgeSkill")},
        {18, passive<StandDamageSkill>("StandDamageSkill")},
        {19, passive<AddAckDisSkill>("AddAckDisSkill")},
        {20, passive<KillMonostorAddHpSkill>("KillMonostorAddHpSkill")},
        {21, passive<CritDamageAddHpSkill>("CritDamageAddHpSkill")},
        {22, passive<DamageAddHpSkill>("DamageAddHpSkill")},
        {23, passive<AddBulletBuffidSkill>("AddBulletBuffidSkill")},
        {24, passive<AddThroughLimitSkill>("AddThroughLimitSkill")},
        {25, passive<StrongPassiveTimeSkill>("StrongPassiveTimeSkill")},
        {26, passive<AddTriggerSkill>("AddTriggerSkill")},
        {27, passive<FireAddBuffSkill>("FireAddBuffSkill")},
    };
}

std::optional<std::string> SkillConfig::getSkillScriptByType(std::int64_t type, int kind) const
{
    // The kind picks the table, as type alone is ambiguous: type 0 gives "ChangeWeaponSkill" for
    // ACTIVE and "AddBulletSkill" for PASSIVE.
    if (kind == ACTIVE) {
        const ActiveClass* cls = activeClass(type);
        return cls != nullptr ? std::optional<std::string>(cls->name) : std::nullopt;
    }
    if (kind == PASSIVE) {
        const PassiveClass* cls = passiveClass(type);
        return cls != nullptr ? std::optional<std::string>(cls->name) : std::nullopt;
    }
    return std::nullopt;
}

const SkillConfig::ActiveClass* SkillConfig::activeClass(std::int64_t type) const
{
    const auto found = _activeSkillScript.find(type);
    // The pointer leads into the map itself. It stays valid as long as this config lives, since
    // nothing changes the tables after construction.
    return found != _activeSkillScript.end() ? &found->second : nullptr;
}

const SkillConfig::PassiveClass* SkillConfig::passiveClass(std::int64_t type) const
{
    const auto found = _passiveSkillScript.find(type);
    return found != _passiveSkillScript.end() ? &found->second : nullptr;
}
