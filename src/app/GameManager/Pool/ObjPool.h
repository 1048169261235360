#pragma once

#include "app/GameManager/Pool/IPoolNode.h"
#include "utils/KindObject.h"

#include <cstddef>
#include <string>
#include <vector>

// Idle objects of one kind and key, last in first out. The pool does not own the objects:
// their factory does. An object destroyed while it waits leaves the list by itself, and
// objects still flagged with a pool that goes away forget it.
class ObjPool {
public:
    // An empty class name accepts any pooled object; an empty name becomes "undefine".
    explicit ObjPool(std::string className = {}, std::string name = {});
    ~ObjPool();
    ObjPool(const ObjPool&) = delete;
    ObjPool& operator=(const ObjPool&) = delete;

    // Refused (false) for an object not of the class, without IPoolNode, or already waiting in
    // a pool. Else the object gets unuse, the pool flag, its view taken out of the scene.
    template <typename T>
    bool push(T* object)
    {
        return pushNode(dynamic_cast<const KindObject*>(object), dynamic_cast<IPoolNode*>(object));
    }
    // The last pushed object after its reuse, or nullptr (logged) when the pool is empty.
    IPoolNode* getNode();
    template <typename T>
    T* getNodeAs()
    {
        return dynamic_cast<T*>(getNode());
    }

    std::size_t getNum() const { return _nodeList.size(); }
    const std::string& getName() const { return _name; }
    const std::string& getNodeClassName() const { return _nodeClassName; }
    // Unflags every waiting object, last first, and empties the list.
    void clear();

private:
    friend class IPoolNode;

    bool pushNode(const KindObject* kind, IPoolNode* node);
    void forget(IPoolNode* node);
    void addMember(IPoolNode* node) { _members.push_back(node); }
    void removeMember(IPoolNode* node);

    std::vector<IPoolNode*> _nodeList;
    std::vector<IPoolNode*> _members; // objects flagged with this pool, waiting or in use
    std::string _name;
    std::string _nodeClassName;
};
