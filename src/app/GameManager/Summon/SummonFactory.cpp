/*
 * Hands out summons by id from a pool, which is given a maker that reads the id's config row
 * through ctx.
 */
#include "app/GameManager/Summon/SummonFactory.h"

#include "app/GameManager/BattleContext.h"

SummonFactory::SummonFactory(BattleContext& ctx)
    : _pool(ctx, "SummonObj",
            [&ctx](std::int64_t id) { return std::make_unique<SummonObj>(SummonData(ctx.getConfigMgr(), id)); })
{
}

SummonObj* SummonFactory::getSummonByID(std::int64_t id)
{
    return _pool.take(id);
}
