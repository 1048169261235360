#pragma once

#include "app/PlazaManager/StageMgr.h"
#include "app/PopMgr/PopMgr.h"

#include <memory>

// The lobby manager, as far as the scenes and the pop-ups rely on it: the chapter manager
// and the lobby's own pop-up manager. The feature managers come with the lobby.
class PlazaMgr {
public:
    PlazaMgr() = default;
    PlazaMgr(const PlazaMgr&) = delete;
    PlazaMgr& operator=(const PlazaMgr&) = delete;

    // Creates the lobby's pop-up manager.
    void init(PopMgr::ParentProvider popParent) { _popMgr = std::make_unique<PopMgr>(std::move(popParent)); }

    StageMgr* getStageMgr() { return &_stageMgr; }
    // nullptr before init.
    PopMgr* getPopMgr() { return _popMgr.get(); }

private:
    StageMgr _stageMgr;
    std::unique_ptr<PopMgr> _popMgr;
};
