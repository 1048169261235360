/*
 * Builds the battle's node layers and physics world, and drives them from the host's frame phases.
 * The constructor hangs the gate layer and the HUD layer under the host, hooks the contact
 * listener to the world and gives the skills a node maker; addCurtain adds the curtain later. In
 * each update the HUD runs first, then the world steps, then the curtain runs. A contact found in
 * that step passes through dispatchContact to the ICollision view of each shape. Nodes are held by
 * reference and tested before use, because the node tree owns them, while the world belongs to
 * this object.
 */
#include "app/UI/Game/BattleLayers.h"

#include "app/GameManager/Gate/Gate.h"
#include "app/GameManager/Gate/GateMgr.h"
#include "app/GameManager/GameMgr.h"
#include "app/GameManager/Map/Map.h"
#include "app/GameManager/Map/MapMgr.h"
#include "app/GameManager/Role/Role.h"
#include "app/GameManager/Role/RoleMgr.h"
#include "app/GameManager/Skill/SkillMgr.h"
#include "app/UI/Game/ICollision.h"
#include "app/UI/Game/Map/MapContactRelay.h"
#include "app/UI/Game/Skill/SkillPreviewNodes.h"
#include "app/UI/Game/TransEvents.h"
#include "engine/core/Director.h"
#include "engine/physics/PhysicsBodyComponent.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/skeleton/ArmatureFactory.h"

namespace {

// The view node that carries the shape's body, if it is still there.
engine::Node* carrierNode(const engine::PhysicsShape* shape)
{
    // A shape can outlive its body during a dispatch, so a missing body is an expected case and
    // gives no node.
    if (shape == nullptr || shape->body() == nullptr) {
        return nullptr;
    }
    engine::IPhysicsCarrier* carrier = shape->body()->carrier();
    // A body is carried in one of two ways: by a component, which names its node, or by an object
    // that is itself a node. The component is tried first.
    if (auto* component = dynamic_cast<engine::PhysicsBodyComponent*>(carrier); component != nullptr) {
        return component->node();
    }
    // A node that carries its body itself lives as long as the body it carries.
    return dynamic_cast<engine::Node*>(carrier);
}

// What the HUD reads of the battle: the gate camera for its map-to-screen points, the hero's
// bar on acting, the player's head and the guide's hooks.
UILayerServices hudServices(const BattleLayers::Services& services)
{
    // The lambdas below copy this pointer and don't capture the services reference, whose object
    // is gone once the constructor returns.
    GameMgr* game = services.game;
    UILayerServices hud{&services.events, services.audio, game};
    // The chain from game to camera is walked again on each call, so a change of gate is picked up
    // without rebuilding the HUD. A missing link gives no centre, not a stale one.
    hud.cameraCentre = [game]() -> std::optional<engine::Vec2> {
        GateMgr* gates = game != nullptr ? game->getGateMgr() : nullptr;
        Gate* gate = gates != nullptr ? gates->getCurGate() : nullptr;
        MyCamera* camera = gate != nullptr ? gate->getCamera() : nullptr;
        return camera != nullptr ? camera->getWorldPosition() : std::nullopt;
    };
    // With no game, role manager or current hero the answer is false, so the HUD sees no ban.
    hud.isBanAction = [game] {
        RoleMgr* roles = game != nullptr ? game->getRoleMgr() : nullptr;
        const Role* hero = roles != nullptr ? roles->getCurRole() : nullptr;
        return hero != nullptr && hero->isBanAction();
    };
    hud.makeHead = services.makeHead;
    hud.guide = game != nullptr ? game->getServices().guide : nullptr;
    return hud;
}

} // namespace

// The HUD is a child of the control layer, whose order 2 puts it above the gate layer's order 1.
// It takes the visible screen size once, here.
BattleLayers::BattleLayers(engine::Node& host, Services services)
    : _host(&host), _events(services.events), _audio(services.audio), _gameMgr(services.game),
      _world(std::make_unique<engine::PhysicsWorld>())
{
    _gateLayer = host.addChild(engine::Node::create(), kGateLayerOrder, std::string("gateLayer"));
    _ctlLayer = host.addChild(engine::Node::create(), kUILayerOrder, std::string("uiLayer"));
    const engine::Size screen = engine::Director::getInstance().getVisibleSize();
    _uiLayer = _ctlLayer->addChild(std::make_unique<UILayer>(screen.width, screen.height, hudServices(services)));
    // Stepped by hand in onUpdate; the world has no stepping of its own.
    engine::PhysicsContactListener listener;
    // Begin and pre-solve answer false for every contact: overlaps are reported to the views, but
    // the bodies don't push each other.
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

    // The skills' previews hang under their owners' views and cast in this world while its
    // host is there.
    if (SkillMgr* skills = _gameMgr != nullptr ? _gameMgr->getSkillMgr() : nullptr) {
        // The first lambda holds a reference to the host and a plain world pointer, not this
        // object. Once the host is gone it returns null and leaves the pointer alone.
        engine::NodeRef<engine::Node> alive = _host;
        GameMgr* game = _gameMgr;
        engine::PhysicsWorld* world = _world.get();
        skills->setNodeMaker(skillNodeMaker(SkillNodeWorld{
            [alive, world]() -> engine::PhysicsWorld* { return alive.get() != nullptr ? world : nullptr; },
            [game]() -> std::optional<engine::Size> {
                // The game needs no null check here, since this branch is reached only with a game
                // that gave a skill manager. The map is looked up per call and may be absent
                // between gates.
                MapMgr* maps = game->getMapMgr();
                Map* map = maps != nullptr ? maps->getCurMap() : nullptr;
                return map != nullptr ? map->getSize() : std::nullopt;
            }}));
    }
}

// The listener's handlers capture this object, so they are removed before the members go.
// Otherwise a contact reported while the world is torn down would reach a half-destroyed object.
BattleLayers::~BattleLayers()
{
    if (_world) {
        _world->clearContactListener();
    }
}

// Does nothing without a host or when a curtain is already there, so the events aren't registered
// twice.
void BattleLayers::addCurtain()
{
    engine::Node* host = _host.get();
    if (host == nullptr || _transLayer) {
        return;
    }
    _transLayer = host->addChild(std::make_unique<TransLayer>(_audio));
    // The curtain is passed as a lookup, not as a pointer, so a handler that asks after the node
    // has gone gets null. The owner and the id list must match those given to unregisterAll in
    // preExit.
    TransEvents::registerAll(_events, this, TransEvents::gameIds(), [this] { return _transLayer.get(); });
    _listening = true;
    _transLayer->close();
}

// Tells both sides of a contact about it, shape A first, with opposite signs. On begin A gets 1
// and B gets -1; in the three other phases A gets -1 and B gets 1.
void BattleLayers::dispatchContact(Phase phase, const engine::PhysicsContactEvent& event)
{
    const int signA = phase == Phase::begin ? 1 : -1;
    const int signB = -signA;
    auto deliver = [&](engine::PhysicsShape* self, engine::PhysicsShape* other, int sign) {
        // The view is looked up at the moment of delivery, not for both sides in advance, so the
        // second call sees what the first handler did. A node that isn't an ICollision is skipped.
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

void BattleLayers::onPreUpdate(double dt)
{
    // Asked on every pre-update, so a gate that becomes ready between frames starts at the next
    // one, ahead of the curtain's own phase.
    if (_gameMgr != nullptr && _gameMgr->canStartGate()) {
        _gameMgr->startGame();
    }
    if (TransLayer* trans = _transLayer.get(); trans != nullptr) {
        trans->onPreUpdate(dt);
    }
}

void BattleLayers::onUpdate(double dt)
{
    if (UILayer* hud = _uiLayer.get(); hud != nullptr) {
        hud->onUpdate(dt);
    }
    // The step runs even when the HUD has gone. It comes before the curtain's update, so the
    // curtain already sees whatever the contact handlers changed in this frame.
    _world->step(static_cast<float>(dt));
    if (TransLayer* trans = _transLayer.get(); trans != nullptr) {
        trans->onUpdate(dt);
    }
}

void BattleLayers::onLateUpdate(double dt)
{
    if (TransLayer* trans = _transLayer.get(); trans != nullptr) {
        trans->onLateUpdate(dt);
    }
}

// Takes ownership of the node. If the gate layer no longer exists, the node is destroyed on
// return, though the HUD has been reset by then.
void BattleLayers::setGateNode(std::unique_ptr<engine::Node> node)
{
    if (UILayer* hud = _uiLayer.get(); hud != nullptr) {
        hud->reloadUI();
    }
    if (engine::Node* layer = _gateLayer.get(); layer != nullptr) {
        layer->addChild(std::move(node));
    }
}

void BattleLayers::addCtlLayer(std::unique_ptr<engine::Node> node)
{
    if (engine::Node* layer = _ctlLayer.get(); layer != nullptr) {
        layer->addChild(std::move(node));
    }
}

// The order matters: the curtain leaves first, then its events are unregistered, and only then
// does the game exit, so an event raised by that exit can't reach the curtain.
void BattleLayers::preExit()
{
    if (TransLayer* trans = _transLayer.get(); trans != nullptr) {
        trans->preExit();
    }
    // The flag is set only by addCurtain and cleared here, so nothing is unregistered when there
    // was no curtain or on a second call.
    if (_listening) {
        _listening = false;
        TransEvents::unregisterAll(_events, this, TransEvents::gameIds());
    }
    if (_gameMgr != nullptr) {
        _gameMgr->exitGame();
    }
    // The factory is shared, so this drops its data for every user, not just for this battle. It
    // comes after the game's exit.
    engine::ArmatureFactory::shared().clear();
}
