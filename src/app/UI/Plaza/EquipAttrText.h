#pragma once

#include <string>
#include <string_view>

// How the equipment screens write one attribute: its label and its value, chances and
// bonuses (kept in ten-thousandths) as percent.
namespace EquipAttrText {

bool isPercent(std::string_view key);
// The value in its shortest decimal form, "/100" and "%" for a percent key.
std::string value(std::string_view key, double value);
// The attribute's label; the damage bonus, which has none of its own, reads as damage.
std::string label(std::string_view key);
// Whether the key has a label to show it under.
bool hasLabel(std::string_view key);

} // namespace EquipAttrText
