#pragma once

#include "app/GameManager/IScript.h"
#include "app/GameManager/StarRuleMgr/IStarRule.h"

#include <functional>
#include <memory>
#include <vector>

class EventMgr;

// The star-goal types: the condition class of each type number (1 to 9).
class StarConfig : public IScript {
    KIND_CLASS(StarConfig)
public:
    using Maker = std::function<std::unique_ptr<IStarRule>(EventMgr&)>;

    StarConfig();

    // Nothing for a type without an entry.
    const Maker* getRequireByType(std::int64_t type) const;

private:
    std::vector<Maker> _requires; // position 0 is type 1
};
