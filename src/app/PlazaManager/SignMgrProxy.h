#pragma once

#include "app/PlazaManager/PlazaFeatureProxy.h"

class EventMgr;
class SignModel;

// The sign-in messages: the configuration and the private info fill the model, the private
// info then fires SIGN_EVENT.SIGN_RETURN to its first listener; `sign` asks to sign today.
class SignMgrProxy : public PlazaFeatureProxy {
    KIND_CLASS(SignMgrProxy)
public:
    SignMgrProxy(SocketProxy& socket, ProtoMsgUtil& proto, EventMgr& eventMgr, SignModel& model);

    void sign();

protected:
    void onMessage(std::uint32_t root, std::uint32_t main, std::uint32_t sub, const nlohmann::json& data) override;

private:
    EventMgr& _eventMgr;
    SignModel& _model;
};
