/*
 * Answers summon requests with objects drawn from the factory's pools, records each by its object
 * id and passes the three frame phases on to the recorded ones. Requests come either through the
 * event registered in the constructor or by a direct addObj call. The dictionary only borrows; the
 * factory owns the objects, so reset and exit empty the dictionary before the pools.
 */
#include "app/GameManager/Summon/SummonMgr.h"

#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/BattleContext.h"
#include "app/GameManager/Summon/SummonObj.h"

#include <vector>

KIND_DEFINE(SummonMgr, IGameMgr)

SummonMgr::SummonMgr(BattleContext& ctx) : _ctx(ctx), _factory(ctx)
{
    ctx.getEventMgr().registerEventByID(
        MyEvent::GAME_SKILL_EVENT::SUMMON::ADD_OBJ,
        [this](const EventTarget&, const EventArgs& args) {
            SummonObj* obj = addObj(args.get<std::int64_t>(0));
            return obj != nullptr ? EventArgs{obj} : EventArgs{};
        },
        this);
}

SummonMgr::~SummonMgr()
{
    // The listener captures this, so it must be unregistered before the manager is gone.
    _ctx.getEventMgr().unregisterEventByID(MyEvent::GAME_SKILL_EVENT::SUMMON::ADD_OBJ, this);
}

SummonObj* SummonMgr::addObj(std::int64_t summonID)
{
    SummonObj* obj = _factory.getSummonByID(summonID);
    if (obj != nullptr) {
        // An object handed out again under the same object id overwrites its entry, so it is not
        // updated twice in a frame.
        _objDict[obj->getObjID()] = obj;
    }
    return obj;
}

template <typename F>
void SummonMgr::eachObj(F&& fn)
{
    // A snapshot: an object may be recycled or its pool reset during the walk.
    std::vector<SummonObj*> objs;
    for (const auto& [id, obj] : _objDict) {
        objs.push_back(obj);
    }
    for (SummonObj* obj : objs) {
        fn(*obj);
    }
}

void SummonMgr::onPreUpdate(double dt)
{
    eachObj([dt](SummonObj& obj) { obj.onPreUpdate(dt); });
}

void SummonMgr::onUpdate(double dt)
{
    eachObj([dt](SummonObj& obj) { obj.onUpdate(dt); });
}

void SummonMgr::onLateUpdate(double dt)
{
    eachObj([dt](SummonObj& obj) { obj.onLateUpdate(dt); });
}

void SummonMgr::reset()
{
    IGameMgr::reset();
    // The factory ends every object, so none may stay recorded.
    _objDict.clear();
    _factory.reset();
}

void SummonMgr::exit()
{
    IGameMgr::exit();
    _objDict.clear();
    _factory.release();
}
