#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ConfigMgr/ClientDataConfig.h"
#include "app/ConfigMgr/RuleDataConfig.h"
#include "app/ConfigMgr/ServerDataConfig.h"
#include "app/Define/ServerInfo.h"

// The one store of all design tables and of the selected server entry. Everything is loaded
// in the constructor and kept for the life of the process.
class ConfigMgr {
public:
    // The selected server entry: the game server and the web services that go with it.
    using AddrInfo = ServerInfo;

    // `dataRoots` are DataConfig folders (each holding client/, server/ and rule/), searched in
    // order for every file: a downloaded configuration comes before the shipped one. A file
    // that is missing or fails its checks in one folder is taken from the next. Empty means the
    // shipped folder alone.
    explicit ConfigMgr(std::vector<std::filesystem::path> dataRoots = {});
    ConfigMgr(const ConfigMgr&) = delete;
    ConfigMgr& operator=(const ConfigMgr&) = delete;

    // The DataConfig folder shipped with the client.
    static std::filesystem::path shippedDataRoot();
    // The search order after a resource update: `downloadedRoot` first when it exists, then the
    // shipped folder.
    static std::vector<std::filesystem::path> dataRootsWithUpdate(const std::filesystem::path& downloadedRoot);

    // The stored cell (or its sub-record's entry), or nullptr. Not copied: a caller that wants to
    // change a list or record copies it first.
    const nlohmann::json* getClientProp(std::string_view table, std::int64_t id, std::string_view column,
                                        std::string_view subColumn = {}) const;
    const nlohmann::json* getServerProp(std::string_view table, std::int64_t id, std::string_view column,
                                        std::string_view subColumn = {}) const;

    // Typed reads on top of the lookups: an integer cell or a text that holds a whole number.
    std::optional<std::int64_t> getClientInt(std::string_view table, std::int64_t id, std::string_view column,
                                             std::string_view subColumn = {}) const;
    std::optional<std::int64_t> getServerInt(std::string_view table, std::int64_t id, std::string_view column,
                                             std::string_view subColumn = {}) const;
    // A text cell, or an integer cell as text.
    std::optional<std::string> getClientString(std::string_view table, std::int64_t id, std::string_view column,
                                               std::string_view subColumn = {}) const;
    std::optional<std::string> getServerString(std::string_view table, std::int64_t id, std::string_view column,
                                               std::string_view subColumn = {}) const;
    static std::optional<std::int64_t> toInt(const nlohmann::json* cell);
    static std::optional<std::string> toText(const nlohmann::json* cell);

    // Writes the server half; an empty `subColumn` writes the cell itself.
    void setServerProp(std::string_view table, std::int64_t id, std::string_view column,
                       std::string_view subColumn, nlohmann::json value);
    // Typed write through the rules: "int" columns take a number, "string" columns a text;
    // "[SEED]" columns go into their sub-record; "[NO]" and unknown columns are not written.
    void setServerProp1(std::string_view table, std::int64_t id, std::string_view column, nlohmann::json value);

    void setAddrInfo(AddrInfo info);
    // The kept entry, or nullptr before the first setAddrInfo.
    const AddrInfo* getAddrInfo() const;

    // Whole table halves (row id to row, ascending ids), or nullptr when the half is absent.
    const ConfigTable* getClientTable(std::string_view table) const;
    const ConfigTable* getServerTable(std::string_view table) const;

    const ClientDataConfig& getClientDataConfig() const { return _clientDataConfig; }
    const ServerDataConfig& getServerDataConfig() const { return _serverDataConfig; }
    const RuleDataConfig& getRuleDataConfig() const { return _ruleDataConfig; }
    const std::vector<std::filesystem::path>& getDataRoots() const { return _dataRoots; }

private:
    void loadRule(std::string_view table);
    void loadHalf(TableDataConfig& half, std::string_view folder, std::string_view table);

    ServerDataConfig _serverDataConfig;
    ClientDataConfig _clientDataConfig;
    RuleDataConfig _ruleDataConfig;
    std::optional<AddrInfo> _addrInfo;
    std::vector<std::filesystem::path> _dataRoots;
};
