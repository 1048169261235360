/*
 * Hosts the battle's layers in a scene: the constructor gathers the managers into the BattleLayers
 * services, builds the layers, drops unused sprite frames and then adds the curtain; the
 * destructor releases what LayoutLoader keeps.
 */
#include "app/UI/Scences/GameScene.h"

#include "app/HeadMgr/HeadMgr.h"
#include "app/PlazaManager/PlazaActorMgr.h"
#include "app/PlazaManager/PlazaMgr.h"
#include "app/UI/Scences/ISceneContext.h"
#include "engine/ui/LayoutLoader.h"

KIND_DEFINE_NODE(GameScene, "Scene", BaseScene)

namespace {

BattleLayers::Services layerServices(ISceneContext& context)
{
    BattleLayers::Services services{context.getEventMgr(), context.getAudioMgr(), context.getGameMgr()};
    if (HeadMgr* heads = context.getHeadMgr()) {
        PlazaMgr* plaza = context.getPlazaMgr();
        // Looks the model up on each call rather than once, so a head made later uses the URL of
        // that moment; the captured managers must stay valid as long as the callback is used.
        services.makeHead = [heads, plaza](const engine::Size& size) -> std::unique_ptr<engine::Node> {
            PlazaActorMgr* actor = plaza != nullptr ? plaza->getPlazaActorMgr() : nullptr;
            const ActorModel* model = actor != nullptr ? actor->getModel() : nullptr;
            const std::string url = model != nullptr ? model->getHeadURL().value_or("") : std::string();
            return heads->getHead(url, size);
        };
    }
    return services;
}

} // namespace

GameScene::GameScene(ISceneContext& context)
    : BaseScene(context), _layers(std::make_unique<BattleLayers>(*this, layerServices(context)))
{
    removeUnusedSpriteFrames();
    _layers->addCurtain();
}

// The battle's kept floating numbers would otherwise stay held in the lobby until the next battle.
GameScene::~GameScene() { engine::LayoutLoader::releaseKept(); }
