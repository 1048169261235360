#pragma once

#include "app/Define/ServerInfo.h"
#include "app/Define/ServerSettings.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A uniform random whole number from low to high, both included.
using UniformIntSource = std::function<int(int low, int high)>;

struct ServerEntry {
    std::string key;
    ServerInfo info;
};

// The server entries this build knows, built once per load. Every accessor loads the list
// with the start-up settings' hosts when it is not loaded yet. Answers are copies, so they stay valid
// across an unload.
class ServerList {
public:
    // Entry keys.
    static constexpr const char* localServer = "localServer";
    static constexpr const char* testServer_svr = "testServer_svr";
    static constexpr const char* testSever_client = "testSever_client";
    static constexpr const char* testSever_svr2 = "testSever_svr2";
    static constexpr const char* testSever_svr3 = "testSever_svr3";
    static constexpr const char* testSever_online = "testSever_online";

    static constexpr int testPort = 1100;
    static constexpr int onlinePortLow = 2000;
    static constexpr int onlinePortHigh = 2010;

    // Builds the list unless it is loaded; a load that finds it loaded does nothing.
    static void load();
    static void load(const ServerSettings& settings);
    // Forgets the list, so that the next load builds it again (with an undrawn online port).
    static void unload();
    static bool isLoaded();

    // Draws the live entry's game port from onlinePortLow to onlinePortHigh. Start-up calls it
    // once it has seeded the random source, so clients do not all get the same port. The port
    // is drawn once per load: later calls answer it without drawing. A missing source or a
    // value out of range gives one error line and nothing, and leaves the port undrawn.
    [[nodiscard]] static std::optional<int> drawOnlinePort(const UniformIntSource& uniform);
    static bool isOnlinePortDrawn();

    // Every entry, in one fixed order (local, the four test servers, the live one).
    static std::vector<ServerEntry> serverList();
    // The entry under a key, or nothing.
    static std::optional<ServerInfo> find(std::string_view key);
    // The first entry (in list order) whose game host is ipAddr, or nothing.
    static std::optional<ServerInfo> findByIpAddr(std::string_view ipAddr);
    // The entry whose version check the update stage asks: testSever_svr3 when the test
    // switch is on, else testSever_online.
    static ServerInfo versionCheckEntry(bool testSelect);
};
