/*
 * Joins a pooled monster's parts: its pool calls make for a new one, which needs both a world and
 * a template.
 */
#include "app/GameManager/Monstor/MonstorFactory.h"

#include "app/GameManager/BattleContext.h"
#include "app/GameManager/Monstor/MonstorWorld.h"

MonstorFactory::MonstorFactory(BattleContext& ctx, std::function<MonstorWorld*()> world)
    : _world(std::move(world)), _config(ctx.getConfigMgr()),
      _objects(ctx, "Monstor", [this](std::int64_t id) { return make(id); })
{
}

std::unique_ptr<Monstor> MonstorFactory::make(std::int64_t id)
{
    // Asked at each build, because the world may be set after the factory is constructed.
    MonstorWorld* world = _world ? _world() : nullptr;
    std::shared_ptr<MonstorData> data = _config.getMonstorDataByID(id);
    if (world == nullptr || !data) {
        return nullptr;
    }
    return std::make_unique<Monstor>(*world, std::move(data), _config.getMonstorLogicByID(id));
}

Monstor* MonstorFactory::getMonstorByID(std::int64_t id) { return _objects.take(id); }
