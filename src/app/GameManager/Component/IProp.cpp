/*
 * Stores numbers under property names and reads them back. The text, id and name setters all end
 * in the same map, where a later write replaces an earlier one. The named getters are lookups with
 * a fixed key from DEFINE::constProp, so they see a value whichever setter stored it.
 */
#include "app/GameManager/Component/IProp.h"

#include "app/Define/DEFINE.h"
#include "engine/base/Log.h"

#include <charconv>
#include <string>

namespace {

// The whole text as a finite number, else nothing.
bool parseNumber(std::string_view text, double& out)
{
    // The first character is read below, so there must be one.
    if (text.empty()) {
        return false;
    }
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // from_chars takes a leading minus but no plus, so a plus is stepped over: "+5" reads as 5.
    if (*begin == '+') {
        ++begin;
    }
    const auto [ptr, ec] = std::from_chars(begin, end, out);
    // Reaching the end rejects trailing text such as "5x". The subtraction gives 0 for a finite
    // number but NaN for infinity and NaN, which from_chars also accepts.
    return ec == std::errc() && ptr == end && out - out == 0;
}

} // namespace

void IProp::setPropValue(std::string_view text)
{
    const std::size_t bar = text.find('|');
    // Exactly one bar is allowed: "hp|12.5" goes on, while "hp" and "hp|1|2" are logged and leave
    // the map as it was.
    if (bar == std::string_view::npos || text.find('|', bar + 1) != std::string_view::npos) {
        // The length is passed along because a string_view need not end in a zero byte.
        engine::logError("IProp:setPropValue: not a name and a value: %.*s", static_cast<int>(text.size()), text.data());
        return;
    }
    const std::string_view name = text.substr(0, bar);
    double value = 0;
    if (name.empty() || !parseNumber(text.substr(bar + 1), value)) {
        engine::logError("IProp:setPropValue: not a name and a value: %.*s", static_cast<int>(text.size()), text.data());
        return;
    }
    _props[std::string(name)] = value;
}

void IProp::setPropValueByID(int id, double value)
{
    // The id is turned into a name first, so a value set by id is found again by name. An unknown
    // id stores nothing.
    const auto name = DEFINE::constPropByID(id);
    if (!name) {
        engine::logError("IProp:setPropValueByID: no property with id %d", id);
        return;
    }
    _props[std::string(*name)] = value;
}

void IProp::setPropValueByName(const std::string& name, double value) { _props[name] = value; }

double IProp::getPropValue(const std::string& name) const
{
    // Uses find, not the index operator, so reading an unset property adds no entry and the method
    // can stay const.
    const auto it = _props.find(name);
    return it == _props.end() ? 0 : it->second;
}

double IProp::getHP() const { return getPropValue(DEFINE::constProp::hp); }
double IProp::getDef() const { return getPropValue(DEFINE::constProp::def); }
double IProp::getSpeed() const { return getPropValue(DEFINE::constProp::spd); }
double IProp::getHr() const { return getPropValue(DEFINE::constProp::hr); }
double IProp::getBr() const { return getPropValue(DEFINE::constProp::br); }
double IProp::getCDmg() const { return getPropValue(DEFINE::constProp::cdmg); }
double IProp::getADmg() const { return getPropValue(DEFINE::constProp::admg); }
double IProp::getAr() const { return getPropValue(DEFINE::constProp::ar); }
double IProp::getASpd() const { return getPropValue(DEFINE::constProp::aspd); }
double IProp::getRDmg() const { return getPropValue(DEFINE::constProp::rdmg); }
double IProp::getEva() const { return getPropValue(DEFINE::constProp::eva); }
double IProp::getCri() const { return getPropValue(DEFINE::constProp::cri); }
double IProp::getChd() const { return getPropValue(DEFINE::constProp::chd); }
double IProp::getKbp() const { return getPropValue(DEFINE::constProp::kbp); }
double IProp::getKbpr() const { return getPropValue(DEFINE::constProp::kbpr); }
double IProp::getCdr() const { return getPropValue(DEFINE::constProp::cdr); }
double IProp::getRdr() const { return getPropValue(DEFINE::constProp::rdr); }
double IProp::getAdr() const { return getPropValue(DEFINE::constProp::adr); }
double IProp::getHp_p() const { return getPropValue(DEFINE::constProp::hp_p); }
double IProp::getDef_p() const { return getPropValue(DEFINE::constProp::def_p); }
double IProp::getDmg() const { return getPropValue(DEFINE::constProp::dmg); }
double IProp::getDmg_p() const { return getPropValue(DEFINE::constProp::dmg_p); }
double IProp::getAspd_p() const { return getPropValue(DEFINE::constProp::aspd_p); }
double IProp::getSpd_p() const { return getPropValue(DEFINE::constProp::spd_p); }
