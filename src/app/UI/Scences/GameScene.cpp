#include "app/UI/Scences/GameScene.h"

#include "app/GameManager/GameMgr.h"
#include "app/UI/Game/Hud/UILayer.h"
#include "app/UI/Game/ICollision.h"
#include "app/UI/Game/Map/MapContactRelay.h"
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

} // namespace

GameScene::GameScene(ISceneContext& context) : BaseScene(context), _world(std::make_unique<engine::PhysicsWorld>())
{
    _gateLayer = addChild(engine::Node::create(), kGateLayerOrder, std::string("gateLayer"));
    _ctlLayer = addChild(engine::Node::create(), kUILayerOrder, std::string("uiLayer"));
    const engine::Size screen = engine::Director::getInstance().getVisibleSize();
    _uiLayer = _ctlLayer->addChild(std::make_unique<UILayer>(
        screen.width, screen.height,
        UILayerServices{&context.getEventMgr(), context.getAudioMgr(), context.getGameMgr()}));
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
