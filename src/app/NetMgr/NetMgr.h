#pragma once

#include "native/clock/Clock.h"

#include <filesystem>
#include <memory>

namespace native {
class HttpClient;
class SocketServer;
} // namespace native

class DownloadProxy;
class HttpProxy;
class ProtoMsgUtil;
class SocketProxy;

// The network manager: owns the native connection service and, made on it, the game-server
// connection, the download proxy and the HTTP proxy. Its update pumps them all, so every
// connection, download and HTTP callback runs inside onUpdate.
class NetMgr {
public:
    struct Options {
        // Where downloads are saved; empty means the writable folder of the file services.
        std::filesystem::path writableRoot;
        // The HTTP facility to run requests on; null gives the manager one of its own.
        native::HttpClient* httpClient = nullptr;
        // What the own HTTP client's time-outs and the downloads' stall check are measured on;
        // empty is a steady clock.
        native::SteadyClock clock;
    };

    // `protoMsgUtil` reads the ids of every received message; it must outlive the manager.
    explicit NetMgr(ProtoMsgUtil& protoMsgUtil);
    NetMgr(ProtoMsgUtil& protoMsgUtil, Options options);
    ~NetMgr();
    NetMgr(const NetMgr&) = delete;
    NetMgr& operator=(const NetMgr&) = delete;

    void init() {}
    void onPreUpdate(double dt) {}
    // Delivers the pending connection, download and HTTP callbacks, then lets the connection
    // count its armed attempt down by the same frame time.
    void onUpdate(double dt);
    void onLateUpdate(double dt) {}

    SocketProxy& getSocketProxy() { return *_sockProxy; }
    DownloadProxy& getDownloadProxy() { return *_downloadProxy; }
    HttpProxy& getHttpProxy() { return *_httpProxy; }
    native::SocketServer& getSocketServer() { return *_socketServer; }
    native::HttpClient& getHttpClient() { return *_httpClient; }

    // Forgets the modules of the three proxy classes, so the next one to need them builds
    // them afresh; instances already made stay.
    static void unloaded();

private:
    std::unique_ptr<native::SocketServer> _socketServer;
    std::unique_ptr<native::HttpClient> _ownHttpClient;
    native::HttpClient* _httpClient = nullptr;
    std::unique_ptr<SocketProxy> _sockProxy;
    std::unique_ptr<DownloadProxy> _downloadProxy;
    std::unique_ptr<HttpProxy> _httpProxy;
};
