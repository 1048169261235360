/*
 * Builds, hands out and takes back drops through one object pool keyed by drop type. The id,
 * count, producer and wave are filled in at each hand-out.
 */
#include "app/GameManager/Drop/DropItemFactory.h"

#include "app/GameManager/BattleContext.h"
#include "engine/base/Log.h"

DropItemFactory::DropItemFactory(BattleContext& ctx, WorldProvider world)
    : _pool(ctx, "", [&ctx, world = std::move(world)](std::int64_t type) {
          // The world provider is asked for each new drop, so the box goes into whatever world is
          // current at that moment.
          return std::make_unique<DropItem>(ctx.getConfigMgr(), world ? world() : nullptr, type, std::nullopt);
      })
{
}

DropItem* DropItemFactory::getDropItem(std::int64_t type, std::int64_t id, std::int64_t num, std::int64_t productorType,
                                       std::int64_t waveID)
{
    DropItem* drop = _pool.take(type);
    if (drop != nullptr) {
        // A pool holds drops of one type but of any id, so each hand-out must overwrite what the
        // last use left.
        drop->setTypeAndID(type, id, num, productorType, waveID);
    }
    return drop;
}

bool DropItemFactory::recycleDropItem(DropItem* drop)
{
    if (drop == nullptr || !_pool.recycle(drop)) {
        engine::logError("DropItemFactory:recycleDropItem has not pool typd is [%lld]",
                         static_cast<long long>(drop != nullptr ? drop->getType() : 0));
        return false;
    }
    return true;
}
