/*
 * Logs the player into the lobby over the connection and passes connection changes on to the
 * reconnect policy. The constructor attaches to the connection events, binds and listens to the
 * login and tips messages, and marks their root as needing a session. sendPlazaLogin opens that
 * session, clearing the old player's data first where needed. Received messages are only
 * test-decoded and logged here; no model is changed by them.
 */
#include "app/PlazaManager/PlazaMsgProxy.h"

#include "app/Define/DEFINE.h"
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

PlazaMsgProxy::PlazaMsgProxy(Services services)
    : _services(std::move(services)),
      _reconnect(_services.socket, "PlazaMsgProxy",
                 ReconnectPolicy::Hooks{_services.isInPlazaScene, _services.serverEntry, _services.reLogin})
{
    SocketProxy& socket = _services.socket;
    // The registrations for events and messages are kept in one list for as long as the proxy
    // lives.
    _registrations.push_back(socket.attach(*this, DEFINE::netProxySort::plaza));
    _services.proto.bind("GS_Login", kRoot, kLoginMain, kLoginSub);
    _services.proto.bind("GS_Tips", kRoot, kTipsMain, kTipsSub);
    _registrations.push_back(socket.listen(kRoot, kLoginMain, kLoginSub, *this));
    _registrations.push_back(socket.listen(kRoot, kTipsMain, kTipsSub, *this));
    // Lobby and battle messages mean nothing before the lobby login.
    socket.requireSession(kRoot);
}

PlazaMsgProxy::~PlazaMsgProxy() = default;

void PlazaMsgProxy::sendPlazaLogin(const std::string& loginKey, std::int64_t actorId)
{
    // Data is kept only when the same actor logs in again outside the login scene. Actor 5 after
    // actor 5 from the lobby keeps the models; actor 8 after actor 5 clears them, and so does a
    // first login.
    const bool newSession = inLoginScene() || !_lastActorId || *_lastActorId != actorId;
    if (newSession && _services.clearModels) {
        _services.clearModels();
    }
    // Stored after the comparison above, which needs the previous actor.
    _lastActorId = actorId;
    // All values go in as texts, the actor id too; besides the id and the key, each field is sent
    // as "0".
    const nlohmann::json values = {{"btlogintype", "0"},     {"nactordbid", std::to_string(actorId)},
                                   {"szloginkey", loginKey}, {"btsystemtype", "0"},
                                   {"nplazaversion", "0"},   {"szclientversion", "0"},
                                   {"szchannel", "0"},       {"btsoftware", "0"},
                                   {"szidfa", "0"},          {"machinename", "0"},
                                   {"sysversion", "0"},      {"mac", "0"},
                                   {"buffhd", "0"},          {"buffbios", "0"},
                                   {"buffcpu", "0"}};
    // The login travels under the same root that requires a session, so the session is opened
    // before the message is sent.
    _services.socket.openSession(kRoot);
    _services.socket.sendMsg("GS_Login", values);
}

void PlazaMsgProxy::reConnect() { _reconnect.reConnect(); }

void PlazaMsgProxy::onConnected()
{
    engine::logTagged("warning", "PlazaMsgProxy:onConnected");
    // The login server's accept leads to a new lobby login, whose init-complete finds the
    // lobby shown and changes nothing.
    _reconnect.onUp();
}

// A failed attempt and a closed connection take the same path: both report a loss to the reconnect
// policy, which has the scene check, the server entry and the login repeat as its hooks.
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
    const bool decoded = _services.proto.unEncode(root, main, sub, buffer, length, [](const nlohmann::json&) {});
    engine::logPrint(decoded ? "PlazaMsgProxy:onRecv decoded" : "PlazaMsgProxy:onRecv not decoded");
}
