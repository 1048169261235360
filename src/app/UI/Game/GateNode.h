#pragma once

#include "app/UI/MyNode.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>

class IScript;
class MapNode;

// The root of everything drawn in the world during one gate: the camera view at order 0 and
// the map root at order 1 holding the map view. It never moves, so world, gate-view and map
// coordinates are the same. Every node under it carries the world camera's flag, applied
// again at every pre-update.
class GateNode : public engine::Node, public MyNode {
    KIND_CLASS(GateNode)
public:
    static constexpr int kCameraOrder = 0;
    static constexpr int kMapRootOrder = 1;

    // The views are the models' own (a model keeps its view until it is added somewhere).
    // Without a camera view it logs and builds nothing; every add then does nothing.
    explicit GateNode(IScript* camera, IScript* map = nullptr);
    static std::unique_ptr<GateNode> create(IScript* camera, IScript* map = nullptr)
    {
        return std::make_unique<GateNode>(camera, map);
    }
    ~GateNode() override;

    // Sets the camera flag on this node and every node under it.
    void updateCameraMask();
    std::uint16_t getCameraMask() const { return _cameraMask; }
    engine::Node* getMapRoot() const { return _mapRoot.get(); }
    MapNode* getMapNode() const;
    bool isDebugScheduled() const { return _debugScheduled; }

    // The map's view goes under the map root and becomes the map view.
    void addMapNode(IScript& map);
    // Actors and doors go to the map view's actor layer; false when the map view did not add
    // the view there (no map view, no view, no door point).
    bool addRoleNode(IScript& hero, std::optional<int> bornIndex = std::nullopt);
    using MonstorPlace = std::variant<std::monostate, int, engine::Vec2>;
    bool addMonstorNode(IScript& monstor, const MonstorPlace& place);
    bool addDoorNode(IScript& door, int slot);
    // Bullets and drops go directly under the map view, at a world position.
    void addBulletNode(IScript& bullet, engine::Vec2 worldPos);
    void addDropNode(IScript& drop, engine::Vec2 worldPos);
    // A node of the gate itself (its arrival effect), straight under the gate view.
    void addEffectNode(IScript& effect, int localZOrder);

    void onPreUpdate(double dt) override;
    void onUpdate(double) override {}
    void onLateUpdate(double) override {}
    void onExit() override;

private:
    bool ready() const { return static_cast<bool>(_mapRoot); }

    engine::NodeRef<engine::Node> _mapRoot;
    engine::NodeRef<engine::Node> _mapView;
    std::uint16_t _cameraMask = 0;
    bool _debugScheduled = false;
};
