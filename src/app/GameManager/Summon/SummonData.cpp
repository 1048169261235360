/*
 * Copies the names a summon needs out of its config row once, at construction, so the getters
 * never go back to the config.
 */
#include "app/GameManager/Summon/SummonData.h"

#include "app/ConfigMgr/ConfigMgr.h"

namespace {
constexpr const char* kTable = "skill_summon";
}

SummonData::SummonData(const ConfigMgr& config, std::int64_t id) : _id(id)
{
    auto text = [&](const char* column, const char* sub) {
        return config.getClientString(kTable, id, column, sub).value_or(std::string());
    };
    _strPath = text("res", "");
    _boxName = text("animation", "collision_box");
    _idleName = text("animation", "idle");
    _effcetNodeName = text("animation", "effect");
}
