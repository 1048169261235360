/*
 * Builds the network services and the proxies that use them, drives them once per update and takes
 * them down in a fixed order. The services must exist before the proxies, which keep references to
 * them.
 */
#include "app/NetMgr/NetMgr.h"

#include "app/NetMgr/DownloadProxy.h"
#include "app/NetMgr/HttpProxy.h"
#include "app/NetMgr/SocketProxy.h"
#include "engine/platform/FileUtils.h"
#include "native/download/DownloadUtil.h"
#include "native/http/HttpClient.h"
#include "native/net/SocketServer.h"
#include "utils/ModleUtil.h"

NetMgr::NetMgr(ProtoMsgUtil& protoMsgUtil) : NetMgr(protoMsgUtil, Options{}) {}

NetMgr::NetMgr(ProtoMsgUtil& protoMsgUtil, Options options)
    : _socketServer(std::make_unique<native::SocketServer>())
{
    if (options.httpClient == nullptr) {
        // Only a client made here takes the clock from the options; a borrowed one keeps its own
        // settings, though onUpdate pumps both kinds.
        _ownHttpClient = std::make_unique<native::HttpClient>(options.clock);
        _httpClient = _ownHttpClient.get();
    } else {
        _httpClient = options.httpClient;
    }
    std::filesystem::path writableRoot = options.writableRoot;
    if (writableRoot.empty()) {
        writableRoot = engine::FileUtils::getInstance().getWritablePath();
    }
    _sockProxy = std::make_unique<SocketProxy>(*_socketServer, protoMsgUtil);
    _downloadProxy = std::make_unique<DownloadProxy>(std::move(writableRoot));
    _downloadProxy->downloadUtil().setClock(options.clock);
    _httpProxy = std::make_unique<HttpProxy>(*_httpClient);
}

NetMgr::~NetMgr()
{
    // The proxies' native objects go before the services they were made on.
    _httpProxy.reset();
    _downloadProxy.reset();
    _sockProxy.reset();
}

void NetMgr::onUpdate(double dt)
{
    _socketServer->pump();
    _downloadProxy->pump();
    _httpClient->pump();
    // Runs after the pumps, so a connect armed by a callback in this update already has this
    // frame's time taken off its delay.
    _sockProxy->OnUpdate(dt);
}

void NetMgr::unloaded()
{
    ModleUtil::unload("app.NetMgr.SocketProxy");
    ModleUtil::unload("app.NetMgr.DownloadProxy");
    ModleUtil::unload("app.NetMgr.HttpProxy");
}
