/*
 * Turns an attribute key and its raw number into display text: keys in a fixed list are scaled
 * down and shown as percent, the rest are printed unchanged. Label lookups first pass the key
 * through one substitution, so both label functions agree on it.
 */
#include "app/UI/Plaza/EquipAttrText.h"

#include "app/Define/Language.h"
#include "app/NetMgr/protoUtil/TableTools.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

namespace EquipAttrText {

namespace {

std::string_view labelKey(std::string_view key) { return key == "dmg_p" ? std::string_view("rdmg") : key; }

} // namespace

bool isPercent(std::string_view key)
{
    constexpr std::array<std::string_view, 10> percent{"chd", "eva", "dmg_p", "aspd_p", "spd_p", "spd",
                                                        "cri", "cdr", "rdr",   "br"};
    return std::find(percent.begin(), percent.end(), key) != percent.end();
}

std::string value(std::string_view key, double value)
{
    // A raw 1250 under "cri" becomes 12.5 before the sign is added.
    if (isPercent(key)) {
        return numberText(nlohmann::json(value / 100.0)) + "%";
    }
    return numberText(nlohmann::json(value));
}

bool hasLabel(std::string_view key) { return Language::find(Language::attr, labelKey(key)).has_value(); }

std::string label(std::string_view key) { return Language::text(Language::attr, labelKey(key)); }

} // namespace EquipAttrText
