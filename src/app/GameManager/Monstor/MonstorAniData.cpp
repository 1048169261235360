/*
 * Reads one row of the client table unit_monster_animation into a shared record of animation,
 * collider and bone names plus the actions the row defines. Names go through textOf, which answers
 * an absent group or key with an empty string, so a sparse row still builds. A missing table or
 * row gives nullptr.
 */
#include "app/GameManager/Monstor/MonstorAniData.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "engine/base/Text.h"

#include <nlohmann/json.hpp>

namespace {

constexpr const char* kTable = "unit_monster_animation";

// Strings pass unchanged and integers are written in decimal, so 12 and "12" both give "12"; other
// types give an empty text. A null record is normal input, as build passes one for each group the
// row lacks.
std::string textOf(const nlohmann::json* record, const char* key)
{
    if (record == nullptr || !record->is_object()) {
        return {};
    }
    auto it = record->find(key);
    if (it == record->end()) {
        return {};
    }
    if (it->is_string()) {
        return it->get<std::string>();
    }
    if (it->is_number_integer()) {
        return std::to_string(it->get<std::int64_t>());
    }
    return {};
}

} // namespace

std::shared_ptr<MonstorAniData> MonstorAniData::build(const ConfigMgr& config, std::int64_t id)
{
    const ConfigTable* table = config.getClientTable(kTable);
    if (table == nullptr || table->find(id) == table->end()) {
        // Let the store write its one line about the missing table or row.
        config.getClientProp(kTable, id, "res");
        return nullptr;
    }
    const nlohmann::json& row = table->at(id);
    auto data = std::make_shared<MonstorAniData>();
    data->_id = id;
    data->_resId = textOf(&row, "res");
    // Without an integer here the record keeps its default type of 1.
    if (auto it = row.find("animation_type"); it != row.end() && it->is_number_integer()) {
        data->_resType = it->get<int>();
    }
    if (auto born = ConfigMgr::toInt(config.getClientProp(kTable, id, "born_effect"))) {
        data->_bornEffect = born;
    }
    const nlohmann::json* common = row.contains("common") ? &row.at("common") : nullptr;
    data->_idle = textOf(common, "idle");
    data->_walk = textOf(common, "walk");
    data->_dead = textOf(common, "dead");
    const nlohmann::json* collision = row.contains("collision") ? &row.at("collision") : nullptr;
    data->_bodyColider = textOf(collision, "body");
    data->_footColider = textOf(collision, "foot");
    data->_attackColider = textOf(collision, "attack");
    data->_crashColider = textOf(collision, "crash");
    const nlohmann::json* bones = row.contains("bones") ? &row.at("bones") : nullptr;
    data->_effectBone = textOf(bones, "effect");
    data->_lifeBarBone = textOf(bones, "HP");
    data->_bloodBone = textOf(bones, "blood");
    // The key counts from 1 and the array from 0, so "action3" lands in _actions[2]. Gaps are
    // allowed: a missing number leaves its element empty and the later ones are still read.
    for (int n = 1; n <= 6; ++n) {
        const std::string key = "action" + std::to_string(n);
        auto it = row.find(key);
        if (it == row.end() || !it->is_object()) {
            continue;
        }
        Action action;
        action.animation = textOf(&*it, "animation");
        action.bulletEvent = textOf(&*it, "bullet_event");
        action.damageEvent = textOf(&*it, "damage_event");
        action.effectEvent = textOf(&*it, "effect_event");
        // The copy has to be made within this expression, because trim returns a view into the
        // temporary string from textOf.
        action.sound = std::string(engine::text::trim(textOf(&*it, "sound_cast")));
        data->_actions[static_cast<std::size_t>(n - 1)] = std::move(action);
    }
    return data;
}

// A number in range whose action was not defined also gives nullptr. The pointer refers into this
// record, so it must not outlive it.
const MonstorAniData::Action* MonstorAniData::getAction(int n) const
{
    if (n < 1 || n > 6 || !_actions[static_cast<std::size_t>(n - 1)]) {
        return nullptr;
    }
    return &*_actions[static_cast<std::size_t>(n - 1)];
}

const std::string& MonstorAniData::getChangeboxEvent()
{
    static const std::string name = "changebox";
    return name;
}

void MonstorAniData::setCommon(std::string idle, std::string walk, std::string dead)
{
    _idle = std::move(idle);
    _walk = std::move(walk);
    _dead = std::move(dead);
}

// Numbers outside 1 to 6 are ignored.
void MonstorAniData::setAction(int n, Action action)
{
    if (n >= 1 && n <= 6) {
        _actions[static_cast<std::size_t>(n - 1)] = std::move(action);
    }
}
