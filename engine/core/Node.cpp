/*
 * Keeps a tree of owned nodes and carries each one through entering, leaving, release and
 * destruction, together with its transforms, timers, actions and drawing. Entering and leaving
 * resume and pause the node's timers and actions in the Director; removal drops them and leaves
 * the node in the Director's release pool, so it is destroyed later. Hooks may change the tree, so
 * the loops around them walk copies and check the parent links again. World transforms are cached
 * and checked against global counters. Those counters are plain globals, so the tree belongs to
 * one thread.
 */
#include "engine/core/Node.h"

#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"
#include "engine/core/Action.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Shared by all nodes, so no two arrivals are equal and the draw order among siblings has no ties.
std::uint64_t g_orderOfArrival = 0;
// Source of the number a node takes whenever its world transform is recomputed. It is raised
// before use, so 0 never names a computed transform and can stand for "no parent".
std::uint64_t g_worldStamp = 0;
// Moves on with every change of any node's local transform or parent.
std::uint64_t g_transformChanges = 1;

constexpr const char* kUpdateKey = "Node::update";

unsigned char multiplyChannel(unsigned char a, unsigned char b)
{
    // Adding 127 rounds to the nearest value: 100 * 150 = 15000, and (15000 + 127) / 255 gives 59
    // where plain division gives 58. 255 leaves the other channel unchanged.
    return static_cast<unsigned char>((static_cast<unsigned>(a) * b + 127U) / 255U);
}

Color3B multiplyColor(const Color3B& a, const Color3B& b)
{
    return {multiplyChannel(a.r, b.r), multiplyChannel(a.g, b.g), multiplyChannel(a.b, b.b)};
}

bool drawsBefore(const std::unique_ptr<Node>& left, const std::unique_ptr<Node>& right, std::uint64_t leftArrival,
                 std::uint64_t rightArrival)
{
    if (left->getLocalZOrder() != right->getLocalZOrder()) {
        return left->getLocalZOrder() < right->getLocalZOrder();
    }
    return leftArrival < rightArrival;
}

// A snapshot for loops that run hooks, since adding or removing a child would move the entries of
// the real list. The pointers own nothing, so the loops check _parent before they act on a child.
std::vector<Node*> rawChildren(const std::vector<std::unique_ptr<Node>>& children)
{
    std::vector<Node*> nodes;
    nodes.reserve(children.size());
    for (const auto& child : children) {
        nodes.push_back(child.get());
    }
    return nodes;
}

} // namespace

Node::Node() : Node(std::string{}) {}

Node::Node(std::string name) : _name(std::move(name)), _handle(node_slots::acquire(this)) {}

Node::~Node()
{
    // A node that went through releaseTree() has already given up its handle, timers and actions.
    // The others do it here, and existingInstance() keeps a dying node from creating a Director.
    if (!_released) {
        node_slots::release(_handle);
        if (Director* director = Director::existingInstance()) {
            director->getScheduler().unscheduleAllForTarget(this);
            director->getActionManager().removeAllActionsFromTarget(this);
        }
    }
    // The links are cut before the children are destroyed, so a child's destructor cannot walk up
    // into this half-destroyed node.
    for (auto& child : _children) {
        child->_parent = nullptr;
    }
    ++g_transformChanges;
    _children.clear();
}

// ---- tree

Node* Node::addChildNode(std::unique_ptr<Node> child, int localZOrder)
{
    if (child == nullptr) {
        logError("Node addChild: no child");
        return nullptr;
    }
    if (child->_parent != nullptr) {
        logError("Node addChild: the child already has a parent");
        return nullptr;
    }
    Node* raw = child.get();
    raw->_parent = this;
    raw->_localZOrder = localZOrder;
    // A fresh number places the child after the siblings that share its z-order.
    raw->_orderOfArrival = ++g_orderOfArrival;
    raw->_localDirty = true;
    raw->_worldDirty = true;
    ++g_transformChanges;
    // The list stays sorted when the new child belongs at the end. After z-orders 0 and 2, another
    // 2 keeps the flag, while 1 clears it and leaves the sorting to the next visit.
    if (!_children.empty() && _children.back()->_localZOrder > localZOrder) {
        _childrenSorted = false;
    }
    _children.push_back(std::move(child));
    if (_released) {
        raw->releaseTree(); // joins a subtree that is already on its way out
    } else if (_running) {
        // Comes last, so that onEnter finds the child owned and linked and may even remove it
        // again.
        raw->enterTree();
    }
    return raw;
}

std::vector<Node*> Node::getChildren() const
{
    std::vector<Node*> nodes = rawChildren(_children);
    // Sorts the copy and leaves _children alone, so a call made during a visit does not move
    // entries under the visit's loop.
    if (!_childrenSorted) {
        std::stable_sort(nodes.begin(), nodes.end(), [](const Node* l, const Node* r) {
            return l->_localZOrder != r->_localZOrder ? l->_localZOrder < r->_localZOrder
                                                      : l->_orderOfArrival < r->_orderOfArrival;
        });
    }
    return nodes;
}

template <typename Match> Node* Node::firstChildInDrawOrder(Match&& match) const
{
    Node* best = nullptr;
    for (const auto& child : _children) {
        if (!match(*child)) {
            continue;
        }
        // In a sorted list the first match is the answer; otherwise the whole list is searched for
        // the lowest z-order, then the earliest arrival.
        if (_childrenSorted) {
            return child.get();
        }
        if (best == nullptr || child->_localZOrder < best->_localZOrder ||
            (child->_localZOrder == best->_localZOrder && child->_orderOfArrival < best->_orderOfArrival)) {
            best = child.get();
        }
    }
    return best;
}

Node* Node::getChildByTag(int tag) const
{
    return firstChildInDrawOrder([tag](const Node& child) { return child._tag == tag; });
}

Node* Node::getChildByName(std::string_view name) const
{
    return firstChildInDrawOrder([name](const Node& child) { return child._name == name; });
}

// Takes one name per level and does not go back: if two children are called "hud", only the first
// in draw order is searched for the rest of the path. Empty parts are skipped, so "hud//score/"
// means "hud/score". An empty path, or one of slashes alone, gives nullptr and not this node.
Node* Node::getChildByPath(std::string_view path) const
{
    const Node* current = this;
    while (current != nullptr && !path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (!part.empty()) {
            current = current->getChildByName(part);
        }
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(current == this ? nullptr : current);
}

bool Node::removeFromParent() { return _parent != nullptr && _parent->removeChild(this); }

bool Node::removeChild(Node* child)
{
    if (child == nullptr || child->_parent != this) {
        return false;
    }
    if (child->_running) {
        // onExit runs while the node is still attached and its handle, timers and actions still
        // exist; releaseTree() takes those away afterwards.
        child->exitTree();
        if (child->_parent != this) {
            return true; // its onExit moved or removed it
        }
    }
    child->releaseTree();
    // The pool keeps the node alive after it has left the tree, so a node can remove itself from
    // its own callback.
    Director::getInstance().releaseLater(detachChild(child));
    return true;
}

// Removes just the first match in draw order. Without a match the lookup gives nullptr, and
// removeChild() answers false.
bool Node::removeChildByTag(int tag) { return removeChild(getChildByTag(tag)); }

bool Node::removeChildByName(std::string_view name) { return removeChild(getChildByName(name)); }

void Node::removeAllChildren()
{
    // Children added by an onExit during the loop are not in the snapshot and stay. One that has
    // already moved elsewhere fails the parent check in removeChild().
    for (Node* child : rawChildren(_children)) {
        removeChild(child);
    }
}

std::unique_ptr<Node> Node::detachFromParent()
{
    Node* parent = _parent;
    if (parent == nullptr || _released) {
        return nullptr;
    }
    if (_running) {
        exitTree();
        if (_parent != parent || _released) {
            return nullptr; // its onExit moved or removed it
        }
    }
    // Drops the subtree's timers and actions and gives it new handles, but does not mark it
    // released, so the caller can add it to a tree again.
    renewTree();
    return parent->detachChild(this);
}

bool Node::moveToParent(Node* newParent, int localZOrder)
{
    // Placing a node inside its own subtree would close a cycle, and walks up the parents, such as
    // getScene(), would never end.
    if (newParent == nullptr || newParent == this || isAncestorOf(newParent)) {
        logError("Node moveToParent: %s", newParent == nullptr ? "no parent" : "the new parent is inside the node");
        return false;
    }
    if (_parent == nullptr || _released || newParent->_released) {
        logError("Node moveToParent: %s", _parent == nullptr ? "the node has no parent" : "the node was removed");
        return false;
    }
    Node* oldParent = _parent;
    if (_running) {
        // Only pauses timers and actions; the handle stays the same too. addChildNode() resumes
        // them through enterTree() if the new parent is running, otherwise they stay paused.
        // Moving within the same parent also works and renews the draw order.
        exitTree();
        if (_parent != oldParent || _released || newParent->_released) {
            logError("Node moveToParent: the node was removed in its onExit");
            return false;
        }
    }
    newParent->addChildNode(oldParent->detachChild(this), localZOrder);
    return true;
}

std::unique_ptr<Node> Node::detachChild(Node* child)
{
    const auto it = std::find_if(_children.begin(), _children.end(),
                                 [child](const std::unique_ptr<Node>& owned) { return owned.get() == child; });
    if (it == _children.end()) {
        return nullptr;
    }
    std::unique_ptr<Node> owned = std::move(*it);
    // Erasing keeps the order of the remaining children, so the sorted flag stays valid.
    _children.erase(it);
    owned->_parent = nullptr;
    owned->_worldDirty = true;
    ++g_transformChanges;
    return owned;
}

// A node is not its own ancestor, which is why moveToParent() tests that case separately.
bool Node::isAncestorOf(const Node* node) const
{
    for (const Node* p = node != nullptr ? node->_parent : nullptr; p != nullptr; p = p->_parent) {
        if (p == this) {
            return true;
        }
    }
    return false;
}

Scene* Node::getScene() const
{
    const Node* root = this;
    while (root->_parent != nullptr) {
        root = root->_parent;
    }
    // Gives nullptr when the topmost node is not a Scene, as in a detached subtree.
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

void Node::enterTree()
{
    // Set before the hook, so timers and actions started in onEnter are not held, and children
    // added there enter at once through addChildNode().
    _running = true;
    if (Director* director = Director::existingInstance()) {
        director->getScheduler().resumeTarget(this);
        director->getActionManager().resumeTarget(this);
    }
    guardedCall("Node::onEnter", [this] { onEnter(); });
    // The copy is taken after onEnter and so includes children added there; the _running test
    // keeps them from entering twice.
    for (Node* child : rawChildren(_children)) {
        if (!_running) {
            break; // removed by a notification
        }
        if (child->_parent == this && !child->_running) {
            child->enterTree();
        }
    }
}

void Node::exitTree()
{
    // Cleared before the hook, so whatever onExit schedules is held back and children it adds do
    // not enter. The node leaves before its children, the same order as on entry.
    _running = false;
    if (Director* director = Director::existingInstance()) {
        director->getScheduler().pauseTarget(this);
        director->getActionManager().pauseTarget(this);
    }
    guardedCall("Node::onExit", [this] { onExit(); });
    for (Node* child : rawChildren(_children)) {
        if (child->_parent == this && child->_running) {
            child->exitTree();
        }
    }
}

void Node::releaseTree()
{
    if (_released) {
        return;
    }
    // Set before timers and actions are dropped: code run by a stopping action then finds the node
    // gone, and runAction() refuses new work.
    _released = true;
    node_slots::release(_handle);
    if (Director* director = Director::existingInstance()) {
        director->getScheduler().unscheduleAllForTarget(this);
        director->getActionManager().removeAllActionsFromTarget(this);
    }
    // Counts by index because a stopping action may add a child and move the list's storage. Such
    // a child was already released by addChildNode(), so reaching it here does nothing.
    for (std::size_t i = 0; i < _children.size(); ++i) {
        _children[i]->releaseTree();
    }
}

void Node::renewTree()
{
    // Released before the stops, as in releaseTree: code run by a stopping action sees it gone.
    node_slots::release(_handle);
    if (Director* director = Director::existingInstance()) {
        director->getScheduler().unscheduleAllForTarget(this);
        director->getActionManager().removeAllActionsFromTarget(this);
    }
    // The new handle is taken only after the old timers and actions are gone.
    _handle = node_slots::acquire(this);
    for (std::size_t i = 0; i < _children.size(); ++i) {
        _children[i]->renewTree();
    }
}

// Empty default for the per-frame callback that scheduleUpdate() installs.
void Node::update(double) {}

// ---- geometry

void Node::markTransformDirty()
{
    // Descendants are not visited. Raising the global counter makes them check their caches on the
    // next query, where the parent's new stamp tells them to recompute.
    _localDirty = true;
    ++g_transformChanges;
}

void Node::setPosition(const Vec2& position)
{
    _position = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor)
{
    _anchorPoint = anchor;
    markTransformDirty();
}

void Node::setContentSize(const Size& size)
{
    _contentSize = size;
    markTransformDirty();
}

void Node::setScale(float scaleX, float scaleY)
{
    _scaleX = scaleX;
    _scaleY = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees)
{
    _rotation = degrees;
    markTransformDirty();
}

bool Node::isVisibleInTree() const
{
    for (const Node* node = this; node != nullptr; node = node->_parent) {
        if (!node->_visible) {
            return false;
        }
    }
    return true;
}

// A changed z-order also counts as a new arrival. With A and B both at 0, setting A to 1 and back
// to 0 leaves A drawn after B; setting the value it already has changes nothing.
void Node::setLocalZOrder(int localZOrder)
{
    if (_localZOrder == localZOrder) {
        return;
    }
    _localZOrder = localZOrder;
    _orderOfArrival = ++g_orderOfArrival;
    if (_parent != nullptr) {
        _parent->_childrenSorted = false;
    }
}

Rect Node::getBoundingBox() const
{
    // Measured in the parent's space from this node's content size alone; children are not
    // included.
    return getNodeToParentTransform().applyToRect({0.0F, 0.0F, _contentSize.width, _contentSize.height});
}

// ---- transforms

const AffineTransform& Node::getNodeToParentTransform() const
{
    if (_localDirty) {
        float a = _scaleX;
        float b = 0.0F;
        float c = 0.0F;
        float d = _scaleY;
        if (_rotation != 0.0F) {
            // Sine and cosine are kept for the last angle used, so moving or scaling a turned node
            // does not compute them again.
            if (_rotation != _turnOf) {
                const float radians = degreesToRadians(_rotation);
                _turnCos = std::cos(radians);
                _turnSin = std::sin(radians);
                _turnOf = _rotation;
            }
            const float cosine = _turnCos;
            const float sine = _turnSin;
            // Clockwise with y up.
            a = _scaleX * cosine;
            b = -_scaleX * sine;
            c = _scaleY * sine;
            d = _scaleY * cosine;
        }
        const Vec2 anchor = getAnchorPointInPoints();
        // The last two values place the anchor exactly on _position. With scale 2, no rotation, an
        // anchor at (50, 25) in points and position (300, 200), they are 300 - 100 = 200 and 200 -
        // 50 = 150.
        _localTransform = {
            a, b, c, d, _position.x - (a * anchor.x + c * anchor.y), _position.y - (b * anchor.x + d * anchor.y)};
        _localDirty = false;
        _worldDirty = true;
    }
    return _localTransform;
}

const AffineTransform& Node::getNodeToWorldTransform() const
{
    // Nothing in any tree has changed since the last check, so the walk up the parents can be
    // skipped.
    if (_worldConfirmedAt == g_transformChanges) {
        return _worldTransform;
    }
    // Must come before the _worldDirty tests below, because rebuilding the local transform is what
    // sets that flag.
    const AffineTransform& local = getNodeToParentTransform();
    if (_parent != nullptr) {
        const AffineTransform& parentWorld = _parent->getNodeToWorldTransform();
        // Recomputes only if this node changed or the parent has a new stamp. A change elsewhere
        // costs the walk but no multiplication. The new stamp in turn reaches this node's
        // children.
        if (_worldDirty || _parentStampSeen != _parent->_worldStamp) {
            _worldTransform = parentWorld * local;
            _parentStampSeen = _parent->_worldStamp;
            _worldStamp = ++g_worldStamp;
            _worldDirty = false;
        }
    } else if (_worldDirty || _parentStampSeen != 0 || _worldStamp == 0) {
        _worldTransform = local;
        _parentStampSeen = 0;
        _worldStamp = ++g_worldStamp;
        _worldDirty = false;
    }
    _worldConfirmedAt = g_transformChanges;
    return _worldTransform;
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

// The point is relative to the anchor, so (0, 0) gives the same result as getWorldPosition().
Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const
{
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const
{
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::getWorldPosition() const { return convertToWorldSpace(getAnchorPointInPoints()); }

// The result lies between -180 and 180, so a root node set to 270 degrees reads back as about -90.
float Node::getWorldRotation() const
{
    const AffineTransform& world = getNodeToWorldTransform();
    // The x axis turns to (a, b); clockwise degrees are the negated math angle.
    return -radiansToDegrees(std::atan2(world.b, world.a));
}

// ---- cameras, opacity, colour

void Node::setCameraMask(std::uint16_t mask, bool applyToChildren)
{
    _cameraMask = mask;
    if (applyToChildren) {
        // Reaches the children present now; one added later keeps its own mask.
        for (auto& child : _children) {
            child->setCameraMask(mask, true);
        }
    }
}

unsigned char Node::getDisplayedOpacity() const
{
    // Top-down, as the visit computes it, so both round the same way.
    const unsigned char inherited = _parent != nullptr && _parent->_cascadeOpacity ? _parent->getDisplayedOpacity()
                                                                                   : static_cast<unsigned char>(255);
    // A node at 128 under a cascading parent displayed at 128 shows 64; if the parent does not
    // cascade, it shows 128.
    return multiplyChannel(_opacity, inherited);
}

Color3B Node::getDisplayedColor() const
{
    const Color3B inherited =
        _parent != nullptr && _parent->_cascadeColor ? _parent->getDisplayedColor() : Color3B::white();
    return multiplyColor(_color, inherited);
}

// ---- schedules

TimerId Node::schedule(TimerCallback callback, double interval, const std::string& key)
{
    return schedule(std::move(callback), interval, Scheduler::kRepeatForever, 0.0, key);
}

TimerId Node::schedule(TimerCallback callback, double interval, unsigned repeat, double delay, const std::string& key)
{
    Scheduler& scheduler = Director::getInstance().getScheduler();
    // Done before the timer is added, so that it does not run while the node is outside a running
    // tree; enterTree() lifts the hold.
    holdUnlessRunning(scheduler);
    return scheduler.schedule(std::move(callback), this, key, interval, repeat, delay);
}

TimerId Node::scheduleOnce(TimerCallback callback, double delay, const std::string& key)
{
    Scheduler& scheduler = Director::getInstance().getScheduler();
    holdUnlessRunning(scheduler);
    return scheduler.scheduleOnce(std::move(callback), this, key, delay);
}

void Node::scheduleUpdate(int priority)
{
    Scheduler& scheduler = Director::getInstance().getScheduler();
    holdUnlessRunning(scheduler);
    // The lambda holds a plain pointer to the node, so the entry must be gone before the node is.
    // releaseTree() and the destructor see to that.
    scheduler.schedulePerFrame([this](double dt) { update(dt); }, this, kUpdateKey, priority);
}

void Node::holdUnlessRunning(Scheduler& scheduler) const
{
    if (!_running) {
        scheduler.pauseTarget(this);
    }
}

void Node::unscheduleUpdate() { unschedule(kUpdateKey); }

bool Node::unschedule(const std::string& key) { return Director::getInstance().getScheduler().unschedule(this, key); }

void Node::unscheduleAllCallbacks() { Director::getInstance().getScheduler().unscheduleAllForTarget(this); }

bool Node::isScheduled(const std::string& key) const
{
    // A mere question does not create a Director; without one nothing is scheduled.
    const Director* director = Director::existingInstance();
    return director != nullptr && director->getScheduler().isScheduled(this, key);
}

// ---- actions

Action* Node::runAction(std::unique_ptr<Action> action)
{
    // The destructor skips its cleanup for a released node, so an action accepted now could
    // outlive its target.
    if (_released) {
        logError("Node runAction: the node was removed");
        return nullptr;
    }
    // The last argument starts the action paused while the node is not running.
    return Director::getInstance().getActionManager().addAction(std::move(action), this, !_running);
}

void Node::stopAllActions() { Director::getInstance().getActionManager().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { Director::getInstance().getActionManager().removeAction(action); }

void Node::stopActionByTag(int tag) { Director::getInstance().getActionManager().removeActionByTag(tag, this); }

void Node::stopAllActionsByTag(int tag) { Director::getInstance().getActionManager().removeAllActionsByTag(tag, this); }

Action* Node::getActionByTag(int tag) const
{
    return Director::getInstance().getActionManager().getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const
{
    return Director::getInstance().getActionManager().getNumberOfRunningActionsInTarget(this);
}

// ---- drawing

VisitState Node::displayedState(const VisitState& inherited) const
{
    return {multiplyChannel(_opacity, inherited.opacity), multiplyColor(_color, inherited.color)};
}

VisitState Node::stateForChildren(const VisitState& displayed) const
{
    // Without cascading the children get 255 and white, which leave their own values unchanged
    // when multiplied.
    return {_cascadeOpacity ? displayed.opacity : static_cast<unsigned char>(255),
            _cascadeColor ? displayed.color : Color3B::white()};
}

void Node::sortAllChildren()
{
    if (_childrenSorted) {
        return;
    }
    std::stable_sort(_children.begin(), _children.end(),
                     [](const std::unique_ptr<Node>& l, const std::unique_ptr<Node>& r) {
                         return drawsBefore(l, r, l->_orderOfArrival, r->_orderOfArrival);
                     });
    _childrenSorted = true;
}

void Node::visit(VisitContext& context, const VisitState& inherited)
{
    // A hidden node hides its whole subtree, since the children are reached only through here.
    if (!_visible) {
        return;
    }
    getNodeToWorldTransform();
    const VisitState displayed = displayedState(inherited);
    const VisitState forChildren = stateForChildren(displayed);
    // The loops below need the sorted order: the first stops at the first child whose z-order is
    // not negative.
    sortAllChildren();
    std::size_t i = 0;
    // Children with negative z-order come before the node and the rest after it: with -1, 0 and 2
    // the order is -1, the node, 0, 2.
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i) {
        _children[i]->visit(context, forChildren);
    }
    // Decides only about this node's own item; the children are visited either way and tested by
    // their own masks.
    if ((_cameraMask & context.cameraFlag()) != 0) {
        context.emit(*this, 0, _globalZOrder, displayed.opacity, displayed.color);
    }
    for (; i < _children.size(); ++i) {
        _children[i]->visit(context, forChildren);
    }
}

// A plain node draws nothing itself.
void Node::draw(RenderBackend&, const DrawItem&) {}

} // namespace engine
