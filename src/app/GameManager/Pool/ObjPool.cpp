/*
 * Keeps idle objects on a stack: pushNode checks and parks an object, getNode hands back the
 * latest one after its reuse. The object's _listedIn mirrors its place in _nodeList, so the two
 * must change together.
 */
#include "app/GameManager/Pool/ObjPool.h"

#include "engine/base/Log.h"

#include <algorithm>

ObjPool::ObjPool(std::string className, std::string name)
    : _name(name.empty() ? std::string("undefine") : std::move(name)), _nodeClassName(std::move(className))
{
}

ObjPool::~ObjPool()
{
    // Waiting objects are unflagged first. The members left are in use: they stay flagged without
    // a pool, so a later recycle is logged and refused.
    clear();
    for (IPoolNode* node : _members) {
        node->_pool = nullptr;
    }
}

bool ObjPool::pushNode(const KindObject* kind, IPoolNode* node)
{
    if (!_nodeClassName.empty() && !isKindOf(kind, _nodeClassName)) {
        engine::logError("ObjPool:push: push node is not %s class", _nodeClassName.c_str());
        return false;
    }
    if (node == nullptr) {
        return false;
    }
    // Listing an object twice would hand it out twice.
    if (node->_listedIn != nullptr) {
        engine::logError("ObjPool:push: %s is already in pool %s", getClassName(kind).c_str(),
                         node->_listedIn->getName().c_str());
        return false;
    }
    node->unuse();
    // Flagging creates the holder that holdView needs, so it comes first. An object flagged
    // earlier by another pool keeps that pool as its own, even while this list holds it.
    node->addPoolFlag(this);
    node->holdView();
    node->_listedIn = this;
    _nodeList.push_back(node);
    return true;
}

IPoolNode* ObjPool::getNode()
{
    if (_nodeList.empty()) {
        engine::logError("ObjPool:getNode : %s`s ObjPool size is not greater than 0", _name.c_str());
        return nullptr;
    }
    IPoolNode* node = _nodeList.back();
    _nodeList.pop_back();
    node->_listedIn = nullptr;
    node->reuse();
    return node;
}

void ObjPool::clear()
{
    while (!_nodeList.empty()) {
        IPoolNode* node = _nodeList.back();
        _nodeList.pop_back();
        node->_listedIn = nullptr;
        node->removePoolFlag();
    }
}

void ObjPool::forget(IPoolNode* node)
{
    _nodeList.erase(std::remove(_nodeList.begin(), _nodeList.end(), node), _nodeList.end());
    node->_listedIn = nullptr;
}

void ObjPool::removeMember(IPoolNode* node)
{
    _members.erase(std::remove(_members.begin(), _members.end(), node), _members.end());
}
