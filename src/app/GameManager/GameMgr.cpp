#include "app/GameManager/GameMgr.h"

GameMgr::GameMgr(PopMgr::ParentProvider popParent) : _popMgr(std::make_unique<PopMgr>(std::move(popParent))) {}

void GameMgr::startGateByID(int, int, int, int, int) { _gatePending = true; }

void GameMgr::startGame()
{
    _gatePending = false;
    ++_starts;
    _popMgr->start();
}

void GameMgr::exitGame()
{
    ++_exits;
    _popMgr->exit();
}
