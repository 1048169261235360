#include "testserver/WebServer.h"

#include "testserver/PlaceholderPng.h"
#include "testserver/PlayerStore.h"
#include "testserver/ServerLog.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <utility>

namespace testserver {

namespace {

bool isCode(const std::string& code)
{
    return !code.empty() && code.size() <= 64 && std::all_of(code.begin(), code.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-';
    });
}

void answerJson(httplib::Response& response, const nlohmann::json& body)
{
    response.set_content(body.dump(), "application/json");
}

} // namespace

WebServer::WebServer(WebConfig config, PlayerStore& store)
    : _config(std::move(config)), _store(store), _server(std::make_unique<httplib::Server>())
{
}

WebServer::~WebServer()
{
    stop();
}

std::string WebServer::baseUrl() const
{
    return "http://127.0.0.1:" + std::to_string(_port);
}

bool WebServer::start(int port)
{
    if (_thread.joinable()) {
        serverError("WebServer:start failed: already serving on port %d", _port);
        return false;
    }
    if (!_config.resourceDir.empty() && !_resources.open(_config.resourceDir, _config.resourceVersion)) {
        return false;
    }
    if (!_config.appPackage.empty()) {
        _package = readFileBytes(_config.appPackage);
        if (!_package) {
            serverError("WebServer:start failed: cannot read the app package %s", _config.appPackage.string().c_str());
            return false;
        }
    }
    routes();
    const auto timeout = std::max<long long>(_config.requestTimeout.count(), 1);
    _server->set_read_timeout(static_cast<time_t>(timeout / 1000), static_cast<time_t>((timeout % 1000) * 1000));
    _server->set_write_timeout(static_cast<time_t>(timeout / 1000), static_cast<time_t>((timeout % 1000) * 1000));
    _server->set_keep_alive_timeout(static_cast<time_t>(std::max<long long>(timeout / 1000, 1)));
    if (port == 0) {
        _port = _server->bind_to_any_port("127.0.0.1");
        if (_port <= 0) {
            _port = 0;
        }
    } else if (port > 0 && port <= 65535 && _server->bind_to_port("127.0.0.1", port)) {
        _port = port;
    }
    if (_port == 0) {
        serverError("WebServer:start failed: cannot bind 127.0.0.1:%d", port);
        return false;
    }
    _listenEnded = false;
    _thread = std::thread([this] {
        _server->listen_after_bind();
        _listenEnded = true;
    });
    // The library's stop() does nothing before its loop has begun, and the loop would then wait
    // in accept for good: start() returns only once the loop runs.
    while (!_server->is_running() && !_listenEnded) {
        std::this_thread::yield();
    }
    return true;
}

void WebServer::stop()
{
    if (_thread.joinable()) {
        _server->stop();
        _thread.join();
    }
}

std::optional<DownloadTarget> WebServer::download() const
{
    if (_config.version.updateState == 1 && _resources.isOpen()) {
        return DownloadTarget{baseUrl() + "/res/", ResourceFolder::kManifestName, _resources.manifest().size()};
    }
    if (_config.version.updateState == 2 && _package) {
        return DownloadTarget{baseUrl() + "/app/", _config.appPackage.filename().string(), _package->size()};
    }
    return std::nullopt;
}

void WebServer::routes()
{
    _server->Get(kVersionPath, [this](const httplib::Request& request, httplib::Response& response) {
        VersionQuery query;
        query.channel = request.get_param_value("channel");
        query.clientversion = request.get_param_value("clientversion");
        query.gametype = request.get_param_value("gametype");
        query.systemtype = request.get_param_value("systemtype");
        query.token = request.get_param_value("token");
        const nlohmann::json answer = versionAnswer(query, _config.version, download());
        if (answer.value("state", 0) != 1) {
            serverError("WebServer: version check refused (channel [%s] version [%s]): %s", query.channel.c_str(),
                        query.clientversion.c_str(), answer.value("msg", "").c_str());
        }
        answerJson(response, answer);
    });

    _server->Get(kWeChatPath, [this](const httplib::Request& request, httplib::Response& response) {
        const std::string code = request.get_param_value("code");
        const std::string appId = request.get_param_value("appid");
        if (!_config.weChatAppId.empty() && appId != _config.weChatAppId) {
            serverError("WebServer: WeChat login refused: unknown application id");
            answerJson(response, {{"status", 0}, {"account", ""}, {"password", ""}, {"info", "unknown appid"}});
            return;
        }
        if (!isCode(code)) {
            // The code is a credential: it is never written to the log.
            serverError("WebServer: WeChat login refused: not an authorisation code");
            answerJson(response, {{"status", 0}, {"account", ""}, {"password", ""}, {"info", "invalid code"}});
            return;
        }
        const WeChatAccount account = _store.weChatAccount(code);
        answerJson(response,
                   {{"status", 1}, {"account", account.account}, {"password", account.password}, {"info", ""}});
    });

    _server->Get(std::string(kIconPath) + R"(/(\d{1,19})\.png)",
                 [this](const httplib::Request& request, httplib::Response& response) {
                     const std::string name = std::string(request.matches[1]) + ".png";
                     std::optional<std::string> bytes;
                     if (!_config.iconDir.empty()) {
                         if (const auto file = resolveUnder(_config.iconDir, name)) {
                             bytes = readFileBytes(*file);
                         }
                     }
                     if (!bytes) {
                         bytes = placeholderPng(std::stoull(request.matches[1]));
                     }
                     response.set_content(*bytes, "image/png");
                 });

    _server->Get(R"(/res/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
        const std::optional<std::string> bytes = _resources.read(std::string(request.matches[1]));
        if (!bytes) {
            response.status = 404;
            return;
        }
        response.set_content(*bytes, "application/octet-stream");
    });

    _server->Get(R"(/app/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
        if (!_package || request.matches[1] != _config.appPackage.filename().string()) {
            response.status = 404;
            return;
        }
        response.set_content(*_package, "application/octet-stream");
    });
}

} // namespace testserver
