#pragma once

#include "app/PlazaManager/ActorModel.h"
#include "app/PlazaManager/HeroModel.h"
#include "app/PlazaManager/PacketModel.h"
#include "app/PlazaManager/StageMgr.h"
#include "app/PopMgr/PopMgr.h"

#include <memory>

// The lobby manager, as far as the scenes, the pop-ups and the initial data rely on it: the
// chapter, account, bag and hero managers and the lobby's own pop-up manager. The feature
// managers come with the lobby.
class PlazaMgr {
public:
    PlazaMgr() = default;
    PlazaMgr(const PlazaMgr&) = delete;
    PlazaMgr& operator=(const PlazaMgr&) = delete;

    // Creates the lobby's pop-up manager.
    void init(PopMgr::ParentProvider popParent) { _popMgr = std::make_unique<PopMgr>(std::move(popParent)); }

    StageMgr* getStageMgr() { return &_stageMgr; }
    PlazaActorMgr* getPlazaActorMgr() { return &_actorMgr; }
    HeroMgr* getHeroMgr() { return &_heroMgr; }
    PacketMgr* getPacketMgr() { return &_packetMgr; }
    // nullptr before init.
    PopMgr* getPopMgr() { return _popMgr.get(); }

private:
    StageMgr _stageMgr;
    PlazaActorMgr _actorMgr;
    HeroMgr _heroMgr;
    PacketMgr _packetMgr;
    std::unique_ptr<PopMgr> _popMgr;
};
