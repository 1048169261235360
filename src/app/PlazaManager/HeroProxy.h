#pragma once

#include "app/PlazaManager/PlazaFeatureProxy.h"

#include <cstdint>

class EventMgr;
class HeroModel;

// The heroes' message side: the hero list and the select reply into the model, the unlock
// reply to the screens, and the select and unlock requests.
class HeroProxy : public PlazaFeatureProxy {
    KIND_CLASS(HeroProxy)
public:
    HeroProxy(SocketProxy& socket, ProtoMsgUtil& proto, EventMgr& eventMgr, HeroModel& model);

    void useHero(std::int64_t heroUniqueId);
    // The design id alone. One unlock at a time: while one has had no reply (or no new hero
    // list) another is not sent, and the result is false.
    bool unLockHero(std::int64_t heroId);
    void reqMyHeroInfo();

    bool isUnlockPending() const { return _unlockPending; }

protected:
    void onMessage(std::uint32_t root, std::uint32_t main, std::uint32_t sub, const nlohmann::json& data) override;

private:
    EventMgr& _eventMgr;
    HeroModel& _model;
    bool _unlockPending = false;
};
