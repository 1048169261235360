/*
 * Reads a fired drop either as the four facts of a card or as a bare address that identifies it.
 * Both public functions test which pointer type the value holds, and answer empty or null for a
 * nil value or an unknown type.
 */
#include "app/UI/Game/Hud/IPickSkillInfo.h"

#include "app/EventMgr/EventValue.h"
#include "app/GameManager/Drop/DropItem.h"
#include "app/GameManager/IScript.h"

namespace {

PickSkillInfo infoOf(const IPickSkillInfo& info)
{
    return {info.getType(), info.getRes(), info.getName(), info.getDesc()};
}

} // namespace

std::optional<PickSkillInfo> pickSkillInfoOf(const EventValue& drop)
{
    if (drop.isNil()) {
        return std::nullopt;
    }
    if (drop.is<IPickSkillInfo*>()) {
        const IPickSkillInfo* info = drop.get<IPickSkillInfo*>();
        return info != nullptr ? std::optional(infoOf(*info)) : std::nullopt;
    }
    if (!drop.is<IScript*>()) {
        return std::nullopt;
    }
    IScript* script = drop.get<IScript*>();
    if (const auto* info = dynamic_cast<const IPickSkillInfo*>(script)) {
        return infoOf(*info);
    }
    // Reached only when the script is no IPickSkillInfo itself; a script that is neither yields
    // nothing.
    if (const auto* item = dynamic_cast<const DropItem*>(script)) {
        return PickSkillInfo{static_cast<int>(item->getType()), item->getRes(), item->getName(), item->getDesc()};
    }
    return std::nullopt;
}

const void* pickSkillKeyOf(const EventValue& drop)
{
    if (drop.is<IPickSkillInfo*>() && !drop.isNil()) {
        // Casting to void* gives the start of the whole object, so one object fired through either
        // pointer type has the same key.
        return dynamic_cast<const void*>(drop.get<IPickSkillInfo*>());
    }
    if (drop.is<IScript*>() && !drop.isNil()) {
        IScript* script = drop.get<IScript*>();
        return script != nullptr ? dynamic_cast<const void*>(script) : nullptr;
    }
    return nullptr;
}
