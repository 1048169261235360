#pragma once

#include "app/NetMgr/ISocketSink.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

class EventMgr;
class PlazaMgr;
class ProtoMsgUtil;
class SceneMgr;
class SocketProxy;

// Stand-in for the lobby's feature proxies until they come: the sink of the lobby login's
// initial data that the stand-in models hold (account, bag, heroes, chapters) and of the
// init-complete message, which leads from the login scene into the lobby. Each real feature
// proxy replaces its part of it.
class PlazaInitProxy : public ISocketSink {
    KIND_CLASS(PlazaInitProxy)
public:
    // Binds the five messages, makes their records known and listens to them. All must
    // outlive the proxy.
    PlazaInitProxy(SocketProxy& socket, ProtoMsgUtil& proto, PlazaMgr& plazaMgr, SceneMgr& sceneMgr,
                   EventMgr& eventMgr);
    ~PlazaInitProxy() override;
    PlazaInitProxy(const PlazaInitProxy&) = delete;
    PlazaInitProxy& operator=(const PlazaInitProxy&) = delete;

    void onRecv(std::uint32_t root, std::uint32_t main, std::uint32_t sub, const std::uint8_t* buffer,
                std::size_t length) override;

private:
    void onMessage(const std::string& name, const nlohmann::json& record);
    void onInitComplete(int reason);

    SocketProxy& _socket;
    ProtoMsgUtil& _proto;
    PlazaMgr& _plazaMgr;
    SceneMgr& _sceneMgr;
    EventMgr& _eventMgr;
};
