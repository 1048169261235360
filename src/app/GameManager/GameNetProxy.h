#pragma once

#include "app/GameManager/GameDataModel.h"
#include "app/GameManager/IScript.h"
#include "app/NetMgr/ISocketSink.h"
#include "app/NetMgr/ReconnectPolicy.h"
#include "app/NetMgr/SocketProxy.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class EventMgr;
class ProtoMsgUtil;
struct ServerInfo;

// The battle's message proxy for the game server's scene messages: sends the enter-stage
// request and the battle's reports, turns the enter-stage reply into the stage data and the
// enter-stage event, reports the battle's progress after a reconnect and, while the battle
// scene is current, connects again after a lost connection. It takes the connection's event
// position 3.
class GameNetProxy : public IScript, public ISocketSink {
    KIND_CLASS(GameNetProxy)
public:
    // What the proxy asks of the rest of the client: the scene, the login and the server
    // entry, and the battle's progress that a reconnect reports.
    class Context {
    public:
        virtual ~Context() = default;
        virtual bool isInGameScene() const = 0;
        virtual void reLogin() = 0;
        virtual const ServerInfo* getAddrInfo() const = 0;
        // Whether the star rule at each position 1..3 has finished.
        virtual std::array<bool, 3> getFinishedStars() const = 0;
        // Items collected in the current gate: id and total count.
        virtual std::vector<GameDataModel::PickItem> getCollectedItems() const = 0;
        // 0-based indexes of the current gate's finished waves, in finishing order.
        virtual std::vector<std::int64_t> getFinishedWaves() const = 0;
        virtual bool isHeroDead() const = 0;
        // The hero's death report.
        virtual void sendDeadReq() = 0;
        // The sub-stage id a door has asked for and no enter-stage reply has answered yet.
        virtual std::optional<std::int64_t> isEnterNextGate() const = 0;
    };

    static constexpr int kItemInfoSize = 8;
    static constexpr int kWaveInfoSize = 1;

    // Everything is borrowed and must outlive the proxy.
    GameNetProxy(GameDataModel& model, SocketProxy& socket, ProtoMsgUtil& proto, EventMgr& eventMgr,
                 Context& context);
    ~GameNetProxy() override;
    GameNetProxy(const GameNetProxy&) = delete;
    GameNetProxy& operator=(const GameNetProxy&) = delete;

    void sendEnterStageReq(std::int64_t stageID);
    void sendWaveCompleteReq(std::int64_t stageID, std::int64_t waveIndex);
    void send2SvrPickItem(std::int64_t type, std::int64_t id, std::int64_t num, std::int64_t producerType,
                          std::int64_t waveID);
    // A use made while the connection is down is kept and sent after the reconnect data.
    // False when the request could not be handed on (then the use is not spent); a use made
    // while disconnected is kept for the reconnect and counts as sent.
    bool send2SvrUseTool(std::int64_t propID);
    // The finished star rule's position, 1 to 3.
    void sendStarRule(std::int64_t index);
    void skillGuideStage();
    void requestReconnect();
    void reRequest();

    void onConnected() override;
    void onConnectedErr(const std::string& reason) override;
    void onRecv(std::uint32_t root, std::uint32_t main, std::uint32_t sub, const std::uint8_t* buffer,
                std::size_t length) override;
    void onClosed() override;
    void exit() override {}

    int getErrTimes() const { return _errTimes; }
    const std::vector<std::int64_t>& getKeptToolUses() const { return _keptToolUses; }

private:
    void onEnterStage(const nlohmann::json& data);
    // Encodes and sends; a request that cannot be encoded or sent is logged and dropped.
    bool send(std::string_view name, const nlohmann::json& values);

    GameDataModel& _model;
    SocketProxy& _socket;
    ProtoMsgUtil& _proto;
    EventMgr& _eventMgr;
    Context& _context;
    ReconnectPolicy _reconnect;
    std::vector<SocketProxy::Registration> _registrations;
    std::vector<std::int64_t> _keptToolUses;
    int _errTimes = 0;
};
