#pragma once

#include <functional>

class AudioMgr;
class GameMgr;

// What the settlement pop-ups reach of the battle and the lobby; all borrowed.
struct SettlementContext {
    GameMgr& game;
    AudioMgr* audio = nullptr;
    // The lobby's request to go back to it; false when it did not go out.
    std::function<bool()> reqGotoPlaza{};
};
