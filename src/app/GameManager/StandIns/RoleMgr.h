#pragma once

#include "app/GameManager/IGameMgr.h"
#include "app/GameManager/StandIns/Role.h"
#include "app/GameManager/StandIns/RoleData.h"

#include <memory>

class BattleContext;

// Stand-in for the hero manager until the hero lands: one hero per stage.
class RoleMgr : public IGameMgr {
public:
    explicit RoleMgr(BattleContext& ctx) : _ctx(ctx) {}

    // Makes the hero only when there is none; answers the current one.
    Role* createRoleByData(const RoleData&)
    {
        if (!_curRole) {
            _curRole = std::make_unique<Role>();
        }
        return _curRole.get();
    }
    Role* getCurRole() const { return _curRole.get(); }
    void exit() override
    {
        IGameMgr::exit();
        _curRole.reset();
    }

private:
    [[maybe_unused]] BattleContext& _ctx;
    std::unique_ptr<Role> _curRole;
};
