#pragma once

#include "native/bridge/IPlatformBackend.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace engine {
class UserDefault;
}

namespace native {

// The bridge's backend on a desktop. QUERY_MAC_INFO answers at once, from values given at
// start-up, else from the machine, else from the settings ("PlatformInfo.<id>"); the device id
// is derived from the machine id without revealing it, or made once at random and kept in the
// settings. The WeChat authorisation and the package installer are not available here.
class DesktopPlatformBackend : public IPlatformBackend {
public:
    static constexpr const char* kSettingPrefix = "PlatformInfo.";

    // settings may be null (nothing read or kept); systemRoot is where /etc, /proc and /sys are.
    explicit DesktopPlatformBackend(engine::UserDefault* settings, std::filesystem::path systemRoot = "/");

    // A value that wins over every other source (the channel and app version of the build).
    void setInfo(int id, std::string value) { _given[id] = std::move(value); }
    // The value of one device-information id, or nothing when this machine has none.
    std::optional<std::string> deviceInfo(int id);

    PlatformAnswer handle(const std::string& command, const nlohmann::json& args) override;

private:
    std::optional<std::string> fromMachine(int id) const;
    [[nodiscard]] std::optional<std::string> readLine(const std::filesystem::path& relative) const;
    [[nodiscard]] static std::optional<std::string> readFirstLine(const std::filesystem::path& file);
    std::optional<std::string> deviceIdFromMachine() const;
    std::optional<std::string> firstNetworkAddress() const;
    std::optional<std::string> cpuModel() const;

    engine::UserDefault* _settings;
    std::filesystem::path _systemRoot;
    std::map<int, std::string> _given;
};

} // namespace native
