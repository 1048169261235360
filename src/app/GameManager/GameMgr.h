#pragma once

#include "app/PopMgr/PopMgr.h"

#include <cstdint>
#include <memory>
#include <optional>

class ConfigMgr;
class EventMgr;
class GameDataModel;
class GameNetProxy;
class LoginProxy;
class MonstorCacheProxy;
class ProtoMsgUtil;
class SceneMgr;
class SocketProxy;

// The battle manager, as far as the scenes rely on it: a gate made pending by the
// enter-stage reply, its start from the battle scene, the exit when the battle scene is
// left, and the battle's own pop-up manager. The battle's managers come with the battle core.
class GameMgr {
public:
    // What the battle reaches of the rest of the client; all borrowed. Without a connection,
    // codec facade and event bus there is no message proxy.
    struct Services {
        SocketProxy* socket = nullptr;
        ProtoMsgUtil* proto = nullptr;
        EventMgr* eventMgr = nullptr;
        const ConfigMgr* configMgr = nullptr;
        const SceneMgr* sceneMgr = nullptr;
        LoginProxy* loginProxy = nullptr;
    };

    explicit GameMgr(PopMgr::ParentProvider popParent);
    ~GameMgr();
    GameMgr(const GameMgr&) = delete;
    GameMgr& operator=(const GameMgr&) = delete;

    // Creates the stage data model and the message proxy on the registry's managers, once.
    void init();
    // The same on the given services; a second call of either changes nothing.
    void init(const Services& services);

    // Stores the gate to start; the battle scene starts it at its next pre-update.
    void startGateByID(int mainId, int subId, int nextSubId, int specialSubId, int mapIndex);
    bool canStartGate() const { return _gatePending; }
    // Builds a pending gate, then starts every battle manager.
    void startGame();
    // Every battle manager exits, the pop-up manager included.
    void exitGame();

    PopMgr* getPopMgr() { return _popMgr.get(); }
    GameDataModel* getDataModel() { return _dataModel.get(); }
    GameNetProxy* getNetProxy() { return _netProxy.get(); }
    // The wave caches of the gate to come; held here until the monster manager holds them.
    MonstorCacheProxy* getMonstorCacheProxy() { return _monstorCacheProxy.get(); }
    // The sub-stage id a door asked for and no enter-stage reply has answered yet.
    std::optional<std::int64_t> isEnterNextGate() const { return _enterNextGateData; }

    // The frame phases the registry passes on after the scene manager's; the battle's
    // managers take them while the battle scene is current.
    void onPreUpdate(double dt) {}
    void onUpdate(double dt) {}
    void onLateUpdate(double dt) {}

    int getStartCount() const { return _starts; }
    int getExitCount() const { return _exits; }

private:
    class NetContext;

    std::unique_ptr<PopMgr> _popMgr;
    Services _services;
    std::unique_ptr<MonstorCacheProxy> _monstorCacheProxy;
    std::unique_ptr<GameDataModel> _dataModel;
    std::unique_ptr<NetContext> _netContext;
    std::unique_ptr<GameNetProxy> _netProxy;
    std::optional<std::int64_t> _enterNextGateData;
    bool _gatePending = false;
    int _starts = 0;
    int _exits = 0;
};
