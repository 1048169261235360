#pragma once

#include "app/PlazaManager/PlazaFeatureProxy.h"

class PacketModel;

// The bag's message side: takes the all-things message into the model. It sends nothing
// and fires no event.
class PacketProxy : public PlazaFeatureProxy {
    KIND_CLASS(PacketProxy)
public:
    PacketProxy(SocketProxy& socket, ProtoMsgUtil& proto, PacketModel& model);

protected:
    void onMessage(std::uint32_t root, std::uint32_t main, std::uint32_t sub, const nlohmann::json& data) override;

private:
    PacketModel& _model;
};
