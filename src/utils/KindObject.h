#pragma once

#include "utils/ClassInfo.h"

#include <string>
#include <string_view>
#include <type_traits>

// Root of every object that answers kind tests by class name. Bases derive from it
// virtually, so an object has one kind however many kind-carrying bases it combines; a class
// combining two of them must declare its own kind (the compiler insists on one final answer).
class KindObject {
public:
    virtual ~KindObject() = default;
    virtual const ClassInfo& classInfo() const = 0;
};

// True when the object's class or any of its bases at any depth is named `name`.
bool isKindOf(const KindObject* object, std::string_view name);

// The same for any polymorphic object (a scene-graph node, an interface pointer): objects
// that carry no kind are of no kind.
template <typename T>
    requires(std::is_polymorphic_v<T> && !std::is_base_of_v<KindObject, T>)
bool isKindOf(const T* object, std::string_view name)
{
    return isKindOf(dynamic_cast<const KindObject*>(object), name);
}

// The most derived class's declared name, or "" for no object.
const std::string& getClassName(const KindObject* object);
