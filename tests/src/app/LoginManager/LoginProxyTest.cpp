#include "LoginFixture.h"

#include "app/Define/DistributionChannel.h"
#include "native/bridge/PlatformCommands.h"
#include "native/crypto/Md5.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace login_test {
namespace {

constexpr std::int64_t kActorId = 1234567890123456789; // 19 digits

using LoginProxyTest = LoginFixture;

TEST_F(LoginProxyTest, AccountLoginRunsToTheLobbyLogin)
{
    build("windows");
    connect();
    loginProxy->reLogin();
    ASSERT_TRUE(waitForLogins(1));
    const nlohmann::json login = logins().front();
    const StartupConfig& config = StartupConfig::get();
    EXPECT_EQ(login["btlogintype"], 0);
    EXPECT_EQ(login["loginaccount"], config.TEST_ACCOUNT);
    EXPECT_EQ(login["loginpassword"], config.TEST_PASSWORD);
    EXPECT_EQ(login["szchannel"], kPlatformChannel);
    EXPECT_EQ(login["mac"], kMacId);
    EXPECT_EQ(login["machinename"], kModel);
    EXPECT_EQ(login["szidfa"], "0");

    // The reply starts the lobby login in any scene, the actor id unchanged.
    context.inLoginScene = false;
    server.send("SLogin_Login", {{"nactordbid", std::to_string(kActorId)}, {"szkey", "K3Y-from-login"}});
    ASSERT_TRUE(pumpUntil([&] { return !lobbyLogins().empty(); }));
    const nlohmann::json lobby = lobbyLogins().front();
    EXPECT_EQ(lobby["nactordbid"].get<std::int64_t>(), kActorId);
    EXPECT_EQ(lobby["szloginkey"], "K3Y-from-login");
    EXPECT_EQ(lobby["btlogintype"], 0);
    EXPECT_EQ(lobby["szchannel"], "0");
}

TEST_F(LoginProxyTest, DevelopmentBuildUsesTheRegisteredAccountOnlyWhenWhole)
{
    struct Case {
        std::string userName;
        std::string passWard;
        bool registered;
    };
    const Case cases[] = {
        {"13800000000", "pass11", true},
        {"13800000000", "", false},
        {"", "pass11", false},
        {"", "", false},
    };
    build("windows");
    connect();
    std::size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userName + "/" + c.passWard);
        ASSERT_TRUE(storage->setStringForKey(LoginProxy::kUserName, c.userName));
        ASSERT_TRUE(storage->setStringForKey(LoginProxy::kPassWard, c.passWard));
        loginProxy->reLogin();
        ASSERT_TRUE(waitForLogins(++sent));
        const nlohmann::json login = logins().back();
        EXPECT_EQ(login["btlogintype"], 0);
        EXPECT_EQ(login["loginaccount"], c.registered ? c.userName : StartupConfig::get().TEST_ACCOUNT);
        EXPECT_EQ(login["loginpassword"], c.registered ? c.passWard : StartupConfig::get().TEST_PASSWORD);
    }
    EXPECT_EQ(backend->callCount(native::PlatformCommand::kWxLogin), 0U);
}

TEST_F(LoginProxyTest, WeChatLoginAuthorisesOnceThenReusesTheStoredPair)
{
    build("android");
    setChannel("test02");
    connect();
    backend->scriptAnswer(native::PlatformCommand::kWxLogin, native::FakePlatformBackend::wxLoginAnswer(0, "AUTH-CODE"));
    setWebReply(R"({"status": 1, "account": "wx_account_1", "password": "s3cret-pw"})");
    loginProxy->reLogin();
    ASSERT_TRUE(waitForLogins(1));

    const auto requests = webRequests();
    ASSERT_EQ(requests.size(), 1U);
    const std::map<std::string, std::string> query = {
        {"appid", StartupConfig::get().WX_APP_ID}, {"code", "AUTH-CODE"}, {"buffhd", kMacId}, {"clienttype", "1"},
        {"machinename", kModel}, {"gametype", "1"}, {"channel", "test02"}};
    EXPECT_EQ(requests.front().params, query);

    const std::string digest = native::getStringMd5("s3cret-pw");
    nlohmann::json login = logins().back();
    EXPECT_EQ(login["btlogintype"], 3);
    EXPECT_EQ(login["loginaccount"], "wx_account_1");
    EXPECT_EQ(login["loginpassword"], digest);
    EXPECT_EQ(login["szchannel"], kPlatformChannel);
    EXPECT_EQ(storage->getStringForKey(LoginProxy::KEY::account), "wx_account_1");
    EXPECT_EQ(storage->getStringForKey(LoginProxy::KEY::pwd), digest);

    // A reconnect's login goes out with the stored pair, without authorisation or web request.
    loginProxy->reLogin();
    ASSERT_TRUE(waitForLogins(2));
    login = logins().back();
    EXPECT_EQ(login["loginaccount"], "wx_account_1");
    EXPECT_EQ(login["loginpassword"], digest);
    EXPECT_EQ(backend->callCount(native::PlatformCommand::kWxLogin), 1U);
    EXPECT_EQ(webRequests().size(), 1U);
}

TEST_F(LoginProxyTest, RefusedWeChatLoginDropsTheStoredPair)
{
    build("android");
    connect();
    ASSERT_TRUE(storage->setStringForKey(LoginProxy::KEY::account, "old_account"));
    ASSERT_TRUE(storage->setStringForKey(LoginProxy::KEY::pwd, native::getStringMd5("old")));
    loginProxy->reLogin();
    ASSERT_TRUE(waitForLogins(1));
    EXPECT_EQ(backend->callCount(native::PlatformCommand::kWxLogin), 0U);

    server.send("SLogin_LoginError", {{"uerrortype", "1"}});
    ASSERT_TRUE(pumpUntil([&] { return storage->getStringForKey(LoginProxy::KEY::account).empty(); }));
    EXPECT_EQ(storage->getStringForKey(LoginProxy::KEY::pwd), "");

    backend->scriptAnswer(native::PlatformCommand::kWxLogin, native::FakePlatformBackend::wxLoginAnswer(0, "NEW"));
    setWebReply(R"({"status": 1, "account": "new_account", "password": "fresh"})");
    loginProxy->reLogin();
    ASSERT_TRUE(waitForLogins(2));
    EXPECT_EQ(logins().back()["loginaccount"], "new_account");
    EXPECT_EQ(backend->callCount(native::PlatformCommand::kWxLogin), 1U);
}

TEST_F(LoginProxyTest, RefusedAccountLoginKeepsTheRegisteredAccount)
{
    build("windows");
    connect();
    ASSERT_TRUE(storage->setStringForKey(LoginProxy::kUserName, "13800000000"));
    ASSERT_TRUE(storage->setStringForKey(LoginProxy::kPassWard, "pass11"));
    loginProxy->reLogin();
    ASSERT_TRUE(waitForLogins(1));
    server.send("SLogin_LoginError", {{"uerrortype", "2"}});
    settle();
    EXPECT_EQ(storage->getStringForKey(LoginProxy::kUserName), "13800000000");
    EXPECT_TRUE(lobbyLogins().empty());
}

TEST_F(LoginProxyTest, WeChatAttemptsThatEndWithoutLogin)
{
    struct Case {
        const char* name;
        nlohmann::json authorisation;
        std::string webReply;
        std::size_t webRequests;
    };
    const Case cases[] = {
        {"authorisation refused", native::FakePlatformBackend::wxLoginAnswer(-2, ""), "{}", 0},
        {"no errCode", {{"data", R"({"code": "C"})"}}, "{}", 0},
        {"data not JSON", {{"data", "not json"}}, "{}", 0},
        {"status 0", native::FakePlatformBackend::wxLoginAnswer(0, "C"), R"({"status": 0, "info": "denied by web"})", 1},
        {"empty account", native::FakePlatformBackend::wxLoginAnswer(0, "C"), R"({"status": 1, "account": "", "password": "p"})", 1},
        {"body not an object", native::FakePlatformBackend::wxLoginAnswer(0, "C"), "[1, 2]", 1},
        {"other status", native::FakePlatformBackend::wxLoginAnswer(0, "C"), R"({"status": 2, "account": "a", "password": "p"})", 1},
    };
    build("android");
    connect();
    std::size_t requestsSoFar = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend->scriptAnswer(native::PlatformCommand::kWxLogin, c.authorisation);
        setWebReply(c.webReply);
        loginProxy->reLogin();
        requestsSoFar += c.webRequests;
        ASSERT_TRUE(pumpUntil([&] { return webRequests().size() == requestsSoFar; }));
        settle();
        EXPECT_TRUE(logins().empty());
        EXPECT_EQ(storage->getStringForKey(LoginProxy::KEY::account), "");
    }
    EXPECT_TRUE(log.contains("LoginProxy:WXLogin denied by web"));
}

TEST_F(LoginProxyTest, BlankStoredAccountAndNumericWebAccount)
{
    build("android");
    connect();
    ASSERT_TRUE(storage->setStringForKey(LoginProxy::KEY::account, "   "));
    ASSERT_TRUE(storage->setStringForKey(LoginProxy::KEY::pwd, "digest"));
    backend->scriptAnswer(native::PlatformCommand::kWxLogin, native::FakePlatformBackend::wxLoginAnswer(0, "C"));
    setWebReply(R"({"status": 1, "account": 900000000123, "password": "pw"})");
    loginProxy->reLogin();
    ASSERT_TRUE(waitForLogins(1));
    EXPECT_EQ(backend->callCount(native::PlatformCommand::kWxLogin), 1U);
    EXPECT_EQ(logins().back()["loginaccount"], "900000000123");
    EXPECT_EQ(storage->getStringForKey(LoginProxy::KEY::account), "900000000123");
}

TEST_F(LoginProxyTest, ClientTypeFollowsTheSystem)
{
    const std::pair<const char*, const char*> cases[] = {{"android", "1"}, {"windows", "0"}, {"ios", "2"}};
    for (const auto& [platform, clientType] : cases) {
        SCOPED_TRACE(platform);
        build(platform);
        backend->scriptAnswer(native::PlatformCommand::kWxLogin, native::FakePlatformBackend::wxLoginAnswer(0, "C"));
        setWebReply("{}");
        const std::size_t before = webRequests().size();
        loginProxy->WXLogin();
        ASSERT_TRUE(pumpUntil([&] { return webRequests().size() == before + 1; }));
        EXPECT_EQ(webRequests().back().params.at("clienttype"), clientType);
        EXPECT_EQ(loginProxy->getClientType(), std::stoi(clientType));
        TearDown();
    }
}

TEST_F(LoginProxyTest, DeviceTextsAreZeroUntilThePlatformTellsThem)
{
    build("windows");
    EXPECT_EQ(loginProxy->getMacId(), kMacId);
    EXPECT_EQ(loginProxy->getChannel(), kPlatformChannel);
    EXPECT_EQ(loginProxy->getDeviceName(), kModel);

    auto bare = std::make_unique<native::FakePlatformBackend>();
    bare->setDeviceInfo(3, kMacId);
    PlatformProxy::unload();
    PlatformProxy otherPlatform(std::move(bare), TargetPlatform::Windows);
    LoginProxy second(otherPlatform, net->getHttpProxy(), *loginMgr->getMsgProxy(), context, *storage);
    EXPECT_EQ(second.getMacId(), kMacId);
    EXPECT_EQ(second.getDeviceName(), "0");
    EXPECT_EQ(second.getChannel(), "0");
}

TEST_F(LoginProxyTest, OnlyLoginTypesZeroAndThreeSendAnything)
{
    build("windows");
    connect();
    loginProxy->Login(7, "a", "b");
    loginProxy->Login(1, "a", "b");
    settle();
    EXPECT_TRUE(logins().empty());
    EXPECT_EQ(backend->callCount(native::PlatformCommand::kWxLogin), 0U);
}

std::string everythingUnder(const std::filesystem::path& folder)
{
    std::string all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            all += entry.path().string() + "\n" + text.str();
        }
    }
    return all;
}

TEST_F(LoginProxyTest, CredentialsNeverReachTheLogOrAPlainFile)
{
    build("android");
    connect();
    backend->scriptAnswer(native::PlatformCommand::kWxLogin, native::FakePlatformBackend::wxLoginAnswer(0, "AUTHCODE77"));
    setWebReply(R"({"status": 1, "account": "wx_secret_account", "password": "pw-plain-9"})");
    loginProxy->reLogin();
    ASSERT_TRUE(waitForLogins(1));
    ASSERT_TRUE(storage->setStringForKey(LoginProxy::kUserName, "13912345678"));
    ASSERT_TRUE(storage->setStringForKey(LoginProxy::kPassWard, "reg-pass-5"));

    const std::string digest = native::getStringMd5("pw-plain-9");
    const std::string files = everythingUnder(dir.path());
    for (const std::string& secret :
         {std::string("wx_secret_account"), std::string("pw-plain-9"), digest, std::string("AUTHCODE77"),
          std::string("13912345678"), std::string("reg-pass-5")}) {
        SCOPED_TRACE(secret);
        EXPECT_FALSE(log.contains(secret));
        EXPECT_EQ(files.find(secret), std::string::npos);
    }
}

} // namespace
} // namespace login_test
