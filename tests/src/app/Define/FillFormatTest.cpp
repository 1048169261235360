/*
 * Exercises a small printf-like formatter that fills %s and %d from typed values. The tests cover
 * how each kind of value is printed, how width and flags apply, and that a mismatch gives an empty
 * text and one logged error, not a half-filled line.
 */
#include "app/Define/FillFormat.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <string>

using DEFINE::fillFormat;

TEST(FillFormat, FillsPlaceholdersInOrder)
{
    EXPECT_EQ(fillFormat("%d/%d", 35, 120), "35/120");
    EXPECT_EQ(fillFormat("lv.%s", 12), "lv.12");
    EXPECT_EQ(fillFormat("版本号：v%s", std::string("1.2.0")), "版本号：v1.2.0");
    EXPECT_EQ(fillFormat("首次通过%d-%d关卡获得", 1, 3), "首次通过1-3关卡获得");
    EXPECT_EQ(fillFormat("no placeholders"), "no placeholders");
    EXPECT_EQ(fillFormat("100%%"), "100%");
    // A whole double prints without a fraction, which is also why %d accepts 7.0 below but refuses
    // 1.5.
    EXPECT_EQ(fillFormat("%s|%s|%s", 0.5, 3.0, -2), "0.5|3|-2");
    EXPECT_EQ(fillFormat("%d", 7.0), "7");
    EXPECT_EQ(fillFormat("%d", -9'000'000'000LL), "-9000000000");
    EXPECT_EQ(fillFormat("%s", 18'446'744'073'709'551'615ULL), "18446744073709551615");
    EXPECT_EQ(fillFormat("%d", 4'000'000'000U), "4000000000");
}

TEST(FillFormat, WidthAndFlags)
{
    EXPECT_EQ(fillFormat("%02d:%02d", 5, 30), "05:30");
    // The sign counts towards the width, so only one zero is added.
    EXPECT_EQ(fillFormat("%03d", -4), "-04");
    EXPECT_EQ(fillFormat("[%4s]", "ab"), "[  ab]");
    EXPECT_EQ(fillFormat("[%-4s]", "ab"), "[ab  ]");
    EXPECT_EQ(fillFormat("%2d", 12345), "12345");
}

TEST(FillFormat, MismatchedValuesGiveOneErrorAndTheEmptyText)
{
    struct Case {
        const char* name;
        std::string result;
    };
    // Has to exist before the array, because the calls run while the cases are being built.
    engine::LogCapture capture;
    const Case cases[] = {
        {"too few values", fillFormat("%s/%s", "a")},
        {"too many values", fillFormat("%d", 1, 2)},
        {"text for %d", fillFormat("%d", "12")},
        {"fraction for %d", fillFormat("%d", 1.5)},
        {"unsupported conversion", fillFormat("%x", 1)},
        {"precision", fillFormat("%.2f", 1.0)},
        {"trailing percent", fillFormat("50%")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result, "") << c.name;
    }
    // Seven cases and seven errors: a bad format is reported once.
    EXPECT_EQ(capture.errors().size(), std::size(cases));
    EXPECT_TRUE(capture.contains("DEFINE:fillFormat"));
}
