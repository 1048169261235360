#pragma once

#include "app/UI/Game/Hud/UILayer.h"
#include "app/UI/Game/TransLayer.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"

#include <functional>
#include <memory>

namespace engine {
class PhysicsWorld;
struct PhysicsContactEvent;
} // namespace engine

class AudioMgr;
class EventMgr;
class GameMgr;

// What the battle scene is made of, apart from the scene that hosts it: the gate layer, the
// HUD layer with the HUD, the curtain, and the battle's physics world, stepped by hand once per
// update right after the HUD's update, so every contact of a frame is found at one point; each
// contact goes to the view nodes of both bodies, and nothing is ever pushed apart. The game
// scene hosts it, and so can a test's plain scene; the host owns it.
class BattleLayers {
public:
    static constexpr int kGateLayerOrder = 1;
    static constexpr int kUILayerOrder = 2;

    struct Services {
        EventMgr& events;
        AudioMgr* audio = nullptr;
        GameMgr* game = nullptr;
        // The player's head node of that size; none: the layout's picture stays.
        std::function<std::unique_ptr<engine::Node>(const engine::Size&)> makeHead{};
    };

    BattleLayers(engine::Node& host, Services services);
    ~BattleLayers();
    BattleLayers(const BattleLayers&) = delete;
    BattleLayers& operator=(const BattleLayers&) = delete;

    // The curtain over everything else, closed, with its events registered. The game scene
    // drops unused sprite frames between the layers and the curtain.
    void addCurtain();

    // Starts a gate the battle manager holds, then the curtain's phase; the update steps the
    // HUD, then the world.
    void onPreUpdate(double dt);
    void onUpdate(double dt);
    void onLateUpdate(double dt);
    // The curtain's events go, the battle exits and the shared skeleton data is dropped.
    void preExit();

    // A new gate's node: the HUD is reset for it, then the node joins the gate layer.
    void setGateNode(std::unique_ptr<engine::Node> node);
    void addCtlLayer(std::unique_ptr<engine::Node> node);

    engine::PhysicsWorld* getPhysicsWorld() const { return _world.get(); }
    engine::Node* getGateLayer() const { return _gateLayer.get(); }
    engine::Node* getCtlLayer() const { return _ctlLayer.get(); }
    UILayer* getUILayer() const { return _uiLayer.get(); }
    TransLayer* getTransLayer() const { return _transLayer.get(); }

private:
    enum class Phase { begin, preSolve, postSolve, separate };
    void dispatchContact(Phase phase, const engine::PhysicsContactEvent& event);

    engine::NodeRef<engine::Node> _host;
    EventMgr& _events;
    AudioMgr* _audio = nullptr;
    GameMgr* _gameMgr = nullptr;
    std::unique_ptr<engine::PhysicsWorld> _world;
    engine::NodeRef<engine::Node> _gateLayer;
    engine::NodeRef<engine::Node> _ctlLayer;
    engine::NodeRef<UILayer> _uiLayer;
    engine::NodeRef<TransLayer> _transLayer;
    bool _listening = false;
};
