/*
 * Checks that guardedCall keeps exceptions from reaching its caller and reports them with a stack
 * trace. Reports go to the log by default, or to a handler installed with setErrorHandler; the log
 * is also the fallback when that handler throws. The handler is global state, so tests that
 * install one clear it again.
 */
#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

TEST(ErrorBoundary, AnExceptionIsLoggedWithATraceAndTheCallerGoesOn)
{
    engine::LogCapture capture;
    int after = 0;
    const bool ran = engine::guardedCall("test", [] { engine::fail("bad thing"); });
    after = 1;
    EXPECT_FALSE(ran);
    EXPECT_EQ(after, 1);
    ASSERT_EQ(capture.errors().size(), 1u);
    EXPECT_NE(capture.errors()[0].find("bad thing"), std::string::npos);
    EXPECT_NE(capture.errors()[0].find("stack traceback:"), std::string::npos);
}

TEST(ErrorBoundary, StandardAndUnknownExceptionsAreCaughtToo)
{
    engine::LogCapture capture;
    EXPECT_FALSE(engine::guardedCall("std", [] { throw std::out_of_range("index 9"); }));
    EXPECT_FALSE(engine::guardedCall("int", [] { throw 42; }));
    // Arguments after the callable are passed on to it, and a normal return answers true without
    // adding a log entry.
    EXPECT_TRUE(engine::guardedCall("fine", [](int v) { EXPECT_EQ(v, 3); }, 3));
    EXPECT_EQ(capture.errors().size(), 2u);
    EXPECT_TRUE(capture.contains("index 9"));
    EXPECT_TRUE(capture.contains("unknown exception"));
}

TEST(ErrorBoundary, AnInstalledHandlerReceivesMessageAndTrace)
{
    std::string seenMessage, seenTrace;
    engine::setErrorHandler([&](const std::string& m, const std::string& t) {
        seenMessage = m;
        seenTrace = t;
    });
    engine::guardedCall("handler", [] { engine::fail("oops"); });
    // The handler refers to local strings, so it must be gone before they are.
    engine::setErrorHandler(nullptr);
    EXPECT_EQ(seenMessage, "oops");
    EXPECT_NE(seenTrace.find("stack traceback:"), std::string::npos);
}

TEST(ErrorBoundary, AThrowingHandlerFallsBackToTheLog)
{
    engine::LogCapture capture;
    // Throws a plain int, so the fallback cannot depend on std::exception.
    engine::setErrorHandler([](const std::string&, const std::string&) { throw 1; });
    engine::guardedCall("handler", [] { engine::fail("still logged"); });
    engine::setErrorHandler(nullptr);
    EXPECT_TRUE(capture.contains("still logged"));
}
