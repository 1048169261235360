// The maps the shipped client stage table's pools name, shared by the map and network checks.
#pragma once

#include "app/Define/DEFINE.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace shipped {

struct PoolMap {
    int stage = 0;
    std::string name;
    std::string path; // under the resource root
};

inline std::string readText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every (stage, map) of the client stage table's pools, in table order.
inline const std::vector<PoolMap>& poolMaps()
{
    static const std::vector<PoolMap> maps = [] {
        std::vector<PoolMap> out;
        const nlohmann::json rows = nlohmann::json::parse(
            readText(std::filesystem::path(PROJECT_SRC_DIR) / "app/ConfigMgr/DataConfig/client/stage.json"));
        for (const nlohmann::json& row : rows) {
            for (const nlohmann::json& name : row.value("map_pool", nlohmann::json::array())) {
                const int stage = row.at("id").get<int>();
                out.push_back({stage, name.get<std::string>(),
                               DEFINE::fillFormat(DEFINE::res::map::game_map_tmx_path, stage, name.get<std::string>())});
            }
        }
        return out;
    }();
    return maps;
}

} // namespace shipped
