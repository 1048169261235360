#pragma once

#include "app/NetMgr/ISocketSink.h"
#include "app/NetMgr/ReconnectPolicy.h"
#include "app/NetMgr/SocketProxy.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

class EventMgr;
class ILoginContext;
class ProtoMsgUtil;

// The login side's socket sink: ties the login server's messages to their ids, sends the
// login, verification-code and registration requests, reconnects while the login scene is
// shown, hands tips and registration results to the registration panel and starts the lobby
// login on every login-end reply.
class LoginMsgProxy : public ISocketSink {
    KIND_CLASS(LoginMsgProxy)
public:
    // The plain event id of a registration result.
    static constexpr const char* kRegistReturnEvent = "login_event_regist_return";
    // The channel of a registration while the platform has not told it.
    static constexpr const char* kDefaultRegistChannel = "test04";

    // Takes the connection's event position 1, binds the seven login messages and listens to
    // them; all of it ends with the proxy. All four must outlive the proxy.
    LoginMsgProxy(SocketProxy& socket, ProtoMsgUtil& proto, EventMgr& eventMgr, ILoginContext& context);
    ~LoginMsgProxy() override;
    LoginMsgProxy(const LoginMsgProxy&) = delete;
    LoginMsgProxy& operator=(const LoginMsgProxy&) = delete;

    void sendLogin(const std::string& account, const std::string& password, int loginType,
                   const std::string& channel, const std::string& macId, const std::string& deviceName);
    void GetVerification(const std::string& phone);
    void sendRegistInfo(const std::string& account, const std::string& password);
    void reConnect();

    void onConnected() override;
    void onConnectedErr(const std::string& reason) override;
    void onRecv(std::uint32_t root, std::uint32_t main, std::uint32_t sub, const std::uint8_t* buffer,
                std::size_t length) override;
    void onClosed() override;

    void setLayer(engine::Node* layer) { _layer = layer; }
    // Told when the login server refuses a login.
    void setLoginRefusedHandler(std::function<void()> handler) { _onLoginRefused = std::move(handler); }

private:
    void send(const char* name, const nlohmann::json& values);
    void onMessage(std::uint32_t sub, const nlohmann::json& record);

    SocketProxy& _socket;
    ProtoMsgUtil& _proto;
    EventMgr& _eventMgr;
    ILoginContext& _context;
    ReconnectPolicy _reconnect;
    std::vector<SocketProxy::Registration> _registrations;
    engine::Node* _layer = nullptr;
    std::function<void()> _onLoginRefused;
};
