#pragma once

#include "app/GameManager/IGameMgr.h"

class BattleContext;

// Stand-in for the skill manager until the skills land: the life cycle only.
class SkillMgr : public IGameMgr {
public:
    explicit SkillMgr(BattleContext& ctx) : _ctx(ctx) {}

private:
    [[maybe_unused]] BattleContext& _ctx;
};
