/*
 * Keeps the one hero of a battle and passes the frame phases on to it. The hero is built with a
 * RoleWorld, by default an adapter that looks up the battle's managers at each call instead of
 * storing pointers to them. Until createRoleByData has run, the updates do nothing and the
 * position queries answer nothing or false. After exit the hero is gone, and the next
 * createRoleByData builds a new one.
 */
#include "app/GameManager/Role/RoleMgr.h"

#include "app/GameManager/BattleContext.h"
#include "app/GameManager/GameMgr.h"
#include "app/GameManager/Map/Map.h"
#include "app/GameManager/Map/MapMgr.h"
#include "app/GameManager/Weapon/WeaponMgr.h"
#include "app/UI/Game/Map/MapNode.h"

#include <cmath>

KIND_DEFINE(RoleMgr, IGameMgr)

namespace {

// The battle context's services: the battle scene's physics world, the weapon manager's guns.
class ContextRoleWorld final : public RoleWorld {
public:
    // Keeps a reference, so the battle context must outlive this adapter.
    explicit ContextRoleWorld(BattleContext& ctx) : _ctx(ctx) {}

    EventMgr& getEventMgr() override { return _ctx.getEventMgr(); }
    const ConfigMgr& getConfigMgr() const override { return _ctx.getConfigMgr(); }
    engine::Random& getRandom() override { return _ctx.getRandom(); }
    // Both the scene service and the battle scene may be absent, and either gap gives nullptr.
    // Asking anew at each call means a changed scene is picked up.
    engine::PhysicsWorld* getPhysicsWorld() override
    {
        IBattleScenes* scenes = _ctx.getGameMgr().getServices().sceneMgr;
        const IBattleScene* scene = scenes != nullptr ? scenes->getBattleScene() : nullptr;
        return scene != nullptr ? scene->getPhysicsWorld() : nullptr;
    }
    EffectMgr* getEffectMgr() override { return _ctx.getGameMgr().getEffectMgr(); }
    const BattleObjects* getObjects() const override { return &_ctx.getObjects(); }
    Weapon* createWeapon(std::int64_t id) override
    {
        WeaponMgr* weapons = _ctx.getGameMgr().getWeaponMgr();
        return weapons != nullptr ? weapons->createWeaponByID(id) : nullptr;
    }
    std::optional<PathMapPoint> getNearestMapPoint(engine::Vec2 position) const override
    {
        MapMgr* maps = _ctx.getGameMgr().getMapMgr();
        const Map* map = maps != nullptr ? maps->getCurMap() : nullptr;
        if (map == nullptr) {
            return std::nullopt;
        }
        const GpsPoint point = map->getGpsPoint(position);
        // The coordinates are narrowed to float for Vec2, and the point's index goes along with
        // them.
        return PathMapPoint{{static_cast<float>(point.getX()), static_cast<float>(point.getY())}, point.getIndex()};
    }
    IEffect* getMapEffects() override
    {
        MapMgr* maps = _ctx.getGameMgr().getMapMgr();
        // The current map itself serves as the effect source, through its IEffect side.
        return maps != nullptr ? maps->getCurMap() : nullptr;
    }
    engine::Vec2 toMapSpace(engine::Vec2 world) const override
    {
        MapMgr* maps = _ctx.getGameMgr().getMapMgr();
        const Map* map = maps != nullptr ? maps->getCurMap() : nullptr;
        const MapNode* view = map != nullptr ? map->getMapNode() : nullptr;
        // Without a manager, map or view, the chain of null checks ends here and the point comes
        // back as it was.
        return view != nullptr ? view->convertToNodeSpace(world) : world;
    }

private:
    BattleContext& _ctx;
};

} // namespace

RoleMgr::RoleMgr(BattleContext& ctx) : _ownWorld(std::make_unique<ContextRoleWorld>(ctx)) {}

// Members are destroyed in reverse order of declaration, so the hero goes before the default world
// it may have been built with.
RoleMgr::~RoleMgr() = default;

Role* RoleMgr::createRoleByData(const RoleData& data)
{
    // With a hero present, data is ignored and the old hero is returned unchanged. The world is
    // also chosen only here, so setWorld has to come before the first creation to count for that
    // hero.
    if (!_curRole) {
        _curRole = RoleFactory::createRole(getWorld(), data);
    }
    return _curRole.get();
}

void RoleMgr::onPreUpdate(double dt)
{
    if (_curRole) {
        _curRole->onPreUpdate(dt);
    }
}

void RoleMgr::onUpdate(double dt)
{
    if (_curRole) {
        _curRole->onUpdate(dt);
    }
}

void RoleMgr::onLateUpdate(double dt)
{
    if (_curRole) {
        _curRole->onLateUpdate(dt);
    }
}

void RoleMgr::exit()
{
    IGameMgr::exit();
    if (_curRole) {
        // The hero's own exit needs the object alive, so it runs before the reset. Pointers from
        // getCurRole are invalid after this.
        _curRole->exit();
        _curRole.reset();
    }
}

std::optional<double> RoleMgr::getRoleDisWithPoint(engine::Vec2 point) const
{
    // A hero can exist without a position, which is treated the same as having no hero.
    const std::optional<engine::Vec2> at = _curRole ? _curRole->getPosition() : std::nullopt;
    if (!at) {
        return std::nullopt;
    }
    const double dx = at->x - point.x;
    const double dy = at->y - point.y;
    return std::sqrt(dx * dx + dy * dy);
}

bool RoleMgr::roleIsInArea(const IActor::Area& area) const
{
    const std::optional<engine::Vec2> at = _curRole ? _curRole->getPosition() : std::nullopt;
    // The test for a position comes first, since an empty optional must not be dereferenced.
    return at && IActor::isInArea(area, *at, IActor::SectorConvention::CounterClockwise);
}
