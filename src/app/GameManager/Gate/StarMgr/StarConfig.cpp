/*
 * Turns a numeric rule type into a factory that builds the matching star rule on a given event
 * bus. The table is filled once in the constructor and getRequireByType only looks into it.
 */
#include "app/GameManager/Gate/StarMgr/StarConfig.h"

#include "app/GameManager/Gate/StarMgr/FinishSpecialGate.h"
#include "app/GameManager/Gate/StarMgr/KillAllMonstor.h"
#include "app/GameManager/Gate/StarMgr/KillMonstor.h"
#include "app/GameManager/Gate/StarMgr/LeftBlood.h"
#include "app/GameManager/Gate/StarMgr/PerfectKillMonstor.h"
#include "app/GameManager/Gate/StarMgr/SkillAttackMonstor.h"
#include "app/GameManager/Gate/StarMgr/SkillAttackMonstorOneTime.h"
#include "app/GameManager/Gate/StarMgr/SkillKillManyMonstor.h"
#include "app/GameManager/Gate/StarMgr/SkillKillMonstorOneTime.h"

KIND_DEFINE(StarConfig, IScript)

namespace {

template <typename T>
StarConfig::Maker maker()
{
    // Captures nothing; the caller owns the new rule.
    return [](EventMgr& events) -> std::unique_ptr<IStarRule> { return std::make_unique<T>(events); };
}

} // namespace

// The order is the mapping: type 1 is KillAllMonstor, 5 is LeftBlood and 9 is SkillAttackMonstor.
// An entry put in the middle would renumber those after it.
StarConfig::StarConfig()
    : _requires{maker<KillAllMonstor>(),          maker<FinishSpecialGate>(),         maker<KillMonstor>(),
                maker<PerfectKillMonstor>(),      maker<LeftBlood>(),                 maker<SkillKillMonstorOneTime>(),
                maker<SkillKillManyMonstor>(),    maker<SkillAttackMonstorOneTime>(), maker<SkillAttackMonstor>()}
{
}

const StarConfig::Maker* StarConfig::getRequireByType(std::int64_t type) const
{
    // Checked while still signed, since a type of 0 would wrap to a huge index below.
    if (type < 1 || type > static_cast<std::int64_t>(_requires.size())) {
        return nullptr;
    }
    // Points into the table, so it is valid only as long as this object.
    return &_requires[static_cast<std::size_t>(type - 1)];
}
