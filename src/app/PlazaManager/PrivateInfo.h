#pragma once

#include "app/GameManager/IScript.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>

// The player's buy records per offer record id; no screen reads them.
class PrivateInfo : public IScript {
    KIND_CLASS(PrivateInfo)
public:
    struct Record {
        std::int64_t id = 0;
        std::int64_t idType = 0;
        std::int64_t buyCount = 0;
        std::int64_t nextBuyTime = 0;
        bool operator==(const Record&) const = default;
    };

    // Stores the record under its id, replacing one stored before.
    void store(const nlohmann::json& record);
    void reset() override { _infoDict.clear(); }

    // For tests: the records are stored and nothing else reads them.
    const std::map<std::int64_t, Record>& records() const { return _infoDict; }

private:
    std::map<std::int64_t, Record> _infoDict;
};
