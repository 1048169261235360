#pragma once

#include "app/GameManager/Gate/Gate.h"
#include "app/GameManager/Gate/GateWorld.h"
#include "app/GameManager/IGameMgr.h"

#include <cstdint>
#include <memory>
#include <optional>

class BattleContext;

// Holds the gate being played and replaces it when the next gate starts.
class GateMgr : public IGameMgr {
    KIND_CLASS(GateMgr)
public:
    explicit GateMgr(BattleContext& ctx);
    ~GateMgr() override;

    // Drops the current gate, then, only in the battle scene, makes the new one and hands its
    // view to the scene. False outside the battle scene and for a gate without a map to play.
    bool startSynGate(std::int64_t stageID, std::int64_t gateID, std::optional<int> mapIndex, double beginSeconds,
                      double endSeconds);
    Gate* getCurGate() const { return _curGate.get(); }
    // What the monster and bullet managers are given: answers through the current gate.
    GateWorld& getWorld() { return _world; }
    void loadAsynGate() {}
    void setRole() {}

    void start() override;
    void pause() override;
    void resume() override;
    // Drops the current gate; the manager's own state stays.
    void exit() override;
    void onPreUpdate(double dt) override;
    void onUpdate(double dt) override;
    void onLateUpdate(double dt) override;

private:
    bool running() const { return getState() == GAME_STATE::start || getState() == GAME_STATE::resume; }
    void dropGate();

    BattleContext& _ctx;
    std::unique_ptr<Gate> _curGate;
    GateWorld _world;
};
