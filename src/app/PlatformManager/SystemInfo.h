#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <string>

// The cache of device information: the decimal text of an id to its value.
class SystemInfo {
public:
    void setInfo(const std::string& key, nlohmann::json value) { _data[key] = std::move(value); }
    // The stored value, or nullptr.
    const nlohmann::json* getInfo(const std::string& key) const;

private:
    std::map<std::string, nlohmann::json> _data;
};
