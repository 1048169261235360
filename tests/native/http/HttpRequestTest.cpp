/*
 * Drives HttpRequest through a real HttpClient against servers on the loopback address. Requests
 * are opened and sent on the test thread, and their handlers run inside client.pump(), so most
 * tests loop on pumpUntil until a handler has counted its call. The fixture shares its routes, a
 * flag that releases the stalled one, the last posted body and type under a mutex, and a clock
 * moved by hand. The HTTPS test stands apart, with its own TLS server, thread and clients.
 */
#include "native/http/HttpRequest.h"

#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"
#include "native/http/HttpClient.h"
#include "native/http/UrlEscape.h"
#include "native/http/support/LoopbackHttpServer.h"
#include "native/http/support/SelfSignedCertificate.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {
using native::HttpRequest;
using testing_support::pumpUntil;

// Declaration order matters because members are destroyed in reverse. The client goes first, while
// the clock it reads still exists. Then the server goes, and its destructor joins the serving
// thread while the flag, mutex and strings used by the routes are still alive. State that a route
// touches therefore belongs above loopback.
class HttpRequestTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& server = loopback.server();
        server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello body", "text/plain");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        // Holds its answer back until release is set. The cap of 5000 naps of 1 ms, a little over
        // 5 seconds in practice, keeps a test that never releases it from blocking the server's
        // shutdown for good.
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            for (int i = 0; i < 5000 && !release; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            res.set_content("late", "text/plain");
        });
        server.Get("/old", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/passwd");
        });
        server.Get("/query", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_param_value("channel") + "|" + req.get_param_value("code"), "text/plain");
        });
        server.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            // Routes run on a server thread while the test reads these strings from its own, so
            // both sides take the mutex. The answer carries the byte count, which lets a test
            // check the length apart from the content.
            std::lock_guard lock(mutex);
            postedBody = req.body;
            postedType = req.get_header_value("Content-Type");
            res.set_content("got " + std::to_string(req.body.size()), "text/plain");
        });
        loopback.start();
    }
    // Runs before the members are destroyed, so a /slow route still waiting returns at once and
    // does not hold up the join in the server's destructor.
    void TearDown() override { release = true; }

    // Opens, sends and pumps one request to its end; answers how often the handler ran.
    int run(HttpRequest& request, const std::string& method, const std::string& url, std::string_view body = {},
            long timeoutMs = 5000)
    {
        int calls = 0;
        EXPECT_TRUE(request.open(method, url));
        // The time-out is measured on the fixture's clock, which stands still here, so a stuck
        // request is ended by pumpUntil's wall-clock limit instead.
        request.setTimeout(timeoutMs);
        request.registerScriptHandler([&] { ++calls; });
        EXPECT_TRUE(request.send(body));
        EXPECT_TRUE(pumpUntil([&] { return calls > 0; }, [&] { client.pump(); }));
        // One more pump after the end gives a handler wrongly called twice the chance to show up
        // in the count.
        client.pump();
        // The handler captures the local counter by reference, so it has to be removed before this
        // function returns.
        request.unregisterScriptHandler();
        return calls;
    }

    std::atomic<bool> release{false};
    std::mutex mutex;
    std::string postedBody;
    std::string postedType;
    testing_support::LoopbackHttpServer loopback;
    // The client's clock: time-outs fire only when a test moves it.
    std::atomic<double> now{0.0};
    native::HttpClient client{[this] { return now.load(); }};
};

TEST_F(HttpRequestTest, AGetAnswersStatusTextAndBodyInsideThePump)
{
    HttpRequest request(client);
    EXPECT_EQ(request.readyState(), HttpRequest::UNSENT);
    // The method is given in lower case on purpose: open() accepts it just like "GET".
    ASSERT_TRUE(request.open("get", loopback.url("/hello")));
    EXPECT_EQ(request.readyState(), HttpRequest::OPENED);
    int calls = 0;
    request.registerScriptHandler([&] {
        ++calls;
        EXPECT_EQ(request.readyState(), HttpRequest::DONE);
    });
    ASSERT_TRUE(request.send());
    EXPECT_EQ(calls, 0) << "nothing is delivered outside the pump";
    EXPECT_EQ(client.activeCount(), 1u);
    ASSERT_TRUE(pumpUntil([&] { return calls > 0; }, [&] { client.pump(); }));
    client.pump();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(request.status(), 200);
    EXPECT_EQ(request.statusText(), "OK");
    EXPECT_EQ(request.responseText(), "hello body");
    EXPECT_EQ(request.response(), "hello body");
    EXPECT_EQ(request.errorText(), "");
    EXPECT_EQ(client.activeCount(), 0u);
}

// An HTTP error status is still a completed exchange: the handler runs once and the body is kept.
// Only a transfer that fails reports status 0.
TEST_F(HttpRequestTest, OtherStatusesEndDoneWithTheirStatus)
{
    HttpRequest request(client);
    EXPECT_EQ(run(request, "GET", loopback.url("/missing")), 1);
    EXPECT_EQ(request.readyState(), HttpRequest::DONE);
    EXPECT_EQ(request.status(), 404);
    EXPECT_EQ(request.statusText(), "Not Found");
    EXPECT_EQ(request.responseText(), "no such page");
}

TEST_F(HttpRequestTest, ATimeOutOnTheClientsClockEndsWithoutAStatus)
{
    HttpRequest request(client);
    int calls = 0;
    // The clock is set before send(), so the 200 ms run from 10.0 and fall due at 10.2. No real
    // waiting is needed, because /slow stays silent far longer than the test takes.
    now = 10.0;
    ASSERT_TRUE(request.open("GET", loopback.url("/slow")));
    request.setTimeout(200);
    request.registerScriptHandler([&] { ++calls; });
    ASSERT_TRUE(request.send());
    now = 10.199;
    client.pump();
    EXPECT_EQ(calls, 0) << "due at 10.2 s, not before";
    EXPECT_EQ(client.activeCount(), 1u);
    now = 10.2;
    client.pump();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(request.readyState(), HttpRequest::DONE);
    EXPECT_EQ(request.status(), 0);
    EXPECT_EQ(request.responseText(), "");
    EXPECT_EQ(request.errorText(), "Operation timed out after 200 milliseconds");
    EXPECT_EQ(client.activeCount(), 0u);
    client.pump();
    EXPECT_EQ(calls, 1) << "ended once";
}

TEST_F(HttpRequestTest, NoServerEndsWithoutAStatus)
{
    HttpRequest request(client);
    const int port = testing_support::unusedLoopbackPort();
    EXPECT_EQ(run(request, "GET", "http://127.0.0.1:" + std::to_string(port) + "/x"), 1);
    // Status 0 together with a non-empty errorText() is how a caller tells a failed connection
    // from an answer by the server.
    EXPECT_EQ(request.status(), 0);
    EXPECT_NE(request.errorText(), "");
}

TEST_F(HttpRequestTest, RedirectsAreFollowedOverHttpOnly)
{
    HttpRequest request(client);
    EXPECT_EQ(run(request, "GET", loopback.url("/old")), 1);
    EXPECT_EQ(request.status(), 200);
    EXPECT_EQ(request.responseText(), "hello body");

    // The same object is opened again straight from DONE. The refused redirect must end as a
    // failure with status 0, not as the 302 itself, and the "hello body" of the previous run must
    // be gone.
    EXPECT_EQ(run(request, "GET", loopback.url("/to-file")), 1);
    EXPECT_EQ(request.status(), 0) << "a redirect to a local file is not followed";
    EXPECT_EQ(request.responseText(), "");
}

TEST_F(HttpRequestTest, APostSendsItsBodyUnchanged)
{
    HttpRequest request(client);
    std::string body = "a=1&b=two";
    // The explicit length keeps the zero byte, which a plain C string would end at. The body is
    // then 9 + 2 = 11 bytes, matching "got 11" below, and a sender that stopped at the zero would
    // report 9.
    body += std::string("\0\x01", 2);
    EXPECT_EQ(run(request, "POST", loopback.url("/echo"), body), 1);
    EXPECT_EQ(request.status(), 200);
    EXPECT_EQ(request.responseText(), "got 11");
    {
        // The inner scope frees the mutex before the second POST. If it were still held, the /echo
        // route would block on it and the pump loop would run into its limit.
        std::lock_guard lock(mutex);
        EXPECT_EQ(postedBody, body);
    }

    request.abort();
    ASSERT_TRUE(request.open("POST", loopback.url("/echo")));
    request.setRequestHeader("Content-Type", "application/json");
    int calls = 0;
    request.registerScriptHandler([&] { ++calls; });
    ASSERT_TRUE(request.send(R"({"k":1})"));
    ASSERT_TRUE(pumpUntil([&] { return calls > 0; }, [&] { client.pump(); }));
    std::lock_guard lock(mutex);
    EXPECT_EQ(postedType, "application/json");
}

TEST_F(HttpRequestTest, EscapedQueryValuesArriveIntact)
{
    // Both values hold characters that would change the URL if sent raw: the & would end channel
    // after "a", and the # would start a fragment and cut off the rest. The route joins the
    // decoded values with a bar so that one comparison covers both.
    HttpRequest request(client);
    const std::string channel = "a&b=c d";
    const std::string code = "网/?#%";
    EXPECT_EQ(run(request, "GET",
                  loopback.url("/query?channel=" + native::urlEscape(channel) + "&code=" + native::urlEscape(code))),
              1);
    EXPECT_EQ(request.responseText(), channel + "|" + code);
}

TEST_F(HttpRequestTest, OnlyGetAndPostOverHttpAreOpened)
{
    HttpRequest request(client);
    engine::LogCapture capture;
    EXPECT_FALSE(request.open("PUT", loopback.url("/hello")));
    EXPECT_FALSE(request.open("GET", "file:///etc/passwd"));
    EXPECT_FALSE(request.open("GET", "ftp://127.0.0.1/x"));
    EXPECT_FALSE(request.open("GET", ""));
    EXPECT_FALSE(request.open("GET", "ftp://127.0.0.1/login?code=secret-code#x"));
    // One error is logged for each refused open, five in all. The send() further down, on a
    // request that was never opened, adds the sixth.
    EXPECT_EQ(capture.errors().size(), 5u);
    EXPECT_FALSE(capture.contains("secret-code")); // a query can carry an authorisation code
    EXPECT_EQ(request.readyState(), HttpRequest::UNSENT);
    EXPECT_FALSE(request.send());
    EXPECT_EQ(capture.errors().size(), 6u);
}

TEST_F(HttpRequestTest, APooledObjectServesOneRequestAfterAnother)
{
    // The proxy's pool: after each end the handler is removed and the object aborted.
    HttpRequest request(client);
    // The 404 sits between two successes so that a status or body left over from one use would
    // show in the next.
    for (const char* path : {"/hello", "/missing", "/hello"}) {
        EXPECT_EQ(run(request, "GET", loopback.url(path)), 1) << path;
        request.abort();
        EXPECT_EQ(request.readyState(), HttpRequest::UNSENT);
        EXPECT_EQ(request.status(), 0);
        EXPECT_EQ(request.responseText(), "");
    }
}

TEST_F(HttpRequestTest, AnAbortedRequestNeverCallsItsHandler)
{
    HttpRequest request(client);
    int calls = 0;
    ASSERT_TRUE(request.open("GET", loopback.url("/slow")));
    request.registerScriptHandler([&] { ++calls; });
    ASSERT_TRUE(request.send());
    // Pumping once before the abort gives the transfer a chance to get under way, so more than a
    // merely queued request is cancelled.
    client.pump();
    request.abort();
    EXPECT_EQ(client.activeCount(), 0u);
    // The server may answer only now, after the abort. About 50 ms of further pumping gives a late
    // result time to surface and wrongly reach the handler.
    release = true;
    for (int i = 0; i < 50; ++i) {
        client.pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpRequestTest, AThrowingHandlerIsReportedAndTheOthersStillRun)
{
    auto first = std::make_unique<HttpRequest>(client);
    auto second = std::make_unique<HttpRequest>(client);
    HttpRequest third(client);
    int calls = 0;
    for (HttpRequest* request : {first.get(), second.get(), &third}) {
        ASSERT_TRUE(request->open("GET", loopback.url("/hello")));
    }
    first->registerScriptHandler([&] {
        ++calls;
        second.reset(); // a handler may destroy another request that has ended
        engine::fail("handler broke");
    });
    second->registerScriptHandler([&] { ++calls; });
    third.registerScriptHandler([&] { ++calls; });
    engine::LogCapture capture;
    ASSERT_TRUE(first->send());
    ASSERT_TRUE(second->send());
    ASSERT_TRUE(third.send());
    // The wait looks only at first and third, because second is null once the first handler has
    // run.
    ASSERT_TRUE(pumpUntil([&] { return third.readyState() == HttpRequest::DONE && first->readyState() == HttpRequest::DONE; },
                          [&] { client.pump(); }));
    client.pump();
    EXPECT_TRUE(capture.contains("handler broke"));
    // The first and third handlers account for two calls. The second adds one only if it ran
    // before the first handler destroyed its request, so the total depends on the order in which
    // the transfers end.
    EXPECT_GE(calls, 2);
    EXPECT_LE(calls, 3);
    EXPECT_EQ(third.status(), 200);
}

TEST_F(HttpRequestTest, ARequestOutlivingItsClientFailsCleanly)
{
    auto owned = std::make_unique<native::HttpClient>();
    HttpRequest request(*owned);
    ASSERT_TRUE(request.open("GET", loopback.url("/slow")));
    ASSERT_TRUE(request.send());
    // The client is destroyed with a transfer still in flight. Afterwards open() still succeeds,
    // since it needs no client, and send() is the step that fails, with a single logged error.
    owned.reset();
    engine::LogCapture capture;
    ASSERT_TRUE(request.open("GET", loopback.url("/hello")));
    EXPECT_FALSE(request.send());
    EXPECT_EQ(capture.errors().size(), 1u);
}

TEST(HttpsRequest, CertificatesAreVerified)
{
    testing_support::TempDir temp;
    const auto certificate = testing_support::writeSelfSignedCertificate(temp.path());
    httplib::SSLServer server(certificate.certificateFile.c_str(), certificate.keyFile.c_str());
    ASSERT_TRUE(server.is_valid());
    server.Get("/secure", [](const httplib::Request&, httplib::Response& res) { res.set_content("tls", "text/plain"); });
    const int port = server.bind_to_any_port("127.0.0.1");
    // From here to the join the test must not return early, because destroying a joinable
    // std::thread terminates the process. The checks that follow are therefore EXPECTs, while the
    // ASSERT on the server comes before the thread exists.
    std::thread thread([&] { server.listen_after_bind(); });
    const std::string url = "https://127.0.0.1:" + std::to_string(port) + "/secure";

    auto fetch = [&](native::HttpClient& client) {
        HttpRequest request(client);
        bool done = false;
        EXPECT_TRUE(request.open("GET", url));
        request.setTimeout(5000);
        request.registerScriptHandler([&] { done = true; });
        EXPECT_TRUE(request.send());
        EXPECT_TRUE(pumpUntil([&] { return done; }, [&] { client.pump(); }));
        return std::make_pair(request.status(), request.responseText());
    };
    {
        // Clients go before the server stops, so no kept-alive connection holds it up.
        native::HttpClient untrusting;
        EXPECT_EQ(fetch(untrusting), std::make_pair(0L, std::string())) << "an unknown certificate is refused";
        native::HttpClient trusting;
        trusting.setCaFile(certificate.certificateFile.string());
        EXPECT_EQ(fetch(trusting), std::make_pair(200L, std::string("tls")));
    }
    server.stop();
    thread.join();
}

} // namespace
