/*
 * Ties an object to a pool for as long as it is flagged. ObjPool calls addPoolFlag and then
 * holdView on a push; recycle sends the object back to the pool remembered here. The destructor
 * and removePoolFlag both report to ObjPool, so its lists keep no pointer to an object that has
 * left. The view holder exists from flagging to unflagging.
 */
#include "app/GameManager/Pool/IPoolNode.h"

#include "app/GameManager/IScript.h"
#include "app/GameManager/Pool/ObjPool.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "utils/KindObject.h"

KIND_DEFINE_INTERFACE(IPoolNode)

IPoolNode::~IPoolNode()
{
    // A pool must never hand out an object that is gone.
    if (_listedIn != nullptr) {
        _listedIn->forget(this);
    }
    if (_pool != nullptr) {
        _pool->removeMember(this);
    }
}

void IPoolNode::addPoolFlag(ObjPool* pool)
{
    // An object already flagged keeps its first pool and holder; the pool passed now is ignored.
    if (_isPoolNode) {
        return;
    }
    _isPoolNode = true;
    if (pool == nullptr) {
        engine::logError("IPoolNode pool is nil");
    }
    _pool = pool;
    if (_pool != nullptr) {
        _pool->addMember(this);
    }
    _viewHold = engine::Node::create();
}

bool IPoolNode::recycle()
{
    if (_pool == nullptr) {
        engine::logError("IPoolNode:recycle: %s has no pool", getClassName(dynamic_cast<const KindObject*>(this)).c_str());
        return false;
    }
    return _pool->push(this);
}

void IPoolNode::removePoolFlag()
{
    if (!_isPoolNode) {
        return;
    }
    if (_listedIn != nullptr) {
        _listedIn->forget(this);
    }
    _isPoolNode = false;
    if (_pool != nullptr) {
        _pool->removeMember(this);
    }
    // Null before onClear and exit run, so a recycle call made from either is logged and refused.
    _pool = nullptr;
    onClear();
    if (auto* script = dynamic_cast<IScript*>(this)) {
        script->exit();
    }
    releaseView();
}

void IPoolNode::onClear()
{
    engine::logError("%s not override function IPoolNode:onClear", getClassName(dynamic_cast<const KindObject*>(this)).c_str());
}

void IPoolNode::holdView()
{
    auto* script = dynamic_cast<IScript*>(this);
    if (script == nullptr || _viewHold == nullptr) {
        return;
    }
    engine::Node* view = script->getNode();
    // A view already under the holder stays put, so a repeated call changes nothing.
    if (view == nullptr || view->getParent() == _viewHold.get()) {
        return;
    }
    script->addTo(_viewHold.get());
}

void IPoolNode::releaseView()
{
    if (_viewHold == nullptr) {
        return;
    }
    // Removal goes through the director so that a view touched during this frame stays valid
    // until the frame ends.
    if (engine::Director::existingInstance() != nullptr) {
        _viewHold->removeAllChildren();
    }
    _viewHold.reset();
}
