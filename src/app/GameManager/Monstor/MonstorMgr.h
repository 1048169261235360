#pragma once

#include "app/GameManager/GameCacheData/MonstorCacheProxy.h"
#include "app/GameManager/IActor.h"
#include "app/GameManager/IGameMgr.h"
#include "app/GameManager/Monstor/MonstorFactory.h"
#include "app/GameManager/Monstor/MonstorServerData.h"

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

class BattleContext;
class Monstor;
class MonstorWorld;

// Every monster of the battle: the birth queues (two queued records born per frame, immediate
// ones at once), placing by born rule, one AI decision per frame for the whole field, dead
// monsters back to their pools, the dead wave monsters and the area queries. Holds the wave
// caches and the monster factory.
class MonstorMgr : public IGameMgr {
    KIND_CLASS(MonstorMgr)
public:
    static constexpr int MAX_BORN_MONSTOR_PER_FAME = 2;

    explicit MonstorMgr(BattleContext& ctx);
    ~MonstorMgr() override;

    // The battle around the monsters; until it is set (a gate is current) nothing is born.
    void setWorld(MonstorWorld* world) { _world = world; }
    MonstorWorld* getWorld() const { return _world; }

    // GAME_MONSTOR_EVENT.BORN and RECYCLE.
    void onBornEvent(const MonstorServerData& record);
    Monstor* createMonstorByID(std::int64_t id);
    void bornMonstor(const MonstorServerData& record);
    bool checkBoder(float x, float y) const;
    void recycleMonstor(std::int64_t objId);

    std::size_t getPreBornMonstorNum() const { return _queue.size(); }
    std::size_t getImmediateBornNum() const { return _immediate.size(); }
    // Live monsters by object id.
    const std::map<std::int64_t, Monstor*>& getBornMonstorList() const { return _live; }
    // Monster id -> wave ids, one per dead wave monster.
    const std::map<std::int64_t, std::vector<std::int64_t>>& getDeadMonstorList() const { return _deadDict; }
    bool isDeadInWave(std::int64_t monstorID, std::int64_t waveID) const;
    int getDeadMonstorNum() const { return _deadNum; }
    void resetDeadMonstorNum() { _deadNum = 0; }
    // Alive plus queued for birth.
    std::int64_t getLiveMonstorNum() const;
    MonstorCacheProxy* getMonstorCacheProxy() { return &_monstorCacheProxy; }
    MonstorFactory& getFactory() { return _factory; }
    void addMonstorDataTmpByID(std::int64_t id) { _factory.addMonstorDataTmpByID(id); }
    // Living monsters whose world position lies in the area (kinds 1 to 3).
    std::vector<Monstor*> getMonstorListByArea(const IActor::Area& area) const;
    std::size_t getTurnListNum() const { return _turnList.size(); }

    void resetMonstorList();

    void start() override;
    void reset() override;
    void exit() override;
    void onPreUpdate(double dt) override;
    void onUpdate(double dt) override;
    void onLateUpdate(double dt) override;

private:
    void place(Monstor* monstor, std::optional<int> bornIndex, std::optional<engine::Vec2> point);
    std::vector<Monstor*> liveSnapshot() const;
    // _live's monsters in its order, rebuilt after _live changes: walks and area queries read
    // it instead of walking the tree.
    const std::vector<Monstor*>& liveOrder() const;
    template <typename F>
    void walkLive(F&& visit);

    BattleContext& _ctx;
    MonstorWorld* _world = nullptr;
    MonstorCacheProxy _monstorCacheProxy;
    MonstorFactory _factory;
    std::deque<MonstorServerData> _queue;
    std::vector<MonstorServerData> _immediate;
    std::map<std::int64_t, Monstor*> _live; // every change sets _orderStale
    mutable std::vector<Monstor*> _order;
    mutable bool _orderStale = false;
    std::vector<Monstor*> _walkBuffer; // reused by the walks of the frame phases
    std::vector<Monstor*> _recycleList;
    std::map<std::int64_t, std::vector<std::int64_t>> _deadDict;
    int _deadNum = 0;
    // Object ids: a monster that left since the refill is passed over.
    std::vector<std::int64_t> _turnList;
    int _bornAllowed = MAX_BORN_MONSTOR_PER_FAME;
};
