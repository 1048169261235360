#pragma once

#include <string>

class AudioMgr;
class ConfigMgr;
class EventMgr;
class GameMgr;
class HeadMgr;
class NoviceGuideMgr;
class PlazaMgr;

// What the scenes reach outside themselves. The global registry answers it in the running
// client (each getter gives the manager once it is created, else nullptr); tests give fakes.
class ISceneContext {
public:
    virtual ~ISceneContext() = default;

    virtual EventMgr& getEventMgr() = 0;
    virtual ConfigMgr* getConfigMgr() = 0;
    virtual AudioMgr* getAudioMgr() = 0;
    virtual PlazaMgr* getPlazaMgr() = 0;
    virtual GameMgr* getGameMgr() = 0;
    // Asks the network manager's connection to connect to the game server.
    virtual void connectServer(const std::string& host, int port) = 0;
    // The start-up setting that enables the lobby's equipment and chest guides.
    virtual bool isNoviceGuideEnabled() const = 0;
    // The head images; none where a test does not give them.
    virtual HeadMgr* getHeadMgr() { return nullptr; }
    // The guide manager; none where a test does not give it.
    virtual NoviceGuideMgr* getNoviceMgr() { return nullptr; }
};
