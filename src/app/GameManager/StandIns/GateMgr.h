/*
 * Owns at most one gate and passes the life cycle on to it. startSynGate() swaps the gate but does
 * not start it; start() does that, and the frame and exit calls do nothing while no gate is held.
 */
#pragma once

#include "app/GameManager/BattleContext.h"
#include "app/GameManager/GameMgr.h"
#include "app/GameManager/IGameMgr.h"
#include "app/GameManager/StandIns/Gate.h"

#include <cstdint>
#include <memory>
#include <optional>

// Stand-in for the gate manager until the gates land: replaces the current gate, and makes
// the new one only while the battle scene is current.
class GateMgr : public IGameMgr {
public:
    explicit GateMgr(BattleContext& ctx) : _ctx(ctx) {}

    bool startSynGate(std::int64_t stageID, std::int64_t gateID, std::optional<int> mapIndex, double beginSeconds,
                      double endSeconds)
    {
        // The old gate is closed before the scene check, so a false result also leaves no current
        // gate.
        if (_curGate) {
            _curGate->exit();
            _curGate.reset();
        }
        if (!_ctx.getGameMgr().isInGameScene()) {
            return false;
        }
        _curGate = std::make_unique<Gate>(_ctx, stageID, gateID, mapIndex);
        _curGate->setWaitTime2Begin(beginSeconds);
        _curGate->setWaitTime2End(endSeconds);
        return true;
    }
    Gate* getCurGate() const { return _curGate.get(); }

    void start() override
    {
        IGameMgr::start();
        if (_curGate) {
            _curGate->start();
        }
    }
    void onPreUpdate(double dt) override
    {
        if (_curGate) {
            _curGate->onPreUpdate(dt);
        }
    }
    void exit() override
    {
        IGameMgr::exit();
        if (_curGate) {
            _curGate->exit();
            // Released after its own exit(), so getCurGate() answers null from here on.
            _curGate.reset();
        }
    }

private:
    BattleContext& _ctx;
    std::unique_ptr<Gate> _curGate;
};
