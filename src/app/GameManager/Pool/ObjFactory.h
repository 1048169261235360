#pragma once

#include "app/GameManager/BattleContext.h"
#include "app/GameManager/Pool/BattleObjects.h"
#include "app/GameManager/Pool/ObjPool.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

// The owner of one kind of pooled battle object (bullets, monsters, drops, effects). It owns
// every object it made; its pools, one per key, are the free lists. Objects are registered with
// the battle's lookup under a battle id, so others hold them by ObjRef. Destroying an object
// drops it from the lookup at once and frees it at the end of the frame.
template <typename T>
class ObjFactory {
public:
    // Makes a new object for a key; nullptr when the key makes none.
    using Maker = std::function<std::unique_ptr<T>(std::int64_t key)>;

    // `className` is the class every pooled object must have (empty: any).
    ObjFactory(BattleContext& ctx, std::string className, Maker maker)
        : _ctx(ctx), _className(std::move(className)), _maker(std::move(maker))
    {
    }
    ~ObjFactory() { clear(); }
    ObjFactory(const ObjFactory&) = delete;
    ObjFactory& operator=(const ObjFactory&) = delete;

    // An idle object of the key after its reuse; a new one when the key's pool is empty.
    T* take(std::int64_t key)
    {
        ObjPool& pool = poolOf(key);
        if (pool.getNum() == 0) {
            std::unique_ptr<T> made = _maker ? _maker(key) : nullptr;
            if (!made) {
                engine::logError("ObjFactory:take %s makes nothing for key %lld", _className.c_str(),
                                 static_cast<long long>(key));
                return nullptr;
            }
            T* raw = made.get();
            _ctx.getObjects().add(*raw, _ctx.nextObjID());
            _owned.push_back(std::move(made));
            _ownedSet.insert(raw);
            if (!pool.push(raw)) {
                destroy(raw);
                return nullptr;
            }
        }
        return pool.template getNodeAs<T>();
    }

    // Back into its pool (unuse, view out of the scene); false when it is not ours or is idle.
    bool recycle(T* object)
    {
        if (!owns(object)) {
            return false;
        }
        return object->recycle();
    }

    // Ends the object: out of its pool and the lookup now, freed at the end of the frame.
    void destroy(T* object)
    {
        const auto found = std::find_if(_owned.begin(), _owned.end(),
                                        [object](const std::unique_ptr<T>& owned) { return owned.get() == object; });
        if (found == _owned.end()) {
            return;
        }
        std::unique_ptr<T> taken = std::move(*found);
        _owned.erase(found);
        _ownedSet.erase(object);
        // Out of its pool's list, onClear, exit, view let go.
        taken->removePoolFlag();
        _ctx.getObjects().bury(std::move(taken));
    }

    // Every object ends (the factory's manager resets or exits); the pools go empty.
    void clear()
    {
        for (auto& [key, pool] : _pools) {
            pool->clear();
        }
        while (!_owned.empty()) {
            destroy(_owned.back().get());
        }
    }

    bool owns(const T* object) const { return _ownedSet.count(object) != 0; }
    std::size_t size() const { return _owned.size(); }
    // Idle objects of the key.
    std::size_t idleCount(std::int64_t key) const
    {
        const auto found = _pools.find(key);
        return found != _pools.end() ? found->second->getNum() : 0;
    }
    // The live objects, in creation order (a copy: safe to walk while objects end).
    std::vector<T*> snapshot() const
    {
        std::vector<T*> all;
        for (const auto& owned : _owned) {
            all.push_back(owned.get());
        }
        return all;
    }

private:
    ObjPool& poolOf(std::int64_t key)
    {
        std::unique_ptr<ObjPool>& pool = _pools[key];
        if (!pool) {
            pool = std::make_unique<ObjPool>(_className, std::to_string(key));
        }
        return *pool;
    }

    BattleContext& _ctx;
    std::string _className;
    Maker _maker;
    std::map<std::int64_t, std::unique_ptr<ObjPool>> _pools;
    std::vector<std::unique_ptr<T>> _owned;
    // The same objects, for the ownership check of every recycle (a thousand bullets).
    std::unordered_set<const T*> _ownedSet;
};
