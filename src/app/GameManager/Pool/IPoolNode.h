#pragma once

#include "engine/core/Node.h"
#include "utils/ClassInfo.h"

#include <memory>

class ObjPool;

// Mix-in of every pooled battle object, declared after the object's script base. Once pushed
// into a pool the object stays flagged as pooled, remembering that pool, until the pool is
// cleared: taking it out again does not unflag it, so recycle always finds its pool.
//
// While flagged, the object holds its view: a push moves the view out of the scene under a
// private holder node, so the view outlives its detachment and can be put back on the map.
class IPoolNode {
    KIND_INTERFACE(IPoolNode)
public:
    IPoolNode() = default;
    virtual ~IPoolNode();
    IPoolNode(const IPoolNode&) = delete;
    IPoolNode& operator=(const IPoolNode&) = delete;

    // Called when the object leaves its pool.
    virtual void reuse() {}
    // Called when the object enters a pool.
    virtual void unuse() {}
    bool getPoolFlag() const { return _isPoolNode; }
    // Only for an object not flagged yet; an absent pool is logged and remembered as absent.
    void addPoolFlag(ObjPool* pool);
    // Pushes the object into its own pool; false when it has none or the pool refuses it.
    bool recycle();
    // Only for a flagged object: unflags it, calls onClear, exits the object and lets go of
    // its view (destroyed unless it is back in the scene).
    void removePoolFlag();
    virtual void onClear();

    ObjPool* getPool() const { return _pool; }
    // True while the object waits in a pool's list.
    bool isInPoolList() const { return _listedIn != nullptr; }

private:
    friend class ObjPool;

    // Moves the object's view, if any, under the holder (out of the scene).
    void holdView();
    void releaseView();

    bool _isPoolNode = false;
    ObjPool* _pool = nullptr;
    ObjPool* _listedIn = nullptr; // the pool whose list holds the object now
    std::unique_ptr<engine::Node> _viewHold;
};
