#pragma once

#include "app/GameManager/Gate/StarMgr/StarConfig.h"
#include "app/GameManager/StarRuleMgr/StarRule.h"

#include <cstdint>
#include <memory>

class ConfigMgr;
class EventMgr;

// Makes a star goal's rule from its stars_require row.
class StarRuleFactory {
public:
    StarRuleFactory(EventMgr& events, const ConfigMgr& config, StarRule::StarSender sender);

    // Nothing for a goal without a server row or with a type outside 1 to 9.
    std::unique_ptr<StarRule> createRuleByID(std::int64_t id, int index) const;

private:
    EventMgr& _events;
    const ConfigMgr& _config;
    StarRule::StarSender _sender;
    StarConfig _starConfig;
};
