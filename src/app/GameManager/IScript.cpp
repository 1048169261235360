/*
 * Gives each script object its id and ties it to a view node, with the view pointing back at its
 * script. A node is either owned here until addTo passes it to a parent, or only referenced while
 * the scene graph owns it. Binding, replacing and destroying all go through unbindView, which
 * clears the back pointer. Positions are answered as empty when the node or parent they need is
 * gone.
 */
#include "app/GameManager/IScript.h"

#include "app/UI/MyNode.h"
#include "engine/base/Log.h"

KIND_DEFINE(IScript)

namespace {

// Ids start at 1. The function-local static is ready even for a script object built during static
// initialisation.
std::int64_t& objectCounter()
{
    static std::int64_t counter = 0;
    return counter;
}

MyNode* asView(engine::Node* node) { return isKindOf(node, "MyNode") ? dynamic_cast<MyNode*>(node) : nullptr; }

} // namespace

IScript::IScript() : _objID(++objectCounter()) {}

IScript::~IScript() { unbindView(); }

void IScript::bindNode(engine::Node* node)
{
    MyNode* view = asView(node);
    if (view == nullptr) {
        return;
    }
    // Must come before the reset: unbindView finds the old view through getNode, which prefers the
    // owned node.
    unbindView();
    _ownedNode.reset();
    view->setScript(this);
    _node = engine::NodeRef<engine::Node>(node);
}

void IScript::bindNode(std::unique_ptr<engine::Node> node)
{
    // A node of another kind is destroyed on return, since this call has taken ownership of it.
    if (asView(node.get()) == nullptr) {
        return;
    }
    engine::Node* raw = node.get();
    // The raw form clears _ownedNode, so ownership is stored only after it has run.
    bindNode(raw);
    _ownedNode = std::move(node);
}

engine::Node* IScript::getNode() const
{
    if (_ownedNode) {
        return _ownedNode.get();
    }
    return _node.get();
}

void IScript::setNode(engine::Node* node)
{
    unbindView();
    _ownedNode.reset();
    _node = engine::NodeRef<engine::Node>(node);
}

std::optional<engine::Vec2> IScript::getWorldPosition() const
{
    const engine::Node* node = getNode();
    if (node == nullptr || node->getParent() == nullptr) {
        return std::nullopt;
    }
    return node->getParent()->convertToNodeSpaceAR(node->getPosition());
}

std::optional<engine::Vec2> WorldPositionBatch::of(const IScript& script)
{
    const engine::Node* node = script.getNode();
    if (node == nullptr || node->getParent() == nullptr) {
        return std::nullopt;
    }
    // _parent starts null and a null parent has already returned, so the first call fills the
    // cache. Objects that follow under the same parent reuse its transform and anchor.
    if (node->getParent() != _parent) {
        _parent = node->getParent();
        _toParent = _parent->getWorldToNodeTransform();
        _anchor = _parent->getAnchorPointInPoints();
    }
    // Node::convertToNodeSpaceAR with the parent's transform kept.
    return _toParent.apply(node->getPosition()) - _anchor;
}

std::optional<engine::Vec2> IScript::getPosition() const
{
    const engine::Node* node = getNode();
    if (node == nullptr) {
        return std::nullopt;
    }
    return node->getPosition();
}

void IScript::onContactBegin(engine::PhysicsShape*, engine::PhysicsShape*, const engine::PhysicsContact*, int)
{
    engine::logError("%s has not overwrite onContactBegin of function", getName().c_str());
}

void IScript::onContactPreSolve(engine::PhysicsShape*, engine::PhysicsShape*, const engine::PhysicsContact*, int)
{
    engine::logError("%s has not overwrite onContactPreSolve of function", getName().c_str());
}

void IScript::onContactPostSolve(engine::PhysicsShape*, engine::PhysicsShape*, const engine::PhysicsContact*, int)
{
    engine::logError("%s has not overwrite onContactPostSolve of function", getName().c_str());
}

void IScript::onContactSeparate(engine::PhysicsShape*, engine::PhysicsShape*, const engine::PhysicsContact*, int)
{
    engine::logError("%s has not overwrite onContactSeparate of function", getName().c_str());
}

void IScript::addTo(engine::Node* parent)
{
    engine::Node* node = getNode();
    if (node == nullptr || parent == nullptr) {
        return;
    }
    // Once the node is handed over, _ownedNode is empty and getNode answers through the weak
    // reference set by bindNode.
    if (_ownedNode) {
        parent->addChild(std::move(_ownedNode));
        return;
    }
    // A node that already sits in a tree is moved, as its present parent owns it.
    if (node->getParent() != nullptr) {
        if (!node->moveToParent(parent)) {
            engine::logError("%s:addTo could not move its node", getName().c_str());
        }
        return;
    }
    engine::logError("%s:addTo its node belongs to no tree and not to this object", getName().c_str());
}

// Clears the back pointer only if it still names this object; a view since bound to another script
// keeps that one.
void IScript::unbindView()
{
    // The view must not point at an object that is gone.
    if (MyNode* view = asView(getNode()); view != nullptr && view->getScript() == this) {
        view->setScript(nullptr);
    }
}
