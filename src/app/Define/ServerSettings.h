#pragma once

#include <string>

class StartupConfig;

// The hosts behind the server entries: build settings (see sources.cmake), which a run may
// replace before the server list is loaded. A web base is scheme, host and optional port
// ("https://web.example:8443"); the fixed service paths are appended to it.
struct ServerSettings {
    std::string localHost; // localServer: the local machine
    std::string testServerSvrHost; // testServer_svr
    std::string testSeverClientHost; // testSever_client
    std::string testSeverSvr2Host; // testSever_svr2
    std::string testSeverSvr3Host; // testSever_svr3
    std::string onlineHost; // testSever_online: the live game server

    std::string liveWebBase; // live version check and WeChat login
    std::string devWebBase; // development version check and WeChat login
    std::string liveIconBase; // live icon store
    std::string devIconBase; // development icon store

    // The values this build was configured with.
    static ServerSettings buildDefaults();
    // The values of the start-up settings (SERVER_HOST_*, SERVER_WEB_*, SERVER_ICON_*), whose
    // defaults are the build's.
    static ServerSettings fromStartupConfig(const StartupConfig& config);
};
