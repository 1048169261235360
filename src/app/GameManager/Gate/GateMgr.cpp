/*
 * Owns the current gate and passes the manager's start, pause, resume and frame updates on to it.
 * The monster and bullet managers are given _world, which looks the current gate up at each call,
 * so gates can be swapped without telling them. startSynGate only builds the gate and hands over
 * its view; the gate begins to run through start.
 */
#include "app/GameManager/Gate/GateMgr.h"

#include "app/GameManager/BattleContext.h"
#include "app/GameManager/Bullet/BulletMgr.h"
#include "app/GameManager/GameMgr.h"
#include "app/GameManager/Monstor/MonstorMgr.h"
#include "app/GameManager/IBattleScenes.h"
#include "engine/base/Log.h"

KIND_DEFINE(GateMgr, IGameMgr)

GateMgr::GateMgr(BattleContext& ctx) : _ctx(ctx), _world(ctx, [this] { return _curGate.get(); })
{
    // Made after them: the monsters and bullets meet the battle through the gates from now on.
    GameMgr& game = ctx.getGameMgr();
    if (MonstorMgr* monstors = game.getMonstorMgr()) {
        monstors->setWorld(&_world);
    }
    if (BulletMgr* bullets = game.getBulletMgr()) {
        bullets->setWorld(&_world);
    }
}

// The gate goes first, while _world is still installed for whatever its exit needs. The world
// pointers are then cleared only where they still point to this object's _world, so a world set by
// someone else stays in place.
GateMgr::~GateMgr()
{
    dropGate();
    GameMgr& game = _ctx.getGameMgr();
    if (MonstorMgr* monstors = game.getMonstorMgr(); monstors != nullptr && monstors->getWorld() == &_world) {
        monstors->setWorld(nullptr);
    }
    if (BulletMgr* bullets = game.getBulletMgr(); bullets != nullptr && bullets->getWorld() == &_world) {
        bullets->setWorld(nullptr);
    }
}

void GateMgr::dropGate()
{
    if (_curGate) {
        _curGate->exit();
        // reset empties the pointer before deleting the gate, so lookups through _world still
        // reach the gate during exit but find none during its destructor.
        _curGate.reset();
    }
}

bool GateMgr::startSynGate(std::int64_t stageID, std::int64_t gateID, std::optional<int> mapIndex,
                           double beginSeconds, double endSeconds)
{
    // The old camera stops following before the new one registers.
    dropGate();
    GameMgr& game = _ctx.getGameMgr();
    if (!game.isInGameScene()) {
        return false;
    }
    // Until the move below, _curGate is empty, so _world answers as if there were no gate while
    // the new one is constructed. A failure therefore leaves no gate at all, not the previous one.
    auto gate = std::make_unique<Gate>(_ctx, stageID, gateID, mapIndex);
    if (!gate->isReady()) {
        engine::logError("GateMgr:startSynGate gate %lld of stage %lld has no map to play; no gate",
                         static_cast<long long>(gateID), static_cast<long long>(stageID));
        gate->exit();
        return false;
    }
    gate->setWaitTime2Begin(beginSeconds);
    gate->setWaitTime2End(endSeconds);
    _curGate = std::move(gate);
    IBattleScenes* scenes = game.getServices().sceneMgr;
    if (IBattleScene* scene = scenes != nullptr ? scenes->getBattleScene() : nullptr) {
        // Without a battle scene the node is not taken and stays owned by the gate.
        scene->setGateNode(_curGate->takeNode());
    }
    return true;
}

void GateMgr::start()
{
    IGameMgr::start();
    if (_curGate) {
        _curGate->start();
    }
}

void GateMgr::pause()
{
    IGameMgr::pause();
    if (_curGate) {
        _curGate->pause();
    }
}

void GateMgr::resume()
{
    IGameMgr::resume();
    if (_curGate) {
        _curGate->resume();
    }
}

void GateMgr::exit() { dropGate(); }

void GateMgr::onPreUpdate(double dt)
{
    if (_curGate && running()) {
        _curGate->onPreUpdate(dt);
    }
}

void GateMgr::onUpdate(double dt)
{
    if (_curGate && running()) {
        _curGate->onUpdate(dt);
    }
}

void GateMgr::onLateUpdate(double dt)
{
    if (_curGate && running()) {
        _curGate->onLateUpdate(dt);
    }
}
