/*
 * Defines constructor and destructor where LoginMsgProxy is complete, as deleting through
 * unique_ptr requires.
 */
#include "app/LoginManager/LoginMgr.h"

#include "app/LoginManager/LoginMsgProxy.h"

LoginMgr::LoginMgr(SocketProxy& socket, ProtoMsgUtil& proto, EventMgr& eventMgr, ILoginContext& context)
    : _msgProxy(std::make_unique<LoginMsgProxy>(socket, proto, eventMgr, context))
{
}

LoginMgr::~LoginMgr() = default;
