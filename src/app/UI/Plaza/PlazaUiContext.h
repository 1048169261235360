#pragma once

#include <cstdint>
#include <functional>

class AudioMgr;
class ConfigMgr;
class EventMgr;
class HeadMgr;
class PlazaMgr;
class ResMgr;

// What the lobby's screens reach outside themselves: the lobby manager with its models and
// pop-up manager, the design tables, the event bus, the button sound, the connection's state
// and the battle's enter-stage request. The registry answers it in the running client; tests
// give their own.
struct PlazaUiContext {
    PlazaMgr* plaza = nullptr;
    const ConfigMgr* config = nullptr;
    EventMgr* events = nullptr;
    AudioMgr* audio = nullptr;
    // Goods pictures from the icon store.
    ResMgr* res = nullptr;
    std::function<bool()> isConnected;
    // The battle's message proxy asks for a sub-stage.
    std::function<void(std::int64_t subStageId)> sendEnterStageReq;
    // The player's head pictures; none where a test gives none.
    HeadMgr* head = nullptr;
};
