/*
 * Builds the lobby screen, then the curtain, then a guide if one is due, and last subscribes to
 * the lobby's curtain events and starts the music. The frame phases go on to the curtain alone.
 * Leaving runs through preExit, which ends the subscription before it tells the curtain and the
 * lobby screen. The guide's callbacks capture managers and the context, not the scene.
 */
#include "app/UI/Scences/PlazaScene.h"

#include "app/AudioMgr/AudioMgr.h"
#include "app/Common/UIUTIL.h"
#include "app/Define/DEFINE.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/GameMgr.h"
#include "app/GameManager/GameNetProxy.h"
#include "app/PlazaManager/PlazaMgr.h"
#include "app/PlazaManager/StageProxy.h"
#include "app/UI/Game/TransLayer.h"
#include "app/UI/NoviceGuide/NoviceGuideStartLayer.h"
#include "app/UI/NoviceGuide/NoviceMainNode.h"
#include "app/UI/Plaza/PlazaLayer.h"
#include "app/UI/Scences/ISceneContext.h"
#include "app/UI/Game/TransEvents.h"

KIND_DEFINE_NODE(PlazaScene, "Scene", BaseScene)

PlazaScene::PlazaScene(ISceneContext& context) : BaseScene(context)
{
    _plazaLayer = addChild(std::make_unique<PlazaLayer>(PlazaUiContext{.plaza = context.getPlazaMgr(),
                                                                       .config = context.getConfigMgr(),
                                                                       .events = &context.getEventMgr(),
                                                                       .audio = context.getAudioMgr(),
                                                                       .isConnected = {},
                                                                       .sendEnterStageReq = {},
                                                                       .head = context.getHeadMgr()}));
    // Comes after the lobby screen is built, so the frames that screen already holds count as used
    // and stay loaded.
    removeUnusedSpriteFrames();
    _transLayer = addChild(std::make_unique<TransLayer>(context.getAudioMgr()));
    startNoviceGuide();
    registerTransEvents();
    if (AudioMgr* audio = context.getAudioMgr(); audio != nullptr) {
        audio->playHallBgm();
    }
}

PlazaScene::~PlazaScene() = default;

// Decides once, while the scene is built, which guide runs. With the new-user guide due, equip
// stays false even if a chest guide is due too. With only the chest guide due and the switch on,
// startEquipNovice runs, as it serves both lobby guides; with the switch off, no node is added and
// _noviceNode stays empty.
void PlazaScene::startNoviceGuide()
{
    PlazaMgr* plazaMgr = context().getPlazaMgr();
    const StageModel* model = plazaMgr != nullptr ? plazaMgr->getStageMgr()->getModel() : nullptr;
    if (model == nullptr) {
        return;
    }
    // The new-user guide starts whatever the switch says; the lobby guides only with it on.
    const bool novice = model->isStartNoviceGuide();
    const bool equip = !novice && context().isNoviceGuideEnabled() &&
                       (model->isStartEquipGuide() || model->isStartBoxGuide());
    if (!novice && !equip) {
        return;
    }
    NoviceMainNode* guide = addChild(std::make_unique<NoviceMainNode>(lobbyGuideServices()));
    _noviceNode = guide;
    if (novice) {
        GameMgr* game = context().getGameMgr();
        guide->startNovice();
        // The intro screen, under the guide root.
        guide->addChild(std::make_unique<NoviceGuideStartLayer>(NoviceGuideStartLayer::Context{
            .events = &context().getEventMgr(),
            .config = context().getConfigMgr(),
            // The battle knows the guide stage: the registry hands it the guide manager's.
            .guideStageId =
                [game]() -> std::int64_t {
                    // The battle's services are read when the callback runs, so a guide stage
                    // service set after this scene was built is still seen. No battle manager, no
                    // service and no value all come out as 0.
                    if (game == nullptr || !game->getServices().guideStageId) {
                        return 0;
                    }
                    return game->getServices().guideStageId().value_or(0);
                },
            .sendEnterStageReq =
                [game](std::int64_t battleId) {
                    if (GameNetProxy* proxy = game != nullptr ? game->getNetProxy() : nullptr) {
                        proxy->sendEnterStageReq(battleId);
                    }
                }}),
            0, std::string("startLayer"));
    } else {
        guide->startEquipNovice();
    }
    UIUTIL::setGlobalZOrder(guide, static_cast<float>(DEFINE::renderOder::NOVICEGUIDE));
}

NoviceMainNode::Services PlazaScene::lobbyGuideServices()
{
    // Despite its name this is the context, not the PlazaScene; a lambda below holds it by
    // reference, so the context must outlive the guide's services.
    ISceneContext& scene = context();
    AudioMgr* audio = scene.getAudioMgr();
    StageMgr* stages = scene.getPlazaMgr() != nullptr ? scene.getPlazaMgr()->getStageMgr() : nullptr;
    NoviceMainNode::Services services;
    services.events = &scene.getEventMgr();
    services.manager = [&scene] { return scene.getNoviceMgr(); };
    services.layer.events = &scene.getEventMgr();
    services.layer.useAudio(audio);
    // The model is used without a null test because startNoviceGuide returns before it gets here
    // when there is none.
    services.isEquipGuideDue = [stages] { return stages != nullptr && stages->getModel()->isStartEquipGuide(); };
    services.isBoxGuideDue = [stages] { return stages != nullptr && stages->getModel()->isStartBoxGuide(); };
    services.sendGuideComplete = [stages](std::int64_t kind) {
        if (StageProxy* proxy = stages != nullptr ? stages->getProxy() : nullptr) {
            proxy->sendGuideComplete(kind);
        }
    };
    return services;
}

void PlazaScene::registerTransEvents()
{
    // The curtain is handed over as a lookup, not a pointer, so a handler gets what _transLayer
    // holds when it asks.
    TransEvents::registerAll(context().getEventMgr(), this, TransEvents::hallIds(), [this] { return _transLayer.get(); });
    _listening = true;
}

void PlazaScene::unregisterTransEvents()
{
    // The flag makes a second call do nothing. The id list below must stay the one used for
    // registering, or listeners tied to this scene remain on the bus.
    if (!_listening) {
        return;
    }
    _listening = false;
    TransEvents::unregisterAll(context().getEventMgr(), this, TransEvents::hallIds());
}

void PlazaScene::onPreUpdate(double dt)
{
    if (TransLayer* trans = _transLayer.get(); trans != nullptr) {
        trans->onPreUpdate(dt);
    }
}

void PlazaScene::onUpdate(double dt)
{
    if (TransLayer* trans = _transLayer.get(); trans != nullptr) {
        trans->onUpdate(dt);
    }
}

void PlazaScene::onLateUpdate(double dt)
{
    if (TransLayer* trans = _transLayer.get(); trans != nullptr) {
        trans->onLateUpdate(dt);
    }
}

void PlazaScene::preExit()
{
    // The destructor does not unsubscribe, so the scene must pass here before it is destroyed;
    // SceneMgr::changeTo calls preExit both for a current scene and for a dropped pending one.
    unregisterTransEvents();
    if (TransLayer* trans = _transLayer.get(); trans != nullptr) {
        trans->preExit();
    }
    if (PlazaLayer* layer = _plazaLayer.get(); layer != nullptr) {
        layer->preExit();
    }
}

std::pair<engine::Vec2, engine::Rect> PlazaScene::getPlazaUIPosAndRrect(int index) const
{
    if (PlazaLayer* layer = _plazaLayer.get(); layer != nullptr) {
        return layer->getUIPosAndRect(index);
    }
    return {};
}
