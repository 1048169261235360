/*
 * Lookup returns a pointer into the map and never adds an entry.
 */
#include "app/PlatformManager/SystemInfo.h"

const nlohmann::json* SystemInfo::getInfo(const std::string& key) const
{
    const auto found = _data.find(key);
    return found == _data.end() ? nullptr : &found->second;
}
