/*
 * Tests the server's web side over real HTTP: the version check, the resource manifest and files,
 * the app package, the WeChat login and the icon store. Most tests adjust the options that the
 * fixture builds on a small folder tree, start a ServerHarness with them and send requests through
 * its client. The path helpers build the request lines, and getJson() turns the answers into JSON.
 * The query() helper signs with a key that has to equal the fixture's request key for the check to
 * pass.
 */
#include "testserver/WebServer.h"

#include "ServerHarness.h"
#include "engine/base/Log.h"
#include "native/crypto/Md5.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using testserver_test::ServerHarness;

namespace {

void writeFile(const std::filesystem::path& file, const std::string& bytes)
{
    // The parent folders are made first because opening a stream does not create them. The
    // temporary stream closes at the end of the statement below, so the file is complete before a
    // server reads it.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// Gives a query whose token matches its other texts; a test that changes one of them afterwards
// holds a token that no longer fits.
testserver::VersionQuery query(const std::string& key, const std::string& channel = "test04")
{
    testserver::VersionQuery q{channel, "1.0.3", "1", "0", ""};
    q.token = testserver::versionToken(q, key);
    return q;
}

// The values go into the URL as they are, so a caller who needs a blank or a special character
// must pass it percent-encoded.
std::string versionPath(const testserver::VersionQuery& q)
{
    return std::string(testserver::WebServer::kVersionPath) + "?channel=" + q.channel
        + "&clientversion=" + q.clientversion + "&gametype=" + q.gametype + "&systemtype=" + q.systemtype
        + "&token=" + q.token;
}

// No reply and a status other than 200 both give null, and a 200 whose body is not JSON gives a
// discarded value, so none of these can pass for a real answer.
nlohmann::json getJson(httplib::Client& client, const std::string& path)
{
    const httplib::Result result = client.Get(path);
    if (!result || result->status != 200) {
        return nlohmann::json();
    }
    return nlohmann::json::parse(result->body, nullptr, false);
}

class WebServerTest : public ::testing::Test {
protected:
    // Builds a fresh tree for each test. secret.txt lies beside the resource folder, not in it,
    // and serves as the target that the path test must fail to reach.
    void SetUp() override
    {
        resources = dir.path() / "res";
        writeFile(resources / "src/app/data.json", "{\"a\":1}");
        writeFile(resources / "res/ui/panel.json", "panel");
        writeFile(dir.path() / "secret.txt", "secret");
        package = dir.path() / "game-2.0.0.apk";
        writeFile(package, std::string("PK\x03\x04 package", 12));
    }

    // Complete, valid options for any update state, so a test changes only what it is about. The
    // resource folder has a subfolder also named res, which is why some URLs below begin with
    // /res/res/.
    testserver::ServerOptions options(int updateState)
    {
        testserver::ServerOptions o = testserver_test::ephemeralOptions();
        o.web.version.updateState = updateState;
        o.web.version.requestKey = "Key@12345678";
        o.web.resourceDir = resources;
        o.web.resourceVersion = "1.2.0";
        o.web.appPackage = package;
        return o;
    }

    engine::LogCapture log;
    testing_support::TempDir dir;
    std::filesystem::path resources;
    std::filesystem::path package;
};

TEST(VersionToken, IsTheDigestOfTheTrimmedTextsJoined)
{
    const testserver::VersionQuery q{" test04\t", "1.0.3\n", "1", "0", ""};
    // Blanks, tabs and newlines at the ends are dropped and the pieces joined without separators:
    // "test04", "1.0.3", "1", "0" and "key" become "test041.0.310key".
    EXPECT_EQ(testserver::versionToken(q, " key "), native::getStringMd5("test041.0.310key"));
}

TEST_F(WebServerTest, VersionCheckAnswersTheConfiguredUpdate)
{
    struct Case {
        int updateState;
        std::string fileName;
        std::string path;
    };
    // State 0 offers nothing, state 1 the resource manifest under /res/ and state 2 the app
    // package under /app/. Each state gets its own server, since it is part of the start options.
    for (const Case& c : {Case{0, "", ""}, Case{1, "db.conf", "/res/"}, Case{2, "game-2.0.0.apk", "/app/"}}) {
        SCOPED_TRACE(c.updateState);
        ServerHarness harness(options(c.updateState));
        ASSERT_TRUE(harness.started());
        httplib::Client client = harness.web();
        const nlohmann::json answer = getJson(client, versionPath(query("Key@12345678")));
        EXPECT_EQ(answer["state"], 1);
        EXPECT_EQ(answer["updateState"], c.updateState);
        EXPECT_EQ(answer["fileName"], c.fileName);
        EXPECT_EQ(answer["msg"], "");
        // With no update there is no file to fetch, so the download checks are skipped.
        if (c.updateState == 0) {
            continue;
        }
        // The URL is cut at c.path because the client is already bound to the host: the "/app/" at
        // its end plus "game-2.0.0.apk" gives the path to request.
        const std::string url = answer["downloadUrl"];
        EXPECT_EQ(url, "http://127.0.0.1:" + std::to_string(harness.server().httpPort()) + c.path);
        // The offered file is there, at the announced size.
        const httplib::Result file = client.Get(url.substr(url.find(c.path)) + c.fileName);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->status, 200);
        EXPECT_EQ(answer["downloadSize"], file->body.size());
    }
}

TEST_F(WebServerTest, VersionCheckRefusesATokenThatIsNotExactlyTheClients)
{
    ServerHarness harness(options(0));
    ASSERT_TRUE(harness.started());
    httplib::Client client = harness.web();

    // This key is one character shorter than the server's, so the digest differs although all the
    // sent texts are right.
    testserver::VersionQuery wrongKey = query("Key@1234567");
    testserver::VersionQuery changedChannel = query("Key@12345678");
    // Changed after the token was computed, so the token still belongs to "test04".
    changedChannel.channel = "test05";
    testserver::VersionQuery noToken = query("Key@12345678");
    noToken.token = "";
    // The same digest in capital letters must fail too, which pins the comparison as
    // case-sensitive.
    testserver::VersionQuery upperCase = query("Key@12345678");
    for (char& c : upperCase.token) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    for (const auto& q : {wrongKey, changedChannel, noToken, upperCase}) {
        SCOPED_TRACE(q.token);
        // Cleared for each case, so that a refusal logged for an earlier query cannot satisfy the
        // check below.
        log.clear();
        const nlohmann::json answer = getJson(client, versionPath(q));
        EXPECT_EQ(answer["state"], 0);
        EXPECT_EQ(answer["msg"], "token refused");
        EXPECT_TRUE(log.contains("version check refused"));
    }
    // A request whose texts carry blanks is checked on the trimmed texts, as the client builds it.
    const testserver::VersionQuery padded = query("Key@12345678", "test04%20");
    testserver::VersionQuery sent = padded;
    // query() signed the literal text "test04%20", so the token is replaced by one for "test04 ",
    // which is what the server sees after decoding. Trimming makes that the same token as for
    // "test04".
    sent.token = testserver::versionToken({"test04 ", "1.0.3", "1", "0", ""}, "Key@12345678");
    EXPECT_EQ(getJson(client, versionPath(sent))["state"], 1);
}

TEST_F(WebServerTest, VersionCheckRefusesWithTheConfiguredText)
{
    testserver::ServerOptions o = options(1);
    o.web.version.refusal = "服务器维护中";
    ServerHarness harness(o);
    ASSERT_TRUE(harness.started());
    httplib::Client client = harness.web();
    // The token is right here, so the refusal can come only from the configured text.
    const nlohmann::json answer = getJson(client, versionPath(query("Key@12345678")));
    EXPECT_EQ(answer["state"], 0);
    EXPECT_EQ(answer["msg"], "服务器维护中");
}

TEST_F(WebServerTest, BuiltManifestListsEveryFileWithItsDigestAndLength)
{
    ServerHarness harness(options(1));
    ASSERT_TRUE(harness.started());
    httplib::Client client = harness.web();
    const httplib::Result manifest = client.Get("/res/db.conf");
    ASSERT_TRUE(manifest);
    // The exact text pins the format: a version line, then path, digest and length in bytes with
    // two spaces between them, and the file under res before the one under src. "panel" has 5
    // bytes and {"a":1} has 7.
    EXPECT_EQ(manifest->body, "version:1.2.0\n"
                              "res/ui/panel.json  " + native::getStringMd5("panel") + "  5\n"
                              "src/app/data.json  " + native::getStringMd5("{\"a\":1}") + "  7\n");
    const httplib::Result file = client.Get("/res/res/ui/panel.json");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->status, 200);
    EXPECT_EQ(file->body, "panel");
}

TEST_F(WebServerTest, AShippedManifestIsServedAsItIs)
{
    // The text differs on purpose from a built manifest: another version with a blank behind it, a
    // digest that is none, and only one of the two files. A rebuilt or tidied manifest would
    // therefore not compare equal.
    writeFile(resources / "db.conf", "version: 3.0.1 \nres/ui/panel.json  abc  5\n");
    ServerHarness harness(options(1));
    ASSERT_TRUE(harness.started());
    httplib::Client client = harness.web();
    const httplib::Result manifest = client.Get("/res/db.conf");
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->body, "version: 3.0.1 \nres/ui/panel.json  abc  5\n");
}

TEST_F(WebServerTest, ResourcePathsNeverLeaveTheFolder)
{
    std::filesystem::create_directory_symlink(dir.path(), resources / "outside");
    ServerHarness harness(options(1));
    ASSERT_TRUE(harness.started());
    httplib::Client client = harness.web();
    // Covers plain and encoded dots, a climb from a subfolder, a doubled slash before an absolute
    // path, the link, a folder instead of a file, a missing file and encoded backslashes. All must
    // look the same to the client: 404.
    for (const std::string path : {"/res/../secret.txt", "/res/%2e%2e/secret.txt", "/res/src/../../secret.txt",
                                   "/res//etc/passwd", "/res/outside/secret.txt", "/res/src", "/res/missing.txt",
                                   "/res/src%5c..%5c..%5csecret.txt"}) {
        SCOPED_TRACE(path);
        const httplib::Result result = client.Get(path);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 404);
    }
}

TEST_F(WebServerTest, ServesTheAppPackageByItsNameOnly)
{
    ServerHarness harness(options(2));
    ASSERT_TRUE(harness.started());
    httplib::Client client = harness.web();
    const httplib::Result served = client.Get("/app/game-2.0.0.apk");
    ASSERT_TRUE(served);
    EXPECT_EQ(served->body, std::string("PK\x03\x04 package", 12));
    // Any other name under /app/ gives 404, even though a package is configured.
    EXPECT_EQ(client.Get("/app/other.apk")->status, 404);
}

// Each case breaks one path and leaves the other valid, and the log line confirms which one
// stopped the start. The harness is a temporary, so it is gone before the next case begins.
TEST_F(WebServerTest, StartFailsOnAMissingFolderOrPackage)
{
    testserver::ServerOptions noFolder = options(1);
    noFolder.web.resourceDir = dir.path() / "none";
    EXPECT_FALSE(ServerHarness(noFolder).started());
    EXPECT_TRUE(log.contains("ResourceFolder:open failed"));
    testserver::ServerOptions noPackage = options(2);
    noPackage.web.appPackage = dir.path() / "none.apk";
    EXPECT_FALSE(ServerHarness(noPackage).started());
    EXPECT_TRUE(log.contains("cannot read the app package"));
}

// Everything but the code and the application id is fixed, so two answers can differ only because
// of those two.
std::string weChatPath(const std::string& code, const std::string& appId = "wx0123456789abcdef")
{
    return std::string(testserver::WebServer::kWeChatPath) + "?appid=" + appId + "&code=" + code
        + "&buffhd=mac-1&clienttype=1&machinename=Pixel&gametype=1&channel=test04";
}

TEST_F(WebServerTest, WeChatEndpointAcceptsTheBridgesCodes)
{
    ServerHarness harness(options(0));
    ASSERT_TRUE(harness.started());
    httplib::Client client = harness.web();
    const nlohmann::json first = getJson(client, weChatPath("fake-code_1"));
    EXPECT_EQ(first["status"], 1);
    EXPECT_EQ(first["info"], "");
    ASSERT_TRUE(first["account"].is_string());
    ASSERT_TRUE(first["password"].is_string());
    EXPECT_FALSE(first["account"].get<std::string>().empty());
    // The same code must give the same account and password again, while another code gives
    // another account.
    EXPECT_EQ(getJson(client, weChatPath("fake-code_1")), first);
    EXPECT_NE(getJson(client, weChatPath("fake-code_2"))["account"], first["account"]);

    // The game login then takes the account with the digest of that password.
    const auto record = harness.server().store().findAccount(first["account"].get<std::string>());
    ASSERT_TRUE(record);
    // The client receives the password itself, but the store keeps its MD5 digest, so the test
    // hashes the answer before comparing.
    EXPECT_EQ(record->passwordDigest, native::getStringMd5(first["password"].get<std::string>()));
}

TEST_F(WebServerTest, WeChatEndpointRefusesWhatIsNoCode)
{
    ServerHarness harness(options(0));
    ASSERT_TRUE(harness.started());
    httplib::Client client = harness.web();
    // The codes are percent-encoded for the URL: "a%20b" arrives as "a b" and "%27%3B--" as a
    // quote, a semicolon and two dashes. The last one has only plain letters and is refused for
    // its length of 65.
    for (const std::string& code : std::vector<std::string>{"", "a%20b", "%27%3B--", std::string(65, 'a')}) {
        SCOPED_TRACE(code);
        const nlohmann::json answer = getJson(client, weChatPath(code));
        EXPECT_EQ(answer["status"], 0);
        EXPECT_EQ(answer["account"], "");
        EXPECT_EQ(answer["info"], "invalid code");
    }
}

TEST_F(WebServerTest, WeChatEndpointChecksTheApplicationIdWhenConfigured)
{
    testserver::ServerOptions o = options(0);
    o.web.weChatAppId = "wx0123456789abcdef";
    ServerHarness harness(o);
    ASSERT_TRUE(harness.started());
    httplib::Client client = harness.web();
    // Both requests carry the same acceptable code, so only the application id decides.
    EXPECT_EQ(getJson(client, weChatPath("code", "wx0123456789abcdef"))["status"], 1);
    const nlohmann::json refused = getJson(client, weChatPath("code", "wxother"));
    EXPECT_EQ(refused["status"], 0);
    EXPECT_EQ(refused["info"], "unknown appid");
}

TEST_F(WebServerTest, IconStoreServesIconsByIdAndDrawsTheMissingOnes)
{
    testserver::ServerOptions o = options(0);
    o.web.iconDir = dir.path() / "icons";
    // Only icon 7 is stored; its text is no real image, which shows that stored files are sent
    // without being checked or redrawn.
    writeFile(o.web.iconDir / "7.png", "stored png");
    ServerHarness harness(o);
    ASSERT_TRUE(harness.started());
    httplib::Client client = harness.web();
    const std::string base = testserver::WebServer::kIconPath;

    EXPECT_EQ(client.Get(base + "/7.png")->body, "stored png");
    const httplib::Result drawn = client.Get(base + "/1001.png");
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->status, 200);
    EXPECT_EQ(drawn->get_header_value("Content-Type"), "image/png");
    // The first eight bytes of every PNG file are this fixed signature.
    EXPECT_EQ(drawn->body.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // A drawn icon depends on its id alone: asking again gives the same bytes, and another id
    // gives different ones.
    EXPECT_EQ(client.Get(base + "/1001.png")->body, drawn->body);
    EXPECT_NE(client.Get(base + "/1002.png")->body, drawn->body);
    // Refused are a name that is no number, an encoded slash that tries to climb out, another
    // extension, and a 20-digit number that does not fit a signed 64-bit integer.
    for (const std::string bad : {"/abc.png", "/..%2f7.png", "/7.jpg", "/12345678901234567890.png"}) {
        EXPECT_EQ(client.Get(base + bad)->status, 404) << bad;
    }
}

} // namespace
