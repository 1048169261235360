/*
 * Holds a tab's id, sort number and name behind read-only getters; after construction they change
 * only inside the class.
 */
#pragma once

#include "app/GameManager/IScript.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

// One tab of the shop.
class TagItem : public IScript {
    KIND_CLASS(TagItem)
public:
    void genData(const nlohmann::json& record);
    void reset() override;

    std::int64_t getID() const { return _id; }
    std::int64_t getSortID() const { return _sortID; }
    const std::optional<std::string>& getName() const { return _strName; }

private:
    // Starts at -1, whereas the sort number starts at 0 and the name starts absent rather than
    // empty.
    std::int64_t _id = -1;
    std::int64_t _sortID = 0;
    std::optional<std::string> _strName;
};
