#include "app/PlazaManager/PlazaMsgProxy.h"

#include "app/Define/DEFINE.h"
#include "app/NetMgr/SocketProxy.h"
#include "app/NetMgr/protoUtil/ProtoMsgUtil.h"
#include "app/NetMgr/shareDefine.h"

#include <nlohmann/json.hpp>

KIND_DEFINE(PlazaMsgProxy, ISocketSink)

namespace {

constexpr std::uint32_t kRoot = CMD_ROOT::CMDROOT_PLAZA_MSG;
constexpr std::uint32_t kMain = GS_PLAZA_MSGID::GS_PLAZA_MSGID_LOGIN;
constexpr std::uint32_t kSub = GS_PLAZA_LOGIN_MSG::PLAZA_LOGIN_CLIENTLOGIN;

} // namespace

PlazaMsgProxy::PlazaMsgProxy(SocketProxy& socket, ProtoMsgUtil& proto) : _socket(socket), _proto(proto)
{
    _socket.regProxy(this, DEFINE::netProxySort::plaza);
    _proto.bind("GS_Login", kRoot, kMain, kSub);
    _socket.addSink(kRoot, kMain, kSub, this);
}

PlazaMsgProxy::~PlazaMsgProxy() { _socket.delSink(kRoot, kMain, kSub, this); }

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
    _socket.sendMsg("GS_Login", values);
}
