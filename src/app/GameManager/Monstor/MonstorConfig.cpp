/*
 * Caches one monster template per id and creates the matching AI objects. addMonstorDataByID has
 * to succeed for an id before the lookups by id can answer; until then they return nullptr. Data
 * is handed out as a clone of the stored template.
 */
#include "app/GameManager/Monstor/MonstorConfig.h"

#include "app/GameManager/Monstor/MonstorAIData.h"

#include <charconv>

void MonstorConfig::addMonstorDataByID(std::int64_t id)
{
    if (_templates.count(id) != 0) {
        return;
    }
    // A failed build stores nothing, so a later call tries the id again.
    if (auto built = MonstorData::build(_config, id)) {
        _templates[id] = std::move(built);
    }
}

std::shared_ptr<MonstorData> MonstorConfig::getMonstorDataByID(std::int64_t id) const
{
    auto it = _templates.find(id);
    return it == _templates.end() ? nullptr : it->second->clone();
}

std::unique_ptr<ILogic> MonstorConfig::getMonstorLogicByID(std::int64_t id) const
{
    auto it = _templates.find(id);
    if (it == _templates.end() || !it->second->getAIData()) {
        return nullptr;
    }
    return getMonstorLogicByType(it->second->getAIData()->getAIType());
}

// Kinds count from 0 and the classes from 1: kind 2 creates a Logic3.
std::unique_ptr<ILogic> MonstorConfig::getMonstorLogicByType(int kind)
{
    switch (kind) {
    case 0:
        return std::make_unique<Logic1>();
    case 1:
        return std::make_unique<Logic2>();
    case 2:
        return std::make_unique<Logic3>();
    case 3:
        return std::make_unique<Logic4>();
    default:
        return nullptr;
    }
}

std::unique_ptr<ILogic> MonstorConfig::getMonstorLogicByType(std::string_view kind)
{
    int value = 0;
    const auto [end, error] = std::from_chars(kind.data(), kind.data() + kind.size(), value);
    // The whole text must be the number: "2" is accepted, "2x" and " 2" are not.
    if (error != std::errc{} || end != kind.data() + kind.size()) {
        return nullptr;
    }
    return getMonstorLogicByType(value);
}
