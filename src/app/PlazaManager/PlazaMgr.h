#pragma once

#include "app/GameManager/IScript.h"
#include "app/PlazaManager/EmailMgr.h"
#include "app/PlazaManager/EquipMgr.h"
#include "app/PlazaManager/GoodsMgr.h"
#include "app/PlazaManager/HeroMgr.h"
#include "app/PlazaManager/MallMgr.h"
#include "app/PlazaManager/PacketMgr.h"
#include "app/PlazaManager/PlazaActorMgr.h"
#include "app/PlazaManager/PlazaMsgProxy.h"
#include "app/PlazaManager/PlazaServices.h"
#include "app/PlazaManager/SignMgr.h"
#include "app/PlazaManager/StageMgr.h"
#include "app/PlazaManager/TaskMgr.h"
#include "app/PlazaManager/TipsMgr.h"
#include "app/PopMgr/PopMgr.h"

#include <functional>
#include <memory>
#include <optional>

class ConfigMgr;
struct ServerInfo;

// The lobby manager: the one door to the lobby's features. `init` makes, once and in a fixed
// order, the lobby's pop-up manager, its message proxy and one manager per feature; every
// getter answers nullptr before that.
class PlazaMgr : public IScript {
    KIND_CLASS(PlazaMgr)
public:
    struct Services {
        // The scene new pop-ups join.
        PopMgr::ParentProvider popParent;
        SocketProxy& socket;
        ProtoMsgUtil& proto;
        EventMgr& eventMgr;
        SceneMgr& sceneMgr;
        // The selected server entry, or nothing.
        std::function<const ServerInfo*()> serverEntry;
        // Repeats the login (the login proxy's reLogin).
        std::function<void()> reLogin;
        // The lobby's screen classes by pop-up id; features whose screen is missing register none.
        PlazaScreens screens;
        PlazaClock clock = devicePlazaClock();
        // The design tables (the stage messages overwrite their server half).
        ConfigMgr* configMgr = nullptr;
        // The battle's message proxy resends its reconnect data and its pending request.
        std::function<void()> resumeBattle;
    };

    PlazaMgr() = default;
    ~PlazaMgr() override;
    PlazaMgr(const PlazaMgr&) = delete;
    PlazaMgr& operator=(const PlazaMgr&) = delete;

    // Makes everything; a second call does nothing. Every service outlives the manager.
    void init(Services services);
    bool isInitDone() const { return _popMgr != nullptr; }

    // Empties every lobby model: a new player's data starts from nothing.
    void clearModels();

    PopMgr* getPopMgr() { return _popMgr.get(); }
    // The device clock the lobby was made with (the screens' countdowns read it).
    PlazaClock getClock() const { return _services ? _services->clock : devicePlazaClock(); }
    PlazaMsgProxy* getMsgProxy() { return _msgProxy.get(); }
    MallMgr* getMallMgr() { return _mallMgr.get(); }
    PlazaActorMgr* getPlazaActorMgr() { return _actorMgr.get(); }
    EquipMgr* getEquipMgr() { return _equipMgr.get(); }
    StageMgr* getStageMgr() { return _stageMgr.get(); }
    SignMgr* getSignMgr() { return _signMgr.get(); }
    TipsMgr* getTipMgr() { return _tipMgr.get(); }
    EmailMgr* getEmailMgr() { return _emailMgr.get(); }
    GoodsMgr* getGoodsMgr() { return _goodMgr.get(); }
    // The bag manager: the lobby has no other container manager.
    PacketMgr* getContainerMgr() { return _packetMgr.get(); }
    TaskMgr* getTaskMgr() { return _taskMgr.get(); }
    HeroMgr* getHeroMgr() { return _heroMgr.get(); }

private:
    std::optional<Services> _services;
    std::optional<PlazaServices> _featureServices;
    std::unique_ptr<PopMgr> _popMgr;
    std::unique_ptr<PlazaMsgProxy> _msgProxy;
    std::unique_ptr<MallMgr> _mallMgr;
    std::unique_ptr<PlazaActorMgr> _actorMgr;
    std::unique_ptr<EquipMgr> _equipMgr;
    std::unique_ptr<StageMgr> _stageMgr;
    std::unique_ptr<SignMgr> _signMgr;
    std::unique_ptr<TipsMgr> _tipMgr;
    std::unique_ptr<EmailMgr> _emailMgr;
    std::unique_ptr<GoodsMgr> _goodMgr;
    std::unique_ptr<PacketMgr> _packetMgr;
    std::unique_ptr<HeroMgr> _heroMgr;
    std::unique_ptr<TaskMgr> _taskMgr;
};
