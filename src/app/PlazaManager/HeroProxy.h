#pragma once

#include "app/PlazaManager/PlazaFeatureProxy.h"

class HeroModel;

// Stand-in for the heroes' message side: takes the hero-list reply into the model.
class HeroProxy : public PlazaFeatureProxy {
    KIND_CLASS(HeroProxy)
public:
    HeroProxy(SocketProxy& socket, ProtoMsgUtil& proto, HeroModel& model);

protected:
    void onMessage(std::uint32_t root, std::uint32_t main, std::uint32_t sub, const nlohmann::json& data) override;

private:
    HeroModel& _model;
};
