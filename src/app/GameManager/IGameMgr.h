#pragma once

#include "utils/KindObject.h"

enum class GAME_STATE {
    init = 1,
    start = 2,
    stop = 3,
    exit = 4,
    pause = 5,
    resume = 6, // never stored: resuming restores the remembered state
    reset = 7,
};

// Life-cycle base of the battle's managers and of the pop-up manager. A paused manager is
// not updated; the owner asks canUpdate before calling the frame hooks.
class IGameMgr : public virtual KindObject {
    KIND_CLASS(IGameMgr)
public:
    IGameMgr() = default;
    ~IGameMgr() override = default;
    IGameMgr(const IGameMgr&) = delete;
    IGameMgr& operator=(const IGameMgr&) = delete;

    virtual void onPreUpdate(double dt) {}
    virtual void onUpdate(double dt) {}
    virtual void onLateUpdate(double dt) {}

    virtual void init() { _state = GAME_STATE::init; }
    virtual void start() { _state = GAME_STATE::start; }
    virtual void stop() { _state = GAME_STATE::stop; }
    virtual void reset() { _state = GAME_STATE::reset; }
    virtual void exit() { _state = GAME_STATE::exit; }
    virtual void pause();
    virtual void resume();

    bool canUpdate() const { return _state != GAME_STATE::pause; }
    GAME_STATE getState() const { return _state; }

private:
    GAME_STATE _state = GAME_STATE::init;
    GAME_STATE _lastState = GAME_STATE::init;
};
