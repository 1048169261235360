#pragma once

#include "app/PlazaManager/PlazaFeatureProxy.h"

class GoodsModel;

// Declares the two goods messages and takes them; what arrives is decoded and dropped.
class GoodsProxy : public PlazaFeatureProxy {
    KIND_CLASS(GoodsProxy)
public:
    GoodsProxy(SocketProxy& socket, ProtoMsgUtil& proto, GoodsModel& model);

protected:
    void onMessage(std::uint32_t root, std::uint32_t main, std::uint32_t sub, const nlohmann::json& data) override {}

private:
    GoodsModel& _model;
};
