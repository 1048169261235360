#include "app/UI/Scences/GameScene.h"

#include "app/GameManager/GameDataModel.h"
#include "app/GameManager/GameMgr.h"
#include "app/GameManager/Map/Map.h"
#include "app/GameManager/Map/MapMgr.h"
#include "app/GameManager/Skill/SkillMgr.h"
#include "app/GameManager/Gate/Gate.h"
#include "app/GameManager/Gate/GateMgr.h"
#include "app/GameManager/Role/Role.h"
#include "app/GameManager/Role/RoleMgr.h"
#include "app/HeadMgr/HeadMgr.h"
#include "app/PlazaManager/PlazaActorMgr.h"
#include "app/PlazaManager/PlazaMgr.h"
#include "app/UI/Game/Hud/UILayer.h"
#include "app/UI/Game/ICollision.h"
#include "app/UI/Game/Map/MapContactRelay.h"
#include "app/UI/Game/Skill/SkillPreviewNodes.h"
#include "app/UI/Game/TransLayer.h"
#include "app/UI/Scences/ISceneContext.h"
#include "app/UI/Scences/TransEvents.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/physics/PhysicsBodyComponent.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/skeleton/ArmatureFactory.h"

KIND_DEFINE_NODE(GameScene, "Scene", BaseScene)

namespace {

// The view node that carries the shape's body, if it is still there.
engine::Node* carrierNode(const engine::PhysicsShape* shape)
{
    if (shape == nullptr || shape->body() == nullptr) {
        return nullptr;
    }
    engine::IPhysicsCarrier* carrier = shape->body()->carrier();
    if (auto* component = dynamic_cast<engine::PhysicsBodyComponent*>(carrier); component != nullptr) {
        return component->node();
    }
    // A node that carries its body itself lives as long as the body it carries.
    return dynamic_cast<engine::Node*>(carrier);
}

// What the HUD reads of the battle: the gate camera for its map-to-screen points, the hero's
// bar on acting, the player's head and the guide.
UILayerServices hudServices(ISceneContext& context)
{
    GameMgr* game = context.getGameMgr();
    UILayerServices services{&context.getEventMgr(), context.getAudioMgr(), game};
    services.cameraCentre = [game]() -> std::optional<engine::Vec2> {
        GateMgr* gates = game != nullptr ? game->getGateMgr() : nullptr;
        Gate* gate = gates != nullptr ? gates->getCurGate() : nullptr;
        MyCamera* camera = gate != nullptr ? gate->getCamera() : nullptr;
        return camera != nullptr ? camera->getWorldPosition() : std::nullopt;
    };
    services.isBanAction = [game] {
        RoleMgr* roles = game != nullptr ? game->getRoleMgr() : nullptr;
        const Role* hero = roles != nullptr ? roles->getCurRole() : nullptr;
        return hero != nullptr && hero->isBanAction();
    };
    if (HeadMgr* heads = context.getHeadMgr()) {
        PlazaMgr* plaza = context.getPlazaMgr();
        services.makeHead = [heads, plaza](const engine::Size& size) -> std::unique_ptr<engine::Node> {
            PlazaActorMgr* actor = plaza != nullptr ? plaza->getPlazaActorMgr() : nullptr;
            const ActorModel* model = actor != nullptr ? actor->getModel() : nullptr;
            const std::string url = model != nullptr ? model->getHeadURL().value_or("") : std::string();
            return heads->getHead(url, size);
        };
    }
    services.noviceGuideOn = context.isNoviceGuideEnabled();
    services.noviceMgr = context.getNoviceMgr();
    return services;
}

} // namespace

GameScene::GameScene(ISceneContext& context) : BaseScene(context), _world(std::make_unique<engine::PhysicsWorld>())
{
    _gateLayer = addChild(engine::Node::create(), kGateLayerOrder, std::string("gateLayer"));
    _ctlLayer = addChild(engine::Node::create(), kUILayerOrder, std::string("uiLayer"));
    const engine::Size screen = engine::Director::getInstance().getVisibleSize();
    _uiLayer = _ctlLayer->addChild(std::make_unique<UILayer>(screen.width, screen.height, hudServices(context)));
    // Stepped by hand in onUpdate; the world has no stepping of its own.
    engine::PhysicsContactListener listener;
    listener.onBegin = [this](const engine::PhysicsContactEvent& event) {
        dispatchContact(Phase::begin, event);
        return false;
    };
    listener.onPreSolve = [this](const engine::PhysicsContactEvent& event) {
        dispatchContact(Phase::preSolve, event);
        return false;
    };
    listener.onPostSolve = [this](const engine::PhysicsContactEvent& event) { dispatchContact(Phase::postSolve, event); };
    listener.onSeparate = [this](const engine::PhysicsContactEvent& event) { dispatchContact(Phase::separate, event); };
    _world->setContactListener(std::move(listener));
    installContactReadFilter(*_world);

    _gameMgr = context.getGameMgr();
    // The skills' previews hang under their owners' views and cast in this scene's world.
    if (SkillMgr* skills = _gameMgr != nullptr ? _gameMgr->getSkillMgr() : nullptr) {
        engine::NodeRef<GameScene> self(this);
        GameMgr* game = _gameMgr;
        skills->setNodeMaker(skillNodeMaker(SkillNodeWorld{
            [self]() -> engine::PhysicsWorld* {
                GameScene* scene = self.get();
                return scene != nullptr ? scene->getPhysicsWorld() : nullptr;
            },
            [game]() -> std::optional<engine::Size> {
                MapMgr* maps = game->getMapMgr();
                Map* map = maps != nullptr ? maps->getCurMap() : nullptr;
                return map != nullptr ? map->getSize() : std::nullopt;
            }}));
    }
    removeUnusedSpriteFrames();
    _transLayer = addChild(std::make_unique<TransLayer>(context.getAudioMgr()));
    TransEvents::registerAll(context.getEventMgr(), this, TransEvents::gameIds(), [this] { return _transLayer.get(); });
    _listening = true;
    _transLayer->close();
}

GameScene::~GameScene()
{
    if (_world) {
        _world->clearContactListener();
    }
}

void GameScene::dispatchContact(Phase phase, const engine::PhysicsContactEvent& event)
{
    const int signA = phase == Phase::begin ? 1 : -1;
    const int signB = -signA;
    auto deliver = [&](engine::PhysicsShape* self, engine::PhysicsShape* other, int sign) {
        auto* view = dynamic_cast<ICollision*>(carrierNode(self));
        if (view == nullptr) {
            return;
        }
        switch (phase) {
        case Phase::begin:
            view->onContactBegin(self, other, &event.contact, sign);
            break;
        case Phase::preSolve:
            view->onContactPreSolve(self, other, &event.contact, sign);
            break;
        case Phase::postSolve:
            view->onContactPostSolve(self, other, &event.contact, sign);
            break;
        case Phase::separate:
            view->onContactSeparate(self, other, &event.contact, sign);
            break;
        }
    };
    deliver(event.shapeA, event.shapeB, signA);
    // The first handler may have destroyed the other shape's body; the world keeps the
    // shape readable for the rest of the dispatch.
    deliver(event.shapeB, event.shapeA, signB);
}

void GameScene::onPreUpdate(double dt)
{
    if (_gameMgr != nullptr && _gameMgr->canStartGate()) {
        _gameMgr->startGame();
    }
    if (TransLayer* trans = _transLayer.get(); trans != nullptr) {
        trans->onPreUpdate(dt);
    }
}

void GameScene::onUpdate(double dt)
{
    if (UILayer* hud = _uiLayer.get(); hud != nullptr) {
        hud->onUpdate(dt);
    }
    _world->step(static_cast<float>(dt));
    if (TransLayer* trans = _transLayer.get(); trans != nullptr) {
        trans->onUpdate(dt);
    }
}

void GameScene::onLateUpdate(double dt)
{
    if (TransLayer* trans = _transLayer.get(); trans != nullptr) {
        trans->onLateUpdate(dt);
    }
}

void GameScene::setGateNode(std::unique_ptr<engine::Node> node)
{
    if (UILayer* hud = _uiLayer.get(); hud != nullptr) {
        hud->reloadUI();
    }
    if (engine::Node* layer = _gateLayer.get(); layer != nullptr) {
        layer->addChild(std::move(node));
    }
}

void GameScene::addCtlLayer(std::unique_ptr<engine::Node> node)
{
    if (engine::Node* layer = _ctlLayer.get(); layer != nullptr) {
        layer->addChild(std::move(node));
    }
}

void GameScene::preExit()
{
    if (TransLayer* trans = _transLayer.get(); trans != nullptr) {
        trans->preExit();
    }
    if (_listening) {
        _listening = false;
        TransEvents::unregisterAll(context().getEventMgr(), this, TransEvents::gameIds());
    }
    if (_gameMgr != nullptr) {
        _gameMgr->exitGame();
    }
    engine::ArmatureFactory::shared().clear();
}
