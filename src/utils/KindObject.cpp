/*
 * Kind and class-name lookups that accept a null object, answering false or an empty name.
 */
#include "utils/KindObject.h"

bool isKindOf(const KindObject* object, std::string_view name)
{
    return object != nullptr && object->classInfo().isKindOf(name);
}

const std::string& getClassName(const KindObject* object)
{
    static const std::string none;
    return object != nullptr ? object->classInfo().name() : none;
}
