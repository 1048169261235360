#pragma once

#include "app/GameManager/IGameMgr.h"
#include "app/GameManager/Summon/SummonFactory.h"

#include <cstdint>
#include <map>

class BattleContext;
class SummonObj;

// Hands out summoned objects on request (GAME_SKILL_EVENT.SUMMON.ADD_OBJ with the summon id,
// answering the object) and passes the frame phases to every object handed out.
class SummonMgr : public IGameMgr {
    KIND_CLASS(SummonMgr)
public:
    explicit SummonMgr(BattleContext& ctx);
    ~SummonMgr() override;

    SummonObj* addObj(std::int64_t summonID);

    void onPreUpdate(double dt) override;
    void onUpdate(double dt) override;
    void onLateUpdate(double dt) override;
    void reset() override;
    void exit() override;

    std::size_t getObjNum() const { return _objDict.size(); }
    SummonFactory& getFactory() { return _factory; }

private:
    template <typename F>
    void eachObj(F&& fn);

    BattleContext& _ctx;
    SummonFactory _factory;
    std::map<std::int64_t, SummonObj*> _objDict;
};
