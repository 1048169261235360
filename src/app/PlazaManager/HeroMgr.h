/*
 * Holds the hero model and the proxy that writes to it; the getters lend raw pointers that die
 * with this unit.
 */
#pragma once

#include "app/GameManager/IScript.h"
#include "app/PlazaManager/HeroModel.h"
#include "app/PlazaManager/HeroProxy.h"
#include "app/PlazaManager/PlazaServices.h"

#include <memory>

// The heroes unit.
class HeroMgr : public IScript {
    KIND_CLASS(HeroMgr)
public:
    explicit HeroMgr(const PlazaServices& services);

    HeroModel* getModel() { return _model.get(); }
    HeroProxy* getProxy() { return _proxy.get(); }

private:
    // Declared before the proxy so that it is destroyed after it: a HeroProxy holds a reference to
    // its model.
    std::unique_ptr<HeroModel> _model;
    std::unique_ptr<HeroProxy> _proxy;
};
