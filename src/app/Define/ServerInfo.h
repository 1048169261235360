#pragma once

#include <string>

// One server entry: a game server and the web services that go with it.
struct ServerInfo {
    std::string name;        // display name, shown by the test server picker
    std::string ipAddr;      // host of the game server: a host name or an address
    int port = 0;            // TCP port of the game server
    std::string update_url;  // version check; the query is appended
    std::string wxLogin_url; // WeChat-login endpoint; the query is appended
    std::string icon_url;    // icon store; pictures are fetched by file name under it

    bool operator==(const ServerInfo&) const = default;
};
