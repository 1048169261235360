#pragma once

#include "app/GameManager/IScript.h"
#include "app/NetMgr/ISocketSink.h"
#include "app/NetMgr/SocketProxy.h"

#include <cstddef>
#include <cstdint>

class BattleContext;
class ProtoMsgUtil;
class SettleDataModel;

// The settlement's messages: the hero's death report and the balance-accounts reply, which
// fills the model and then shows the settlement, at once on a guide stage, else after the
// gate's end countdown. It takes no part in connection events.
class SettlementNetProxy : public IScript, public ISocketSink {
    KIND_CLASS(SettlementNetProxy)
public:
    // All borrowed; each must outlive the proxy.
    SettlementNetProxy(BattleContext& ctx, SettleDataModel& model, SocketProxy& socket, ProtoMsgUtil& proto);
    ~SettlementNetProxy() override;
    SettlementNetProxy(const SettlementNetProxy&) = delete;
    SettlementNetProxy& operator=(const SettlementNetProxy&) = delete;

    // The empty character-die request; false (logged) when it could not be encoded.
    bool sendDeadReq();

    void onRecv(std::uint32_t root, std::uint32_t main, std::uint32_t sub, const std::uint8_t* buffer,
                std::size_t length) override;

private:
    BattleContext& _ctx;
    SettleDataModel& _model;
    SocketProxy& _socket;
    ProtoMsgUtil& _proto;
    SocketProxy::Registration _sink;
};
