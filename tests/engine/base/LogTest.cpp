/*
 * Checks the print functions through LogCapture, which takes over the log sink for its lifetime
 * and records level, tag and text. Captures nest, and the end of one hands the sink back to the
 * one around it.
 */
#include "engine/base/Log.h"

#include <gtest/gtest.h>

using engine::LogCapture;
using engine::LogLevel;

TEST(Log, EachPrintKindReachesTheSwappedSinkWithItsLevel)
{
    LogCapture capture;
    engine::logPrint("plain line");
    engine::logInfo("info %d", 7);
    engine::logError("Class:op failed for %s", "x");
    engine::logTagged("warning", "socket %s", "closed");

    const auto& records = capture.records();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].level, LogLevel::Print);
    EXPECT_EQ(records[0].text, "plain line");
    EXPECT_EQ(records[1].level, LogLevel::Info);
    EXPECT_EQ(records[1].text, "info 7");
    EXPECT_EQ(records[2].level, LogLevel::Error);
    EXPECT_EQ(records[2].text, "Class:op failed for x");
    // logTagged derives the level from the tag: "warning" becomes Warning, which errors() leaves
    // out below.
    EXPECT_EQ(records[3].level, LogLevel::Warning);
    EXPECT_EQ(records[3].tag, "warning");
    EXPECT_EQ(capture.errors(), std::vector<std::string>{"Class:op failed for x"});
}

TEST(Log, NestedCapturesRestoreTheOuterSink)
{
    LogCapture outer;
    {
        LogCapture inner;
        engine::logPrint("inner");
        EXPECT_TRUE(inner.contains("inner"));
    }
    engine::logPrint("outer");
    EXPECT_FALSE(outer.contains("inner"));
    EXPECT_TRUE(outer.contains("outer"));
}

TEST(Log, LongFormattedLinesAreNotCut)
{
    LogCapture capture;
    const std::string big(5000, 'a');
    // 5000 letters plus the closing bar make 5001 characters; the bar is lost first if the text is
    // cut.
    engine::logInfo("%s|", big.c_str());
    ASSERT_EQ(capture.records().size(), 1u);
    EXPECT_EQ(capture.records()[0].text.size(), 5001u);
}
