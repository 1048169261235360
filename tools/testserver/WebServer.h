#pragma once

#include "testserver/ResourceFolder.h"
#include "testserver/VersionCheck.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace testserver {

class PlayerStore;

struct WebConfig {
    VersionCheckConfig version;
    std::filesystem::path resourceDir; // served under /res/; empty: no resource update
    std::string resourceVersion = "1.0.0"; // for a manifest built from the folder
    std::filesystem::path appPackage;  // served under /app/; empty: no package
    std::filesystem::path iconDir;     // icons by id; missing ones are drawn
    std::string weChatAppId;           // when set, the WeChat endpoint checks it
    // A request that is not whole by then (or an idle kept-alive connection) is closed, so
    // half-sent requests cannot hold the serving threads.
    std::chrono::milliseconds requestTimeout{2000};
};

// The web services of a server entry on a loopback HTTP port, answered on the server's own
// threads:
//   GET /Client/version?channel=&clientversion=&gametype=&systemtype=&token=
//   GET /Weixin/login?appid=&code=&buffhd=&clienttype=&machinename=&gametype=&channel=
//   GET /Static/upload/Admin/image/<id>.png
//   GET /res/<path>   the resource update and its manifest "db.conf"
//   GET /app/<name>   the app package
class WebServer {
public:
    static constexpr const char* kVersionPath = "/Client/version";
    static constexpr const char* kWeChatPath = "/Weixin/login";
    static constexpr const char* kIconPath = "/Static/upload/Admin/image";

    WebServer(WebConfig config, PlayerStore& store);
    ~WebServer();
    WebServer(const WebServer&) = delete;
    WebServer& operator=(const WebServer&) = delete;

    // Binds 127.0.0.1 (port 0 takes a free one) and serves on a thread of its own. False with
    // one error line when the port cannot be bound or a configured folder or file is missing.
    [[nodiscard]] bool start(int port);
    void stop();
    int port() const { return _port; }
    // "http://127.0.0.1:<port>".
    std::string baseUrl() const;

private:
    void routes();
    std::optional<DownloadTarget> download() const;

    WebConfig _config;
    PlayerStore& _store;
    ResourceFolder _resources;
    std::optional<std::string> _package;
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    std::atomic<bool> _listenEnded{false};
    int _port = 0;
};

} // namespace testserver
