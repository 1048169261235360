#pragma once

#include "app/GameManager/IScript.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class BattleObjects;

// A battle object held by id: what targets, casters, contact records and aim lists keep across
// frames instead of a pointer. get() answers nullptr once the object is destroyed (also when it
// is still waiting for the end of the frame) and for an id of an earlier battle.
template <typename T>
class ObjRef {
public:
    ObjRef() = default;
    ObjRef(const BattleObjects* objects, std::int64_t id, std::uint32_t battle)
        : _objects(objects), _id(id), _battle(battle)
    {
    }

    T* get() const;
    explicit operator bool() const { return get() != nullptr; }
    std::int64_t getID() const { return _id; }
    bool operator==(const ObjRef& other) const { return _id == other._id && _battle == other._battle; }

private:
    const BattleObjects* _objects = nullptr;
    std::int64_t _id = 0;
    std::uint32_t _battle = 0;
};

// The battle's live objects by battle id. Ids come from the battle's sequence and are never
// reused within a battle; a new battle forgets every entry. Destruction is deferred: a buried
// object leaves the lookup at once and is destroyed at the end of the frame (flush), so a
// pointer taken earlier in the frame stays valid until then.
class BattleObjects {
public:
    using IdSource = std::int64_t (*)(void*);

    BattleObjects() = default;
    ~BattleObjects();
    BattleObjects(const BattleObjects&) = delete;
    BattleObjects& operator=(const BattleObjects&) = delete;

    // Registers the object under the next id (from `nextID`); an object registered already
    // keeps its id.
    std::int64_t add(IScript& object, std::int64_t nextID);
    // Leaves the lookup; the caller still owns the object.
    void remove(const IScript& object);
    // The live object of the id in this battle, or nullptr.
    IScript* find(std::int64_t id) const;
    template <typename T>
    T* findAs(std::int64_t id) const
    {
        return dynamic_cast<T*>(find(id));
    }
    // The object's battle id, 0 when not registered.
    std::int64_t idOf(const IScript& object) const;
    template <typename T>
    ObjRef<T> refOf(const T& object) const
    {
        return ObjRef<T>(this, idOf(object), _battle);
    }
    bool isCurrent(std::uint32_t battle) const { return battle == _battle; }

    // Takes the object, drops it from the lookup now and destroys it at the next flush.
    void bury(std::unique_ptr<IScript> object);
    // End of the frame: destroys the buried objects, in burial order.
    void flush();
    // A new battle: entries forgotten (earlier references answer nothing), buried ones destroyed.
    void beginBattle();

    std::size_t liveCount() const { return _byID.size(); }
    std::size_t buriedCount() const { return _buried.size(); }

private:
    std::map<std::int64_t, IScript*> _byID;
    std::map<const IScript*, std::int64_t> _idOf;
    std::vector<std::unique_ptr<IScript>> _buried;
    std::uint32_t _battle = 1;
};

template <typename T>
T* ObjRef<T>::get() const
{
    if (_objects == nullptr || _id == 0 || !_objects->isCurrent(_battle)) {
        return nullptr;
    }
    return _objects->template findAs<T>(_id);
}
