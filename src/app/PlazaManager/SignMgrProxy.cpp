/*
 * Connects the sign-in messages to the model: the configuration fills the reward days, the private
 * info fills today's position and the signed days.
 */
#include "app/PlazaManager/SignMgrProxy.h"

#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/NetMgr/shareDefine.h"
#include "app/PlazaManager/SignModel.h"

KIND_DEFINE(SignMgrProxy, PlazaFeatureProxy)

SignMgrProxy::SignMgrProxy(SocketProxy& socket, ProtoMsgUtil& proto, EventMgr& eventMgr, SignModel& model)
    : PlazaFeatureProxy(socket, proto), _eventMgr(eventMgr), _model(model)
{
    setUp({"GS_SignConfig", "GS_SignPrivateInfo", "GS_SignCheck"}, {"SignReward"});
}

// Changes nothing locally; the model's state moves when a private info message arrives.
void SignMgrProxy::sign() { send("GS_SignCheck"); }

void SignMgrProxy::onMessage(std::uint32_t root, std::uint32_t main, std::uint32_t sub, const nlohmann::json& data)
{
    if (root != CMD_ROOT::CMDROOT_PLAZA_MSG || main != GS_PLAZA_MSGID::GS_PLAZA_MSGID_SIGN) {
        return;
    }
    if (sub == GS_PLAZA_SIGN_MSG::PLAZA_SIGN_INFO) {
        _model.genInfoData(data);
    } else if (sub == GS_PLAZA_SIGN_MSG::PLAZA_SIGN_PRIVATEINFO) {
        _model.genPrivateInfoData(data);
        // Fired after the model is filled, so a listener that reads the model sees the new state.
        _eventMgr.fireEventByIDWithoutTarget(MyEvent::SIGN_EVENT::SIGN_RETURN);
    }
}
