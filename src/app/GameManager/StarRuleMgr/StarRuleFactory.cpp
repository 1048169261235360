/*
 * Builds a rule from its config row: the type picks the maker of the condition, the arguments are
 * turned into numbers, and the finished condition is handed to a new StarRule.
 */
#include "app/GameManager/StarRuleMgr/StarRuleFactory.h"

#include "app/ConfigMgr/ConfigMgr.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A number, or a text holding one; anything else counts as 0.
double asNumber(const nlohmann::json& value)
{
    if (value.is_number()) {
        return value.get<double>();
    }
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        char* end = nullptr;
        const double parsed = std::strtod(text.c_str(), &end);
        // The whole text must be a number: "12" gives 12, while "12a" stops at the a and gives 0.
        // A text with no digits leaves end at its start and gives 0 too.
        return end != text.c_str() && *end == '\0' ? parsed : 0.0;
    }
    return 0.0;
}

} // namespace

StarRuleFactory::StarRuleFactory(EventMgr& events, const ConfigMgr& config, StarRule::StarSender sender)
    : _events(events), _config(config), _sender(std::move(sender))
{
}

std::unique_ptr<StarRule> StarRuleFactory::createRuleByID(std::int64_t id, int index) const
{
    const std::optional<std::int64_t> type = _config.getServerInt("stars_require", id, "type");
    if (!type) {
        return nullptr;
    }
    const StarConfig::Maker* make = _starConfig.getRequireByType(*type);
    if (make == nullptr) {
        return nullptr;
    }
    std::vector<double> params;
    if (const nlohmann::json* argument = _config.getServerProp("stars_require", id, "argument")) {
        if (argument->is_array()) {
            for (const nlohmann::json& value : *argument) {
                params.push_back(asNumber(value));
            }
        } else {
            // A single value becomes a list of one, so 5 is passed on as {5}. With no argument
            // cell the list stays empty.
            params.push_back(asNumber(*argument));
        }
    }
    std::string desc = _config.getClientString("stars_require", id, "description").value_or("");
    std::unique_ptr<IStarRule> logic = (*make)(_events);
    // Set before the rule takes the condition over, since logic is empty after the move below.
    logic->setParams(params);
    return std::make_unique<StarRule>(_events, id, std::move(desc), std::move(logic), index, _sender);
}
