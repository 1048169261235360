#include "app/PlazaManager/PlazaMsgProxy.h"

#include "app/Define/DEFINE.h"
#include "app/NetMgr/protoUtil/ProtoMsgUtil.h"
#include "app/NetMgr/shareDefine.h"
#include "engine/base/Log.h"

#include <nlohmann/json.hpp>

KIND_DEFINE(PlazaMsgProxy, ISocketSink)

namespace {

constexpr std::uint32_t kRoot = CMD_ROOT::CMDROOT_PLAZA_MSG;
constexpr std::uint32_t kMain = GS_PLAZA_MSGID::GS_PLAZA_MSGID_LOGIN;
constexpr std::uint32_t kSub = GS_PLAZA_LOGIN_MSG::PLAZA_LOGIN_CLIENTLOGIN;

} // namespace

PlazaMsgProxy::PlazaMsgProxy(SocketProxy& socket, ProtoMsgUtil& proto, ReconnectPolicy::Hooks hooks)
    : _socket(socket), _proto(proto), _reconnect(socket, "PlazaMsgProxy", std::move(hooks))
{
    _registrations.push_back(_socket.attach(*this, DEFINE::netProxySort::plaza));
    _proto.bind("GS_Login", kRoot, kMain, kSub);
    _registrations.push_back(_socket.listen(kRoot, kMain, kSub, *this));
    // Lobby and battle messages mean nothing before the lobby login.
    _socket.requireSession(kRoot);
}

PlazaMsgProxy::~PlazaMsgProxy() = default;

void PlazaMsgProxy::sendPlazaLogin(const std::string& loginKey, std::int64_t actorId)
{
    const nlohmann::json values = {{"btlogintype", "0"},     {"nactordbid", std::to_string(actorId)},
                                   {"szloginkey", loginKey}, {"btsystemtype", "0"},
                                   {"nplazaversion", "0"},   {"szclientversion", "0"},
                                   {"szchannel", "0"},       {"btsoftware", "0"},
                                   {"szidfa", "0"},          {"machinename", "0"},
                                   {"sysversion", "0"},      {"mac", "0"},
                                   {"buffhd", "0"},          {"buffbios", "0"},
                                   {"buffcpu", "0"}};
    _socket.openSession(kRoot);
    _socket.sendMsg("GS_Login", values);
}

void PlazaMsgProxy::reConnect() { _reconnect.reConnect(); }

void PlazaMsgProxy::onConnected()
{
    engine::logTagged("warning", "PlazaMsgProxy:onConnected");
    // The login server's accept leads to a new lobby login, whose init-complete finds the
    // lobby shown and changes nothing.
    _reconnect.onUp();
}

void PlazaMsgProxy::onConnectedErr(const std::string& reason)
{
    engine::logTagged("warning", "PlazaMsgProxy:onConnectedErr %s", reason.c_str());
    _reconnect.onLost();
}

void PlazaMsgProxy::onClosed()
{
    engine::logTagged("warning", "PlazaMsgProxy:onClosed");
    _reconnect.onLost();
}

void PlazaMsgProxy::onRecv(std::uint32_t root, std::uint32_t main, std::uint32_t sub, const std::uint8_t* buffer,
                           std::size_t length)
{
    engine::logInfo(" PlazaMsgProxy:onRecv rootID %u , mainID:%u , msgid:%u ", root, main, sub);
    // Only whether it decoded: the lobby login's record holds the login key.
    const bool decoded = _proto.unEncode(root, main, sub, buffer, length, [](const nlohmann::json&) {});
    engine::logPrint(decoded ? "PlazaMsgProxy:onRecv decoded" : "PlazaMsgProxy:onRecv not decoded");
}
