#include "app/GameManager/IGameMgr.h"

KIND_DEFINE(IGameMgr)

void IGameMgr::pause()
{
    if (_state == GAME_STATE::stop || _state == GAME_STATE::exit || _state == GAME_STATE::pause) {
        return;
    }
    _lastState = _state;
    _state = GAME_STATE::pause;
}

void IGameMgr::resume()
{
    // Also when not paused: the remembered state comes back.
    if (_state == GAME_STATE::stop || _state == GAME_STATE::exit) {
        return;
    }
    _state = _lastState;
}
