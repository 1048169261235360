#include "app/PlazaManager/PlazaMsgProxy.h"

#include "app/Define/DEFINE.h"
#include "app/Define/ServerInfo.h"
#include "app/NetMgr/SocketProxy.h"
#include "app/NetMgr/protoUtil/ProtoMsgUtil.h"
#include "app/NetMgr/shareDefine.h"
#include "engine/base/Log.h"

#include <nlohmann/json.hpp>

KIND_DEFINE(PlazaMsgProxy, IScript, ISocketSink)

namespace {

constexpr std::uint32_t kRoot = CMD_ROOT::CMDROOT_PLAZA_MSG;
constexpr std::uint32_t kLoginMain = GS_PLAZA_MSGID::GS_PLAZA_MSGID_LOGIN;
constexpr std::uint32_t kLoginSub = GS_PLAZA_LOGIN_MSG::PLAZA_LOGIN_CLIENTLOGIN;
constexpr std::uint32_t kTipsMain = GS_PLAZA_MSGID::GS_PLAZA_MSGID_TIPS;
constexpr std::uint32_t kTipsSub = GS_PLAZA_TIPS_MSG::PLAZA_TIPS_MSG;

} // namespace

PlazaMsgProxy::PlazaMsgProxy(Services services) : _services(std::move(services))
{
    _services.socket.regProxy(this, DEFINE::netProxySort::plaza);
    _services.proto.bind("GS_Login", kRoot, kLoginMain, kLoginSub);
    _services.proto.bind("GS_Tips", kRoot, kTipsMain, kTipsSub);
    _services.socket.addSink(kRoot, kLoginMain, kLoginSub, this);
    _services.socket.addSink(kRoot, kTipsMain, kTipsSub, this);
}

PlazaMsgProxy::~PlazaMsgProxy()
{
    _services.socket.delSink(kRoot, kLoginMain, kLoginSub, this);
    _services.socket.delSink(kRoot, kTipsMain, kTipsSub, this);
}

void PlazaMsgProxy::sendPlazaLogin(const std::string& loginKey, std::int64_t actorId)
{
    const bool newSession = inLoginScene() || !_lastActorId || *_lastActorId != actorId;
    if (newSession && _services.clearModels) {
        _services.clearModels();
    }
    _lastActorId = actorId;
    const nlohmann::json values = {{"btlogintype", "0"},     {"nactordbid", std::to_string(actorId)},
                                   {"szloginkey", loginKey}, {"btsystemtype", "0"},
                                   {"nplazaversion", "0"},   {"szclientversion", "0"},
                                   {"szchannel", "0"},       {"btsoftware", "0"},
                                   {"szidfa", "0"},          {"machinename", "0"},
                                   {"sysversion", "0"},      {"mac", "0"},
                                   {"buffhd", "0"},          {"buffbios", "0"},
                                   {"buffcpu", "0"}};
    _services.socket.sendMsg("GS_Login", values);
}

void PlazaMsgProxy::reConnect()
{
    engine::logPrint("PlazaMsgProxy:reconnect");
    const ServerInfo* entry = _services.serverEntry ? _services.serverEntry() : nullptr;
    if (entry == nullptr) {
        engine::logError("PlazaMsgProxy:reConnect no server entry is selected");
        return;
    }
    _services.socket.connect(entry->ipAddr, entry->port);
}

void PlazaMsgProxy::onConnected()
{
    engine::logTagged("warning", "PlazaMsgProxy:onConnected");
    if (!inPlazaScene()) {
        return;
    }
    // The login server's accept leads to a new lobby login, whose init-complete finds the
    // lobby shown and changes nothing.
    if (_services.reLogin) {
        _services.reLogin();
    }
}

void PlazaMsgProxy::onConnectedErr(const std::string& reason)
{
    engine::logTagged("warning", "PlazaMsgProxy:onConnectedErr %s", reason.c_str());
    if (inPlazaScene()) {
        reConnect();
    }
}

void PlazaMsgProxy::onClosed()
{
    engine::logTagged("warning", "PlazaMsgProxy:onClosed");
    if (inPlazaScene()) {
        reConnect();
    }
}

void PlazaMsgProxy::onRecv(std::uint32_t root, std::uint32_t main, std::uint32_t sub, const std::uint8_t* buffer,
                           std::size_t length)
{
    engine::logInfo(" PlazaMsgProxy:onRecv rootID %u , mainID:%u , msgid:%u ", root, main, sub);
    // Only whether it decoded: the lobby login's record holds the login key.
    const bool decoded = _services.proto.unEncode(root, main, sub, buffer, length, [](const nlohmann::json&) {});
    engine::logPrint(decoded ? "PlazaMsgProxy:onRecv decoded" : "PlazaMsgProxy:onRecv not decoded");
}
