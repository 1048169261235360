#pragma once

#include "app/GameManager/IActor.h"
#include "app/GameManager/IGameMgr.h"
#include "app/GameManager/Role/Role.h"
#include "app/GameManager/Role/RoleWorld.h"

#include <memory>

class BattleContext;
class RoleData;

// Makes the hero.
class RoleFactory {
public:
    static std::unique_ptr<Role> createRole(RoleWorld& world, const RoleData& data)
    {
        return std::make_unique<Role>(world, data);
    }
};

// Holds the single hero of a stage, carried across its gates.
class RoleMgr : public IGameMgr {
    KIND_CLASS(RoleMgr)
public:
    explicit RoleMgr(BattleContext& ctx);
    ~RoleMgr() override;

    // Makes the hero only when there is none; answers the current one.
    Role* createRoleByData(const RoleData& data);
    Role* getCurRole() const { return _curRole.get(); }
    // The battle the hero lives in; by default the battle context's (tests put their own).
    void setWorld(RoleWorld* world) { _world = world; }
    RoleWorld& getWorld() { return _world != nullptr ? *_world : *_ownWorld; }

    void onPreUpdate(double dt) override;
    void onUpdate(double dt) override;
    void onLateUpdate(double dt) override;
    void exit() override;

    // Straight distance from the hero; nothing without a hero on the map.
    std::optional<double> getRoleDisWithPoint(engine::Vec2 point) const;
    // Whether the hero stands strictly inside the area (1 rectangle, 2 circle, 3 sector).
    bool roleIsInArea(const IActor::Area& area) const;

private:
    std::unique_ptr<RoleWorld> _ownWorld;
    RoleWorld* _world = nullptr;
    std::unique_ptr<Role> _curRole;
};
