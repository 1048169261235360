/*
 * Reads one weapon row at construction and keeps the values, so the getters never go back to the
 * tables. Sound names are trimmed, and the fire cell is split into an effect number and a bone
 * name.
 */
#include "app/GameManager/Weapon/WeaponData.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "engine/base/Log.h"

#include <charconv>

namespace {

constexpr const char* kTable = "item_weapon";

std::string trimmed(std::string text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    // Without this test substr would throw on text made only of blanks.
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

} // namespace

WeaponData::WeaponData(const ConfigMgr& config, std::int64_t id) : _id(id)
{
    auto number = [&](const char* column, std::int64_t fallback) {
        return config.getClientInt(kTable, id, column).value_or(fallback);
    };
    auto text = [&](const char* column) { return config.getClientString(kTable, id, column).value_or(std::string()); };
    _res = text("res");
    _type = number("type", 0);
    _color = number("color", 0);
    _ammo = number("ammo", 0);
    // A missing limit means unlimited, unlike the other numbers, which fall back to 0.
    _ammoLimit = number("ammo_limit", -1);
    _reloadTime = number("reload_time", 0);
    _gap = number("gap", 0);
    _range = number("range", 0);
    _bulletID = number("bullet", 0);
    _icon = text("icon");
    _fireSound = trimmed(text("sound_fire"));
    _reloadSound = trimmed(text("sound_reload"));

    // "effect id|bone"
    const std::string fire = text("fire");
    const auto bar = fire.find('|');
    // With no bar, substr takes the whole cell: "12|hand" gives 12 and hand, while "12" leaves the
    // bone empty.
    const std::string effect = fire.substr(0, bar);
    if (!effect.empty()) {
        std::int64_t value = 0;
        const auto [end, ec] = std::from_chars(effect.data(), effect.data() + effect.size(), value);
        // The number must use up the whole text, so "12x" is refused although its start parses.
        // The effect id then stays 0.
        if (ec == std::errc() && end == effect.data() + effect.size()) {
            _fireEffectID = value;
        } else {
            engine::logError("WeaponData:WeaponData weapon %lld has a malformed fire cell %s",
                             static_cast<long long>(id), fire.c_str());
        }
    }
    if (bar != std::string::npos) {
        _fireBone = fire.substr(bar + 1);
    }
}
