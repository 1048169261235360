#pragma once

#include "utils/ClassInfo.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A second base of lobby models: turns fields of server records into the shapes of
// configuration rows.
class BaseModel {
    KIND_INTERFACE(BaseModel)
public:
    // A number gives the one-element list of it; a list gives its first n entries (fewer
    // when it is shorter); anything else an empty list.
    static nlohmann::json transformTable(const nlohmann::json& value, std::size_t n = 0);

    // n texts; text i is, for each key in order, the separator followed by record i's value
    // of that key, so every text begins with the separator. Records come from the server:
    // a missing record or value is one logged error and nothing.
    static std::optional<std::vector<std::string>> transformString(const nlohmann::json& records,
                                                                   const std::vector<std::string>& keys,
                                                                   std::size_t n, std::string_view separator = "|");

    // n texts, text i being first[i], the separator, second[i].
    static std::optional<std::vector<std::string>> transformString2(const nlohmann::json& first,
                                                                    const nlohmann::json& second, std::size_t n,
                                                                    std::string_view separator = "|");

    // The text of one cell value as a configuration row writes it: whole numbers without a
    // fraction, texts as they are. Nothing for a list, an object or null.
    static std::optional<std::string> cellText(const nlohmann::json& value);

protected:
    BaseModel() = default;
    ~BaseModel() = default;
};
