/*
 * Builds, wires and tears down the lobby's managers. init stores the services, makes the pop-up
 * manager and the message proxy, then each feature on one shared set of feature services. Features
 * that need one another get callbacks that look the other up when called, so construction order
 * does not tie them together. The message proxy gets clearModels as a callback and can empty the
 * models without knowing the managers.
 */
#include "app/PlazaManager/PlazaMgr.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "engine/base/ErrorBoundary.h"
#include "app/PopMgr/PopDefine.h"
#include "app/UI/SceneMgr.h"

KIND_DEFINE(PlazaMgr, IScript)

PlazaMgr::~PlazaMgr()
{
    // Features go before the pop-up manager and the proxy they were built beside.
    _taskMgr.reset();
    // The order is the exact reverse of init; a manager added there needs its matching place here.
    _heroMgr.reset();
    _packetMgr.reset();
    _goodMgr.reset();
    _emailMgr.reset();
    _tipMgr.reset();
    _signMgr.reset();
    _stageMgr.reset();
    _equipMgr.reset();
    _actorMgr.reset();
    _mallMgr.reset();
    _msgProxy.reset();
    _popMgr.reset();
}

void PlazaMgr::init(Services services)
{
    if (isInitDone()) {
        return;
    }
    // Checked before any member is set, since the tables are dereferenced for the feature services
    // below.
    if (services.configMgr == nullptr) {
        engine::fail("PlazaMgr:init needs the design tables");
    }
    // Stored first, because the references and callbacks handed out below must point at the
    // member, not at the parameter, which ends with this call.
    _services.emplace(std::move(services));
    Services& s = *_services;
    _popMgr = std::make_unique<PopMgr>(s.popParent);
    SceneMgr* scenes = &s.sceneMgr;
    _msgProxy = std::make_unique<PlazaMsgProxy>(PlazaMsgProxy::Services{
        s.socket, s.proto, [scenes] { return scenes->isInPlazaScene(); }, [scenes] { return scenes->isInLoginScene(); },
        s.serverEntry, s.reLogin, [this] { clearModels(); }});
    // Kept as a member so that a feature may hold on to the reference it is given.
    _featureServices.emplace(
        PlazaServices{s.socket, s.proto, *s.configMgr, s.eventMgr, s.sceneMgr, *_popMgr, s.screens, s.clock});
    const PlazaServices& features = *_featureServices;
    _mallMgr = std::make_unique<MallMgr>(features);
    // The bag manager is made further down, so the callback asks for it on each call and answers
    // nullptr until it exists.
    _actorMgr = std::make_unique<PlazaActorMgr>(
        features, [this]() -> PacketModel* { return _packetMgr ? _packetMgr->getModel() : nullptr; });
    _equipMgr = std::make_unique<EquipMgr>(
        features, EquipModel::Links{[this]() -> PacketModel* { return _packetMgr ? _packetMgr->getModel() : nullptr; },
                                    [this]() -> HeroModel* { return _heroMgr ? _heroMgr->getModel() : nullptr; }});
    _stageMgr = std::make_unique<StageMgr>(
        features, StageProxy::Links{[this]() -> RewardTipModel* { return _tipMgr ? _tipMgr->getRewardTipModel() : nullptr; },
                                    [this] {
                                        // The callback is optional; without it a request to resume
                                        // the battle does nothing.
                                        if (_services->resumeBattle) {
                                            _services->resumeBattle();
                                        }
                                    }});
    _signMgr = std::make_unique<SignMgr>(features);
    _tipMgr = std::make_unique<TipsMgr>(features);
    _emailMgr = std::make_unique<EmailMgr>(features);
    _goodMgr = std::make_unique<GoodsMgr>(features);
    _packetMgr = std::make_unique<PacketMgr>(features);
    _heroMgr = std::make_unique<HeroMgr>(features);
    _taskMgr = std::make_unique<TaskMgr>(features);
    registerPlazaScreen(*_popMgr, s.screens, PopDefine::PLAZA_SETTING);
}

void PlazaMgr::clearModels()
{
    // This holds as soon as the pop-up manager exists, while the lines below use the feature
    // managers, so clearModels must not be called from within init.
    if (!isInitDone()) {
        return;
    }
    // Only the contents go; the models themselves stay, so pointers obtained from the managers
    // remain valid.
    _mallMgr->getModel()->clearAll();
    _actorMgr->getModel()->reset();
    _actorMgr->getCfgModel()->reset();
    _equipMgr->getModel()->reset();
    _stageMgr->getModel()->reset();
    _tipMgr->getMsgTipModel()->reset();
    _tipMgr->getRewardTipModel()->reset();
    _emailMgr->getModel()->reset();
    _packetMgr->getModel()->reset();
    _heroMgr->getModel()->reset();
}
