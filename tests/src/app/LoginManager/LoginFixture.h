/*
 * Wires the client's login side to test doubles: a loopback game server, a loopback web endpoint,
 * a scripted platform and a storage in a temporary folder. build() comes first and makes the
 * objects in the order they depend on each other; connect() then opens the game connection. pump()
 * moves client, platform and game server on by one step, so a test decides when messages are
 * handled. The web endpoint answers on threads of its own and shares its data with the test under
 * _webMutex. TearDown() ends the objects before the things they refer to.
 */
#pragma once

#include "FakeGameServer.h"

#include "app/Define/ServerInfo.h"
#include "app/EventMgr/EventMgr.h"
#include "app/Define/DistributionChannel.h"
#include "app/LoginManager/ILoginContext.h"
#include "app/LoginManager/LoginMgr.h"
#include "app/LoginManager/LoginMsgProxy.h"
#include "app/LoginManager/LoginProxy.h"
#include "app/NetMgr/NetMgr.h"
#include "app/NetMgr/SocketProxy.h"
#include "app/NetMgr/protoUtil/ProtoAllMsgUtil.h"
#include "app/NetMgr/shareDefine.h"
#include "app/PlatformManager/PlatformProxy.h"
#include "app/PlazaManager/PlazaMsgProxy.h"
#include "config/StartupConfig.h"
#include "engine/base/Log.h"
#include "native/bridge/FakePlatformBackend.h"
#include "native/storage/ProtectedStorage.h"
#include "support/TempDir.h"
#include "native/http/support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace login_test {

// Answers what the login code asks about the rest of the app. A test changes inLoginScene to act
// as if the scene had changed, while build() fills in the server entry.
class FakeLoginContext : public ILoginContext {
public:
    bool inLoginScene = true;
    ServerInfo entry;
    // Not owned. It is set by build() and used without a null check, so a login answer may be
    // handled only while the lobby proxy is alive.
    PlazaMsgProxy* plaza = nullptr;

    bool isInLoginScene() const override { return inLoginScene; }
    const ServerInfo* getAddrInfo() const override { return &entry; }
    void sendPlazaLogin(const std::string& loginKey, std::int64_t actorId) override
    {
        plaza->sendPlazaLogin(loginKey, actorId);
    }
    std::optional<std::string> getChannel() const override { return channel(); }
};

// The login side against a loopback game server and a loopback web endpoint, with the
// platform scripted and the credentials in a protected storage of its own.
class LoginFixture : public ::testing::Test {
protected:
    static constexpr const char* kMacId = "mac-0001";
    static constexpr const char* kModel = "model-x";
    static constexpr const char* kPlatformChannel = "chan-7";

    // The query of one call to the web endpoint. If a name is repeated, its last value is kept.
    struct WebRequest {
        std::map<std::string, std::string> params;
    };

    // Builds the login side for a system ("windows", "android", "ios").
    void build(const std::string& platform)
    {
        StartupConfig config;
        config.TARGET_PLATFORM = platform;
        // Stays in force until the fixture is destroyed. A second build() ends the earlier
        // override before the new one begins.
        _config.emplace(config);
        PlatformProxy::unload();

        _proto = loginFacade();
        NetMgr::Options options;
        options.writableRoot = dir.path();
        net = std::make_unique<NetMgr>(*_proto, options);

        auto fake = std::make_unique<native::FakePlatformBackend>();
        // The proxy takes ownership a few lines below. This plain pointer stays for scripting the
        // platform and is good only until platformProxy is reset.
        backend = fake.get();
        backend->setDeviceInfo(3, kMacId);
        backend->setDeviceInfo(5, kModel);
        backend->setDeviceInfo(7, kPlatformChannel);
        platformProxy = std::make_unique<PlatformProxy>(std::move(fake), PlatformProxy::targetFromName(platform));

        // The endpoint is started once, even if build() runs again, and before its address is
        // needed for the entry below.
        if (!_webStarted) {
            startWeb();
        }
        context.entry.name = "loopback";
        context.entry.ipAddr = "127.0.0.1";
        // The game server has been listening since the fixture was constructed, so its port is
        // known here.
        context.entry.port = server.port();
        context.entry.wxLogin_url = web.url("/wxlogin");

        loginMgr = std::make_unique<LoginMgr>(net->getSocketProxy(), *_proto, events, context);
        // The callbacks look at inPlazaScene and loginProxy when they are called, not now. That
        // matters for loginProxy, which is made only further down because it needs the objects in
        // between.
        plaza = std::make_unique<PlazaMsgProxy>(PlazaMsgProxy::Services{
            net->getSocketProxy(), *_proto, [this] { return inPlazaScene; }, {}, [this] { return &context.entry; },
            [this] { loginProxy->reLogin(); }, {}});
        context.plaza = plaza.get();
        storage = std::make_unique<native::ProtectedStorage>(dir.path() / "secure");
        loginProxy = std::make_unique<LoginProxy>(*platformProxy, net->getHttpProxy(), *loginMgr->getMsgProxy(),
                                                  context, *storage);
        // Connected last, when the login proxy it calls exists.
        loginMgr->getMsgProxy()->setLoginRefusedHandler([this] { loginProxy->onLoginRefused(); });
    }

    void startWeb()
    {
        _webStarted = true;
        web.server().Get("/wxlogin", [this](const httplib::Request& request, httplib::Response& response) {
            // Runs on a thread of the web server while the test may be setting the reply or
            // reading the requests, hence the lock.
            std::lock_guard<std::mutex> lock(_webMutex);
            WebRequest seen;
            for (const auto& [key, value] : request.params) {
                seen.params[key] = value;
            }
            _webRequests.push_back(seen);
            response.set_content(_webReply, "application/json");
        });
        web.start();
    }

    void TearDown() override
    {
        // The captured errors are printed only for a failed test, where they help to explain it.
        if (HasFailure()) {
            for (const std::string& line : log.errors()) {
                std::fprintf(stderr, "logged: %s\n", line.c_str());
            }
        }
        // What uses another object goes first, and net goes last because the others were given its
        // proxies. Left to the destructor, _proto would go before all of these, as it is declared
        // last, although net, loginMgr and plaza were given a reference to it.
        loginProxy.reset();
        plaza.reset();
        loginMgr.reset();
        platformProxy.reset();
        net.reset();
        resetChannel();
    }

    // The client goes first, so what it writes in this step can already be read by the server at
    // the end of it. What a test then sends from the server is picked up in a later step.
    void pump()
    {
        net->onUpdate(1.0 / 64);
        platformProxy->pump();
        server.pump();
    }

    bool pumpUntil(const std::function<bool()>& done)
    {
        return testing_support::pumpUntil(done, [this] { pump(); });
    }

    void connect()
    {
        net->getSocketProxy().connect("127.0.0.1", server.port());
        // Waits for both ends. The system completes a connection to a listening socket before the
        // server accepts it, so the client may count as connected while server.send() would still
        // fail.
        ASSERT_TRUE(pumpUntil([this] { return net->getSocketProxy().isConnected() && server.connected(); }));
    }

    // Gives the login requests since the fixture began, not since the last call, so tests compare
    // totals.
    std::vector<nlohmann::json> logins() const
    {
        return server.receivedOf(CMD_ROOT::CMDROOT_LOGIN_MSG, GS_LOGIN_MSGID::LOGIN_MAINID_LOGIN,
                                 GS_LOGIN_MSG::LOGIN_MSGID_LOGIN);
    }

    std::vector<nlohmann::json> lobbyLogins() const
    {
        return server.receivedOf(CMD_ROOT::CMDROOT_PLAZA_MSG, GS_PLAZA_MSGID::GS_PLAZA_MSGID_LOGIN,
                                 GS_PLAZA_LOGIN_MSG::PLAZA_LOGIN_CLIENTLOGIN);
    }

    // Waits until the server has seen `count` login requests.
    bool waitForLogins(std::size_t count)
    {
        // Asks for at least the count, since one pump may decode several messages.
        return pumpUntil([&] { return logins().size() >= count; });
    }

    // Applies to requests answered from now on.
    void setWebReply(const std::string& body)
    {
        std::lock_guard<std::mutex> lock(_webMutex);
        _webReply = body;
    }

    // Returns a copy made under the lock, because the endpoint may add a request while the test
    // reads the list.
    std::vector<WebRequest> webRequests()
    {
        std::lock_guard<std::mutex> lock(_webMutex);
        return _webRequests;
    }

    // Runs the frames for a short while so that late answers would have arrived.
    void settle()
    {
        // A fixed number of steps with no condition to wait for, meant to come before a check that
        // something did not happen.
        for (int i = 0; i < 30; ++i) {
            pump();
        }
    }

    bool _webStarted = false;
    std::mutex _webMutex;
    std::string _webReply = "{}";
    std::vector<WebRequest> _webRequests;
    testing_support::TempDir dir;
    engine::LogCapture log;
    EventMgr events;
    FakeLoginContext context;
    FakeGameServer server;
    testing_support::LoopbackHttpServer web;
    native::FakePlatformBackend* backend = nullptr;
    std::unique_ptr<NetMgr> net;
    std::unique_ptr<PlatformProxy> platformProxy;
    std::unique_ptr<LoginMgr> loginMgr;
    // Read by the lobby proxy through a callback whenever it asks. It is independent of
    // context.inLoginScene, so a test that moves to the lobby has to change both.
    bool inPlazaScene = false;
    std::unique_ptr<PlazaMsgProxy> plaza;
    std::unique_ptr<native::ProtectedStorage> storage;
    std::unique_ptr<LoginProxy> loginProxy;

private:
    std::optional<ScopedStartupConfig> _config;
    std::unique_ptr<ProtoMsgUtil> _proto;
};

} // namespace login_test
