#pragma once

#include "engine/base/ErrorBoundary.h"

#include <type_traits>
#include <typeindex>
#include <typeinfo>

// The object on whose behalf a listener listens, compared by identity: the same object
// reached through different base pointers is one target. The bus never owns it.
// Inside a base class's constructor or destructor `this` is not yet (or no longer) the
// whole object, so a target taken there matches only the same base pointer later on;
// register from the most derived class, or after construction, to be found by any pointer.
class EventTarget {
public:
    EventTarget() = default;
    EventTarget(std::nullptr_t) {}

    template <typename T>
    EventTarget(T* object) : _pointer(const_cast<std::remove_cv_t<T>*>(object)), _type(typeid(std::remove_cv_t<T>))
    {
        if constexpr (std::is_polymorphic_v<T>) {
            _identity = object != nullptr ? dynamic_cast<const void*>(object) : nullptr;
        } else {
            _identity = object;
        }
    }

    bool isNull() const { return _identity == nullptr; }
    const void* identity() const { return _identity; }

    // The target as the type it was registered with; any other type fails loudly.
    template <typename T>
    T* as() const
    {
        if (_pointer == nullptr) {
            return nullptr;
        }
        if (_type != std::type_index(typeid(std::remove_cv_t<T>))) {
            engine::fail("event target read as another type than it was given");
        }
        return static_cast<T*>(_pointer);
    }

    friend bool operator==(const EventTarget& a, const EventTarget& b)
    {
        return a._identity == b._identity || (a._pointer != nullptr && a._pointer == b._pointer);
    }

private:
    void* _pointer = nullptr;
    const void* _identity = nullptr;
    std::type_index _type = typeid(void);
};
