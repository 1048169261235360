#pragma once

#include "app/ConfigMgr/ConfigMgr.h"
#include "engine/base/Log.h"
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace gate_test {

// A configuration store over a few hand-written tables: table name -> rows of each half.
class TestTables {
public:
    void client(const std::string& table, nlohmann::json rows) { _client[table] = std::move(rows); }
    void server(const std::string& table, nlohmann::json rows) { _server[table] = std::move(rows); }

    // Writes the tables and loads them; tables not given are simply absent.
    std::unique_ptr<ConfigMgr> load() const
    {
        write("client", _client);
        write("server", _server);
        engine::LogCapture quiet; // the tables not given are reported missing
        return std::make_unique<ConfigMgr>(std::vector<std::filesystem::path>{_dir.path()});
    }

private:
    void write(const std::string& half, const std::map<std::string, nlohmann::json>& tables) const
    {
        std::filesystem::create_directories(_dir.path() / half);
        for (const auto& [name, rows] : tables) {
            std::ofstream(_dir.path() / half / (name + ".json")) << rows.dump();
        }
    }

    testing_support::TempDir _dir;
    std::map<std::string, nlohmann::json> _client;
    std::map<std::string, nlohmann::json> _server;
};

} // namespace gate_test
