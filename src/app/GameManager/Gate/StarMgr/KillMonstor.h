#pragma once

#include "app/GameManager/StarRuleMgr/IStarRule.h"

#include <cstdint>
#include <optional>
#include <vector>

// Reached at the end of the last gate when monsters of the id were born and all are gone.
class KillMonstor final : public IStarRule {
    KIND_CLASS(KillMonstor)
public:
    explicit KillMonstor(EventMgr& events);
    ~KillMonstor() override;

    void setParams(const std::vector<double>& params) override;
    void exit() override;
    std::optional<std::int64_t> getCount() const { return _count; }

private:
    std::int64_t _monstorID = 0;
    std::optional<std::int64_t> _count; // absent until the first birth
};
