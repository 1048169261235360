/*
 * Ties the bag's all-things message and its four item records to the codec at construction, then
 * hands that message's decoded fields to the bag model.
 */
#include "app/PlazaManager/PacketProxy.h"

#include "app/NetMgr/shareDefine.h"
#include "app/PlazaManager/PacketModel.h"

KIND_DEFINE(PacketProxy, PlazaFeatureProxy)

PacketProxy::PacketProxy(SocketProxy& socket, ProtoMsgUtil& proto, PacketModel& model)
    : PlazaFeatureProxy(socket, proto), _model(model)
{
    setUp({"GS_PLAZA_PACKET_NOR_S2C_ALL_THINGS"}, {"sGunInfo", "sEquip", "sWarProp", "sNormalProp"});
}

void PacketProxy::onMessage(std::uint32_t root, std::uint32_t main, std::uint32_t sub, const nlohmann::json& data)
{
    // All three ids must match; another message reaching this proxy is ignored.
    if (root == CMD_ROOT::CMDROOT_PLAZA_MSG && main == GS_PLAZA_MSGID::GS_PLAZA_MSGID_PACKET
        && sub == GS_PLAZA_PACKET_MSG::PLAZA_PACKET_NOR_S2C_ALL_THINGS) {
        _model.setPacketData(data);
    }
}
