#pragma once

#include "app/PopMgr/PopMgr.h"

#include <memory>

// The battle manager, as far as the scenes rely on it: a gate made pending by the
// enter-stage reply, its start from the battle scene, the exit when the battle scene is
// left, and the battle's own pop-up manager. The battle's managers come with the battle core.
class GameMgr {
public:
    explicit GameMgr(PopMgr::ParentProvider popParent);
    GameMgr(const GameMgr&) = delete;
    GameMgr& operator=(const GameMgr&) = delete;

    // The battle's managers and its message proxy come with the battle core; nothing yet.
    void init() {}

    // Stores the gate to start; the battle scene starts it at its next pre-update.
    void startGateByID(int mainId, int subId, int nextSubId, int specialSubId, int mapIndex);
    bool canStartGate() const { return _gatePending; }
    // Builds a pending gate, then starts every battle manager.
    void startGame();
    // Every battle manager exits, the pop-up manager included.
    void exitGame();

    PopMgr* getPopMgr() { return _popMgr.get(); }

    // The frame phases the registry passes on after the scene manager's; the battle's
    // managers take them while the battle scene is current.
    void onPreUpdate(double dt) {}
    void onUpdate(double dt) {}
    void onLateUpdate(double dt) {}

    int getStartCount() const { return _starts; }
    int getExitCount() const { return _exits; }

private:
    std::unique_ptr<PopMgr> _popMgr;
    bool _gatePending = false;
    int _starts = 0;
    int _exits = 0;
};
