#pragma once

#include "engine/core/AffineTransform.h"
#include "engine/core/Geometry.h"
#include "engine/core/NodeHandle.h"
#include "engine/core/RenderBackend.h"
#include "engine/core/Scheduler.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Action;
class Scene;
class ScriptObject;

// A node of the scene graph. Coordinates are design units, origin bottom-left, y up; the
// position is where the anchor point (0..1 of the content size) sits in the parent's space;
// rotation is in degrees, clockwise. A parent owns its children.
//
// Removing a node (removeFromParent, removeChild, removeAllChildren) takes it out of the
// tree at once: it gets onExit if it was running, its timers and actions and those of its
// subtree stop, weak handles to the subtree answer nullptr, and the memory is released at
// the end of the frame by the director, so raw pointers held during the current callback
// or walk stay valid until then.
//
// A node is "running" while it is in the running scene's tree. Its schedules and actions
// tick only while it runs; they are paused while it is out of the running scene.
class Node {
public:
    static constexpr int kInvalidTag = -1;

    Node();
    explicit Node(std::string name);
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static std::unique_ptr<Node> create() { return std::make_unique<Node>(); }

    // ---- tree
    // Takes ownership and answers the child (nullptr, with an error line, for no child).
    template <typename T> T* addChild(std::unique_ptr<T> child, int localZOrder = 0)
    {
        static_assert(std::is_base_of_v<Node, T>, "addChild takes nodes");
        return static_cast<T*>(addChildNode(std::unique_ptr<Node>(std::move(child)), localZOrder));
    }
    template <typename T> T* addChild(std::unique_ptr<T> child, int localZOrder, int tag)
    {
        T* added = addChild(std::move(child), localZOrder);
        if (added != nullptr) {
            added->setTag(tag);
        }
        return added;
    }
    template <typename T> T* addChild(std::unique_ptr<T> child, int localZOrder, const std::string& name)
    {
        T* added = addChild(std::move(child), localZOrder);
        if (added != nullptr) {
            added->setName(name);
        }
        return added;
    }

    Node* getParent() const { return _parent; }
    // In draw order: local z, then the order in which they were added (or got their z).
    std::vector<Node*> getChildren() const;
    std::size_t getChildrenCount() const { return _children.size(); }
    // The first child (in draw order) with the tag or name, or nullptr.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(std::string_view name) const;
    template <typename T> T* getChildByName(std::string_view name) const
    {
        return dynamic_cast<T*>(getChildByName(name));
    }
    // A descendant by a path of child names separated by '/' ("panel/ok"), or nullptr.
    Node* getChildByPath(std::string_view path) const;

    // Answer whether something was removed.
    bool removeFromParent();
    bool removeChild(Node* child);
    bool removeChildByTag(int tag);
    bool removeChildByName(std::string_view name);
    void removeAllChildren();
    // Takes this node out of its parent and answers it, alive, for a pool of finished nodes to
    // add again later. To the rest of the program it is as if the node had been removed and a
    // new one made: it gets onExit if it was running, the schedules and actions of its subtree
    // stop, and weak handles to the subtree answer nullptr (the subtree takes fresh ones).
    // nullptr, with nothing changed, without a parent or for a removed node.
    std::unique_ptr<Node> detachFromParent();
    // Moves this node, with its schedules and actions, under another parent. Refused (false,
    // with an error line) for no parent, this node itself or one of its descendants.
    bool moveToParent(Node* newParent, int localZOrder = 0);

    bool isAncestorOf(const Node* node) const;
    // The root of this node's tree when it is a scene, else nullptr.
    Scene* getScene() const;
    bool isRunning() const { return _running; }

    // ---- notifications (no need to call the base versions)
    // After the node joined a running tree (parent first, then children).
    virtual void onEnter() {}
    // When the node leaves a running tree (parent first, then children); isRunning() is
    // already false, and the node is still attached to its parent.
    virtual void onExit() {}
    // Each frame while scheduleUpdate() is on.
    virtual void update(double dt);

    // ---- geometry
    const Vec2& getPosition() const { return _position; }
    void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    void setPositionX(float x) { setPosition(Vec2{x, _position.y}); }
    void setPositionY(float y) { setPosition(Vec2{_position.x, y}); }

    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    void setAnchorPoint(const Vec2& anchor);
    Vec2 getAnchorPointInPoints() const
    {
        return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
    }

    const Size& getContentSize() const { return _contentSize; }
    virtual void setContentSize(const Size& size);

    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // The x scale (as the scale of a node scaled the same both ways).
    float getScale() const { return _scaleX; }
    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX) { setScale(scaleX, _scaleY); }
    void setScaleY(float scaleY) { setScale(_scaleX, scaleY); }

    // Degrees, clockwise.
    float getRotation() const { return _rotation; }
    void setRotation(float degrees);

    bool isVisible() const { return _visible; }
    virtual void setVisible(bool visible) { _visible = visible; }
    // Visible with every ancestor visible (what a touch test wants).
    bool isVisibleInTree() const;

    int getLocalZOrder() const { return _localZOrder; }
    void setLocalZOrder(int localZOrder);
    // Draw order across the whole scene: lower first; equal values keep tree order.
    float getGlobalZOrder() const { return _globalZOrder; }
    void setGlobalZOrder(float globalZOrder) { _globalZOrder = globalZOrder; }

    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }
    const std::string& getName() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }

    // The content rectangle in the parent's space (axis-aligned bounds).
    Rect getBoundingBox() const;

    // ---- transforms (cached; recomputed after a change of this node or an ancestor)
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    // Up to the root of the tree (the scene).
    const AffineTransform& getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

    // Node space: origin at the bottom-left of the content box. The AR forms measure node
    // space from the anchor point instead.
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    // The anchor point in world space, and the world rotation (degrees, clockwise).
    Vec2 getWorldPosition() const;
    float getWorldRotation() const;

    // ---- cameras, opacity, colour
    std::uint16_t getCameraMask() const { return _cameraMask; }
    void setCameraMask(std::uint16_t mask, bool applyToChildren = true);

    unsigned char getOpacity() const { return _opacity; }
    virtual void setOpacity(unsigned char opacity) { _opacity = opacity; }
    // With the opacity of every ancestor that cascades its opacity (a chain of cascading
    // parents multiplies in).
    unsigned char getDisplayedOpacity() const;
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    void setCascadeOpacityEnabled(bool enabled) { _cascadeOpacity = enabled; }

    const Color3B& getColor() const { return _color; }
    virtual void setColor(const Color3B& color) { _color = color; }
    Color3B getDisplayedColor() const;
    bool isCascadeColorEnabled() const { return _cascadeColor; }
    void setCascadeColorEnabled(bool enabled) { _cascadeColor = enabled; }

    // ---- bindings (neither is owned)
    ScriptObject* getScriptObject() const { return _scriptObject; }
    void setScriptObject(ScriptObject* object) { _scriptObject = object; }
    template <typename T> T* getScriptObjectAs() const { return dynamic_cast<T*>(_scriptObject); }
    void* getUserData() const { return _userData; }
    void setUserData(void* data) { _userData = data; }

    // ---- schedules bound to this node (see Scheduler; the key is unique per node)
    TimerId schedule(TimerCallback callback, double interval, const std::string& key);
    TimerId schedule(TimerCallback callback, double interval, unsigned repeat, double delay, const std::string& key);
    TimerId scheduleOnce(TimerCallback callback, double delay, const std::string& key);
    // Calls update(dt) every frame, among the per-frame callbacks, by priority.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    bool unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // ---- actions
    // Starts the action on this node; answers it (owned by the action manager until done).
    Action* runAction(std::unique_ptr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // ---- drawing
    // Adds this node and its visible subtree to the pass: children with local z < 0 first,
    // then this node, then the others. Overrides that wrap the children (clipping) emit
    // their own commands around visitChildren-like walks.
    virtual void visit(VisitContext& context, const VisitState& inherited);
    // Draws this node for one draw-list entry; a plain node draws nothing. The world
    // transform is getNodeToWorldTransform(), brought up to date by the visit.
    virtual void draw(RenderBackend& backend, const DrawItem& item);

    // ---- weak handles
    NodeHandle handle() const { return _handle; }

protected:
    // The displayed values of this node for a visit with the inherited values.
    VisitState displayedState(const VisitState& inherited) const;
    // The state children inherit, given this node's displayed state.
    VisitState stateForChildren(const VisitState& displayed) const;
    // Sorts the children by local z, then arrival (done by visit when needed).
    void sortAllChildren();
    // Children in their stored order (sorted after sortAllChildren()).
    const std::vector<std::unique_ptr<Node>>& childrenStorage() const { return _children; }

private:
    friend class Director;
    friend class ActionManager;

    Node* addChildNode(std::unique_ptr<Node> child, int localZOrder);
    template <typename Match> Node* firstChildInDrawOrder(Match&& match) const;
    // Takes the child out of the vector; answers its ownership.
    std::unique_ptr<Node> detachChild(Node* child);
    void enterTree();
    void exitTree();
    // Stops timers and actions and drops weak handles for this node and its subtree.
    void releaseTree();
    // Stops timers and actions and renews the weak handles of this node and its subtree.
    void renewTree();
    void markTransformDirty();
    // Schedules of a node out of the running scene wait until it enters.
    void holdUnlessRunning(Scheduler& scheduler) const;

    std::string _name;
    Node* _parent = nullptr;
    std::vector<std::unique_ptr<Node>> _children;
    bool _childrenSorted = true;

    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1.0F;
    float _scaleY = 1.0F;
    float _rotation = 0.0F;
    bool _visible = true;
    int _localZOrder = 0;
    std::uint64_t _orderOfArrival = 0;
    float _globalZOrder = 0.0F;
    int _tag = kInvalidTag;

    mutable AffineTransform _localTransform;
    mutable AffineTransform _worldTransform;
    // The cosine and sine of the rotation they were taken of: a node that moves keeps its turn.
    mutable float _turnOf = 0.0F;
    mutable float _turnCos = 1.0F;
    mutable float _turnSin = 0.0F;
    mutable bool _localDirty = true;
    mutable bool _worldDirty = true;
    mutable std::uint64_t _worldStamp = 0;
    mutable std::uint64_t _parentStampSeen = 0;
    // The count of transform changes anywhere when the world transform was last confirmed:
    // while it stands, no ancestor moved either and the walk up the parents is spared.
    mutable std::uint64_t _worldConfirmedAt = 0;

    std::uint16_t _cameraMask = cameraMaskOf(CameraFlag::Default);
    unsigned char _opacity = 255;
    Color3B _color;
    bool _cascadeOpacity = true;
    bool _cascadeColor = true;

    ScriptObject* _scriptObject = nullptr;
    void* _userData = nullptr;

    bool _running = false;
    bool _released = false;
    NodeHandle _handle;

    // Kept by the action manager: the place of this node's record there (1-based, 0 for
    // none) and its mark for a pause set while the node has no actions.
    mutable std::uint32_t _actionSlot = 0;
    mutable std::uint64_t _actionsHeld = 0;
};

} // namespace engine
