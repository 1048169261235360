/*
 * Carries the login conversation over the socket in both directions. Requests leave by message
 * name through send; replies enter at onRecv, are decoded by the codec and reach onMessage, which
 * picks the action by sub id. The constructor ties names to ids, so it comes before any traffic. A
 * failed or closed connection goes to the reconnect policy, while a login-end reply hands control
 * to the lobby login through the context.
 */
#include "app/LoginManager/LoginMsgProxy.h"

#include "app/Define/DEFINE.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/LoginManager/ILoginContext.h"
#include "app/NetMgr/protoUtil/ProtoMsgUtil.h"
#include "app/NetMgr/shareDefine.h"
#include "config/StartupConfig.h"
#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"

#include <array>
#include <utility>

KIND_DEFINE(LoginMsgProxy, ISocketSink)

namespace {

constexpr std::uint32_t kRoot = CMD_ROOT::CMDROOT_LOGIN_MSG;
constexpr std::uint32_t kMain = GS_LOGIN_MSGID::LOGIN_MAINID_LOGIN;

struct Binding {
    const char* name;
    std::uint32_t sub;
};

// The constructor binds and listens to every row, so a new message needs a row here, and a case in
// onMessage if its reply calls for action. GetVerification sends its request under the
// SLogin_GetVerification name, so that row is needed for sending too.
constexpr std::array<Binding, 7> kBindings{{
    {"CLogin_Login", GS_LOGIN_MSG::LOGIN_MSGID_LOGIN},
    {"SLogin_Login", GS_LOGIN_MSG::LOGIN_MSGID_LOGINEND},
    {"SLogin_LoginError", GS_LOGIN_MSG::LOGIN_MSGID_LOGINERROR},
    {"SLogin_GetVerification", GS_LOGIN_MSG::LOGIN_MSGID_GETVERIFICATION},
    {"SLogin_Tips", GS_LOGIN_MSG::LOGIN_MSGID_TIPS},
    {"CLogin_Regedit", GS_LOGIN_MSG::LOGIN_MSGID_REGEDIT},
    {"SLogin_Regedit", GS_LOGIN_MSG::LOGIN_MSGID_REGEDITEND},
}};

// Takes a JSON integer only: 42 passes, while the text "42" or the null that stands for a missing
// field ends in engine::fail, so no lobby login goes out without a real id.
std::int64_t actorIdOf(const nlohmann::json& value)
{
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    engine::fail("LoginMsgProxy:onRecv the login-end reply carries no actor id");
}

} // namespace

// The reconnect hooks are lambdas over the context, so the policy sees the scene and server entry
// current when it asks, not those at construction.
LoginMsgProxy::LoginMsgProxy(SocketProxy& socket, ProtoMsgUtil& proto, EventMgr& eventMgr, ILoginContext& context)
    : _socket(socket)
    , _proto(proto)
    , _eventMgr(eventMgr)
    , _context(context)
    , _reconnect(socket, "LoginMsgProxy",
                 ReconnectPolicy::Hooks{[&context] { return context.isInLoginScene(); },
                                        [&context] { return context.getAddrInfo(); }, {}})
{
    _registrations.push_back(_socket.attach(*this, DEFINE::netProxySort::login));
    for (const Binding& binding : kBindings) {
        _proto.bind(binding.name, kRoot, kMain, binding.sub);
    }
    // A second loop, so that all names are bound before the first listen and a message that
    // reaches this sink can already be decoded.
    for (const Binding& binding : kBindings) {
        _registrations.push_back(_socket.listen(kRoot, kMain, binding.sub, *this));
    }
}

LoginMsgProxy::~LoginMsgProxy() = default;

void LoginMsgProxy::send(const char* name, const nlohmann::json& values) { _socket.sendMsg(name, values); }

void LoginMsgProxy::sendLogin(const std::string& account, const std::string& password, int loginType,
                              const std::string& channel, const std::string& macId, const std::string& deviceName)
{
    // Each value travels as text, numbers included: login type 2 is sent as "2".
    send("CLogin_Login", {{"btlogintype", std::to_string(loginType)},
                          {"loginaccount", account},
                          {"loginpassword", password},
                          {"btsystemtype", "0"},
                          {"nplazaversion", "0"},
                          {"szclientversion", "0"},
                          {"szchannel", channel},
                          {"btsoftware", "0"},
                          {"szidfa", "0"},
                          {"machinename", deviceName},
                          {"sysversion", "0"},
                          {"mac", macId},
                          {"buffhd", "0"},
                          {"buffbios", "0"},
                          {"buffcpu", "0"}});
}

void LoginMsgProxy::GetVerification(const std::string& phone)
{
    send("SLogin_GetVerification", {{"phone", phone}, {"requesttype", "0"}, {"btsystemtype", "0"}, {"szchannel", "0"}});
}

void LoginMsgProxy::sendRegistInfo(const std::string& account, const std::string& password)
{
    const StartupConfig& config = StartupConfig::get();
    // The account also fills the phone field, and the nickname and verification code come from the
    // startup configuration, not from the caller.
    send("CLogin_Regedit", {{"account", account},
                            {"password", password},
                            {"nickname", config.REGIST_NICKNAME},
                            {"idcard", "0"},
                            {"btsystemtype", "0"},
                            {"phone", account},
                            {"szverification", config.REGIST_VERIFY_CODE},
                            {"email", "0"},
                            {"szchannel", _context.getChannel().value_or(kDefaultRegistChannel)},
                            {"szidfa", "0"},
                            {"machinename", "0"},
                            {"sysversion", "0"},
                            {"mac", "0"},
                            {"buffhd", "0"},
                            {"buffbios", "0"},
                            {"buffcpu", "0"}});
}

void LoginMsgProxy::reConnect() { _reconnect.reConnect(); }

void LoginMsgProxy::onConnected() { engine::logTagged("warning", "LoginMsgProxy:onConnected"); }

void LoginMsgProxy::onConnectedErr(const std::string& reason)
{
    engine::logTagged("warning", "LoginMsgProxy:onConnectedErr %s", reason.c_str());
    _reconnect.onLost();
}

void LoginMsgProxy::onClosed()
{
    engine::logTagged("warning", "LoginMsgProxy:onClosed");
    _reconnect.onLost();
}

void LoginMsgProxy::onRecv(std::uint32_t root, std::uint32_t main, std::uint32_t sub, const std::uint8_t* buffer,
                           std::size_t length)
{
    // The callback borrows this call's parameters by reference, so it has to run before unEncode
    // returns.
    _proto.unEncode(root, main, sub, buffer, length, [&](const nlohmann::json& message) {
        engine::logInfo("LoginMsgProxy:onRecv root %d mainid:%d subId:%d", static_cast<int>(root), static_cast<int>(main),
                        static_cast<int>(sub));
        // A sub id has its meaning only within this root and main pair, so other pairs must not
        // reach the switch in onMessage.
        if (root != kRoot || main != kMain) {
            return;
        }
        const auto data = message.find("data");
        // A message without "data" becomes an empty object, because the value() lookups in
        // onMessage throw on null but give their defaults on an empty object.
        onMessage(sub, data != message.end() ? *data : nlohmann::json::object());
    });
}

void LoginMsgProxy::onMessage(std::uint32_t sub, const nlohmann::json& record)
{
    switch (sub) {
    case GS_LOGIN_MSG::LOGIN_MSGID_LOGINEND:
        // The server answered a login: this connection is a real one.
        _socket.confirmConnection();
        // A missing key is passed on as empty text, but a missing actor id turns into null and
        // fails in actorIdOf.
        _context.sendPlazaLogin(record.value("szkey", std::string()), actorIdOf(record.value("nactordbid", nlohmann::json())));
        break;
    case GS_LOGIN_MSG::LOGIN_MSGID_LOGINERROR:
        if (_onLoginRefused) {
            _onLoginRefused();
        }
        break;
    case GS_LOGIN_MSG::LOGIN_MSGID_TIPS:
        _eventMgr.fireEventByIDWithoutTarget(MyEvent::LOGIN_EVENT::LOGIN_TIPS_EVENT, {record});
        break;
    case GS_LOGIN_MSG::LOGIN_MSGID_REGEDITEND:
        _eventMgr.fireEventByIDWithoutTarget(kRegistReturnEvent, {record});
        break;
    // The LOGIN, GETVERIFICATION and REGEDIT ids are listened to as well and end here without
    // action.
    default:
        break;
    }
}
