#pragma once

#include "app/PlazaManager/PlazaFeatureProxy.h"

#include <optional>
#include <string_view>

class ActorCfgModel;
class ActorModel;
class EventMgr;

// The account's message side: fills the account and its settings, keeps the recovery
// countdown from the stamina tips, and sends the three stamina requests. The server decides
// every request; its answers come back as a variable update and a stamina tip.
class ActorProxy : public PlazaFeatureProxy {
    KIND_CLASS(ActorProxy)
public:
    ActorProxy(SocketProxy& socket, ProtoMsgUtil& proto, EventMgr& eventMgr, ActorModel& model,
               ActorCfgModel& cfgModel);

    // Buys stamina with diamonds. One purchase at a time: while one has had no answer (a
    // purchase tip or a new account record) another is not sent, and the result is false.
    bool buyPower();
    // Asks for the stamina the countdown has earned. After one request the next waits for
    // the server to set a countdown or for the stamina to change, so a refusal that sets no
    // countdown (stamina full) is not asked again every second; the result says whether it went.
    bool recoveryPower();
    bool buyPowerByVideo();

    bool isBuyPowerPending() const { return _buyPending; }
    bool isRecoveryHeld() const { return _recoveryHeld; }

    // The log text of a stamina tip kind, nothing past the table.
    static std::optional<std::string_view> tipText(std::int64_t kind);

protected:
    void onMessage(std::uint32_t root, std::uint32_t main, std::uint32_t sub, const nlohmann::json& data) override;

private:
    void onTips(const nlohmann::json& data);

    EventMgr& _eventMgr;
    ActorModel& _model;
    ActorCfgModel& _cfgModel;
    bool _buyPending = false;
    bool _recoveryHeld = false;
};
