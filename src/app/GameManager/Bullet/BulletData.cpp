/*
 * Turns the loosely typed cells of one skill_bullet row into a BulletRow. The helpers accept
 * numbers written as numbers or as text and fold unusable cells into an empty result; load then
 * picks the table half for each column and supplies the defaults.
 */
#include "app/GameManager/Bullet/BulletData.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"

#include <nlohmann/json.hpp>

namespace {

constexpr const char* kTable = "skill_bullet";

// Text counts only if the whole of it parses: "12" gives 12, while "12a" stops after two of three
// characters and gives nothing. Empty text makes std::stod throw, which also ends as nothing.
std::optional<double> numberOf(const nlohmann::json* cell)
{
    if (cell == nullptr) {
        return std::nullopt;
    }
    if (cell->is_number()) {
        return cell->get<double>();
    }
    if (cell->is_string()) {
        const std::string& text = cell->get_ref<const std::string&>();
        try {
            std::size_t used = 0;
            const double value = std::stod(text, &used);
            if (used == text.size()) {
                return value;
            }
        } catch (const std::exception&) {
        }
    }
    return std::nullopt;
}

// An integer cell 15 becomes "15", so ids may be stored either way. A fractional cell takes
// std::to_string's six decimals, 1.5 becoming "1.500000"; null, boolean and list cells give empty
// text.
std::string textOf(const nlohmann::json* cell)
{
    if (cell == nullptr) {
        return {};
    }
    if (cell->is_string()) {
        return cell->get<std::string>();
    }
    if (cell->is_number_integer()) {
        return std::to_string(cell->get<std::int64_t>());
    }
    if (cell->is_number()) {
        return std::to_string(cell->get<double>());
    }
    return {};
}

// A blank cell becomes nullopt, so callers can test for a sound without looking at the text.
std::optional<std::string> soundOf(const nlohmann::json* cell)
{
    std::string text(engine::text::trim(textOf(cell)));
    if (text.empty()) {
        return std::nullopt;
    }
    return text;
}

// A list cell of numbers; entries that are not numbers count as 0, so positions stay.
std::vector<double> numbersOf(const nlohmann::json* cell)
{
    std::vector<double> list;
    if (cell == nullptr) {
        return list;
    }
    if (cell->is_array()) {
        for (const auto& entry : *cell) {
            list.push_back(numberOf(&entry).value_or(0));
        }
    } else if (auto one = numberOf(cell)) {
        // A lone number is read as a list of one, so a single-parameter cell need not be an array.
        list.push_back(*one);
    }
    return list;
}

} // namespace

// A row exists if either half has its id cell; otherwise the miss is logged and nullptr is
// returned.
std::shared_ptr<const BulletRow> BulletData::load(const ConfigMgr& config, std::int64_t id)
{
    auto client = [&](const char* column) { return config.getClientProp(kTable, id, column); };
    // The server half holds the numbers the battle plays by; the client half repeats most.
    auto server = [&](const char* column) {
        const nlohmann::json* cell = config.getServerProp(kTable, id, column);
        // The fallback works per column and only for an absent cell: a server cell that is present
        // but unreadable takes the default, not the client value.
        return cell != nullptr ? cell : config.getClientProp(kTable, id, column);
    };
    if (client("id") == nullptr && config.getServerProp(kTable, id, "id") == nullptr) {
        engine::logError("BulletData:load no skill_bullet row %lld", static_cast<long long>(id));
        return nullptr;
    }
    auto row = std::make_shared<BulletRow>();
    row->id = id;
    row->name = textOf(client("name"));
    row->res = std::string(engine::text::trim(textOf(client("res"))));
    if (auto hit = numberOf(client("effect_hit"))) {
        row->effectHit = static_cast<std::int64_t>(*hit);
    }
    if (auto wall = numberOf(client("hit_wall"))) {
        row->hitWall = static_cast<std::int64_t>(*wall);
    }
    // A cell of 150 gives 1.5; a missing one counts as 100 and gives 1.
    row->scale = numberOf(client("scale")).value_or(100) / 100.0;
    row->fire = std::string(engine::text::trim(textOf(client("fire"))));
    row->hitWallSound = soundOf(client("hit_wall_sound"));
    row->hitSound = soundOf(client("hit_sound"));
    row->fireSound = soundOf(client("fire_sound"));
    row->damage = numbersOf(server("damage"));
    // Left unset when absent, so a row without a pattern differs from one with type 0.
    if (auto gun = numberOf(server("type_gun"))) {
        row->typeGun = static_cast<int>(*gun);
    }
    row->argumentG = numbersOf(server("argument_g"));
    row->typeBullet = static_cast<int>(numberOf(server("type_bullet")).value_or(0));
    row->argumentB = numbersOf(server("argument_b"));
    // Only the value 1 turns this on; other numbers and a missing cell leave it off.
    row->throughWall = numberOf(server("through_wall")).value_or(0) == 1;
    row->throughLimit = static_cast<int>(numberOf(server("through_limit")).value_or(1));
    return row;
}
