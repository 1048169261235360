/*
 * Owns the login message proxy behind a forward declaration, so including this header does not
 * pull in the proxy's.
 */
#pragma once

#include <memory>

class EventMgr;
class ILoginContext;
class LoginMsgProxy;
class ProtoMsgUtil;
class SocketProxy;

// Holds the one login message proxy.
class LoginMgr {
public:
    LoginMgr(SocketProxy& socket, ProtoMsgUtil& proto, EventMgr& eventMgr, ILoginContext& context);
    ~LoginMgr();
    LoginMgr(const LoginMgr&) = delete;
    LoginMgr& operator=(const LoginMgr&) = delete;

    // The manager keeps ownership; the pointer dies with it.
    LoginMsgProxy* getMsgProxy() const { return _msgProxy.get(); }

private:
    std::unique_ptr<LoginMsgProxy> _msgProxy;
};
