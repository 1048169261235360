/*
 * Supplies bullets by id through an object pool and assembles a new one when the pool asks for it.
 * Assembly needs both a world and a row, and joins the bullet with its hit and flight components.
 */
#include "app/GameManager/Bullet/BulletFactory.h"

#include "app/GameManager/Bullet/BulletWorld.h"
#include "app/GameManager/Bullet/Component/IFlyComponent.h"
#include "app/GameManager/BattleContext.h"

BulletFactory::BulletFactory(BattleContext& ctx, const ConfigMgr& config, std::function<BulletWorld*()> world)
    : _ctx(ctx), _world(std::move(world)), _config(config),
      _objects(ctx, "Bullet", [this](std::int64_t id) { return make(id); })
{
}

engine::Random& BulletFactory::getRandom()
{
    // The world is asked for at each use rather than stored, and the battle's own random source
    // serves while there is none.
    BulletWorld* world = _world ? _world() : nullptr;
    return world != nullptr ? world->getRandom() : _ctx.getRandom();
}

std::unique_ptr<Bullet> BulletFactory::make(std::int64_t id)
{
    BulletWorld* world = _world ? _world() : nullptr;
    auto data = _config.getBulletDataByID(id);
    if (world == nullptr || !data) {
        return nullptr;
    }
    // The row is read and handed to the hit component first, since the bullet's constructor then
    // takes data by move.
    std::unique_ptr<IBoomComponent> hit = BulletConfig::getBulletBoomComponent(data->row().typeBullet, *world);
    hit->setCompoentData(*data);
    auto bullet = std::make_unique<Bullet>(*world, std::move(*data));
    bullet->addComponent(std::move(hit), Bullet::ComponentType::boom);
    std::unique_ptr<IFlyComponent> flight = std::move(_nextFlight);
    if (!flight) {
        flight = std::make_unique<LineFlyComponent>();
    }
    bullet->addComponent(std::move(flight), Bullet::ComponentType::trail);
    return bullet;
}

Bullet* BulletFactory::createBulletByID(std::int64_t id, std::unique_ptr<IFlyComponent> flight)
{
    // The pool's maker receives only an id, so the flight component reaches make through this
    // member.
    _nextFlight = std::move(flight);
    Bullet* bullet = _objects.take(id);
    // A flight component given while the pool held bullets is not used.
    _nextFlight.reset();
    return bullet;
}
