#pragma once

#include "app/UI/MyNode.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"

#include <optional>

class IScript;

// Stand-in for the gate's view root until the battle views land: the camera view at order 0,
// the map root at order 1 holding the map view, and the placing of the battle objects' views
// on the map. World, gate-view and map coordinates are the same: none of them moves.
class GateNode : public engine::Node, public MyNode {
    KIND_CLASS(GateNode)
public:
    GateNode();

    // The camera model's view joins at order 0.
    void addCameraNode(IScript& camera);
    // The map model's view goes under the map root.
    void addMapNode(IScript& map);
    engine::Node* getMapNode() const { return _mapView.get(); }
    // Where objects are put: the map view, or the map root while there is none.
    engine::Node* getMapLayer() const;

    // Puts the model's view on the map, at `position` when given.
    void addObjectNode(IScript& model, std::optional<engine::Vec2> position, int localZOrder = 0);

    void onUpdate(double) override {}
    void onPreUpdate(double) override {}
    void onLateUpdate(double) override {}

private:
    engine::NodeRef<engine::Node> _mapRoot;
    engine::NodeRef<engine::Node> _mapView;
};
