/*
 * Builds the gate's node tree from model scripts: the camera's view under the gate, the map's and
 * the objects' under the map root. Each model attaches its own view through addTo, and the methods
 * check where it ended up.
 */
#include "app/GameManager/Gate/StandIns/GateNode.h"

#include "app/GameManager/Gate/StandIns/CameraNode.h"
#include "app/GameManager/IScript.h"

KIND_DEFINE_NODE(GateNode, "Node", MyNode)
KIND_DEFINE_NODE(CameraNode, "Node", MyNode)

GateNode::GateNode() { _mapRoot = engine::NodeRef<engine::Node>(addChild(engine::Node::create(), 1)); }

void GateNode::addCameraNode(IScript& camera)
{
    camera.addTo(this);
    if (engine::Node* view = camera.getNode()) {
        view->setLocalZOrder(0);
    }
}

void GateNode::addMapNode(IScript& map)
{
    map.addTo(_mapRoot.get());
    // Only a view that really joined the map root becomes the layer for later objects, so the map
    // belongs in before them.
    if (engine::Node* view = map.getNode(); view != nullptr && view->getParent() == _mapRoot.get()) {
        _mapView = engine::NodeRef<engine::Node>(view);
    }
}

engine::Node* GateNode::getMapLayer() const { return _mapView ? _mapView.get() : _mapRoot.get(); }

void GateNode::addObjectNode(IScript& model, std::optional<engine::Vec2> position, int localZOrder)
{
    engine::Node* layer = getMapLayer();
    if (layer == nullptr) {
        return;
    }
    model.addTo(layer);
    engine::Node* view = model.getNode();
    // A view that is missing or has another parent keeps its order and position.
    if (view == nullptr || view->getParent() != layer) {
        return;
    }
    view->setLocalZOrder(localZOrder);
    if (position) {
        view->setPosition(*position);
    }
}
