/*
 * Sets the rules for reading event arguments by position and type. A number is handed out in
 * whatever asked type can hold its value, and a read that does not fit throws engine::ScriptError
 * instead of converting. opt relaxes this for absent values only, and EventTarget applies the same
 * strictness to a single pointer.
 */
#include "app/EventMgr/EventArgs.h"
#include "app/EventMgr/EventTarget.h"

#include "engine/base/ErrorBoundary.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

struct Thing {
    int value = 0;
};

TEST(EventArgs, NumbersReadInAnyWidthThatHoldsThem)
{
    // 9000000000 is beyond 32 bits, so its position needs a 64-bit read, while the plain 5 can be
    // read as narrow as uint8_t or as a double.
    const EventArgs args{5, std::int64_t{9000000000}, 2.5F, true, "text", std::string_view("view")};
    EXPECT_EQ(args.get<int>(0), 5);
    EXPECT_EQ(args.get<std::uint8_t>(0), 5);
    EXPECT_DOUBLE_EQ(args.get<double>(0), 5.0);
    EXPECT_EQ(args.get<std::int64_t>(1), 9000000000);
    EXPECT_FLOAT_EQ(args.get<float>(2), 2.5F);
    EXPECT_TRUE(args.get<bool>(3));
    EXPECT_EQ(args.get<std::string>(4), "text");
    EXPECT_EQ(args.get<std::string>(5), "view");

    const std::uint64_t big = std::numeric_limits<std::uint64_t>::max();
    // The largest uint64_t and -1 share one bit pattern in 64 bits, so the arguments must remember
    // whether a number was signed. Each one is refused when read as a type that lacks its value.
    const EventArgs wide{big, -1};
    EXPECT_EQ(wide.get<std::uint64_t>(0), big);
    EXPECT_THROW(wide.get<std::int64_t>(0), engine::ScriptError);
    EXPECT_THROW(wide.get<std::uint32_t>(1), engine::ScriptError); // a negative value is no unsigned one
    EXPECT_EQ(wide.get<std::int64_t>(1), -1);
}

TEST(EventArgs, AWrongReadFailsLoudly)
{
    Thing thing;
    const EventArgs args{5, "text", &thing, std::int64_t{9000000000}, 1.5, true};
    EXPECT_THROW(args.get<std::string>(0), engine::ScriptError);
    EXPECT_THROW(args.get<int>(1), engine::ScriptError);
    EXPECT_THROW(args.get<int*>(2), engine::ScriptError);
    EXPECT_THROW(args.get<int>(3), engine::ScriptError); // out of range
    EXPECT_THROW(args.get<int>(4), engine::ScriptError); // a real number is no whole number
    EXPECT_THROW(args.get<int>(5), engine::ScriptError); // nor is a flag
    EXPECT_THROW(args.get<int>(6), engine::ScriptError); // missing
    // is answers the same question as get without throwing: 9000000000 is above the int limit of
    // 2147483647 but fits int64_t.
    EXPECT_FALSE(args.at(3).is<int>());
    EXPECT_TRUE(args.at(3).is<std::int64_t>());
    try {
        // This read is already required to throw above; here only the wording is checked, with the
        // position counted from zero.
        args.get<int>(1);
    } catch (const engine::ScriptError& error) {
        EXPECT_STREQ(error.what(), "event argument 1 holds text, read as int");
    }
}

TEST(EventArgs, ObjectsPointersAndListsComeBackAsGiven)
{
    Thing thing{3};
    const std::vector<int> list{1, 2};
    const EventArgs args{&thing, list, Thing{4}, nullptr, EventArgs{1, "x"}};
    EXPECT_EQ(args.get<Thing*>(0), &thing);
    EXPECT_EQ(args.get<std::vector<int>>(1), list);
    EXPECT_EQ(args.get<Thing>(2).value, 4);
    EXPECT_EQ(args.get<Thing*>(3), nullptr); // nothing reads as a null pointer
    EXPECT_EQ(args.get<EventArgs>(4).get<std::string>(1), "x");
}

TEST(EventArgs, OptionalPositionsMayBeLeftOut)
{
    const EventArgs args{1, nullptr};
    EXPECT_EQ(args.opt<int>(0), 1);
    // A null at a position and a position past the end both give nullopt. A value that is present
    // with the wrong type still throws.
    EXPECT_EQ(args.opt<int>(1), std::nullopt);
    EXPECT_EQ(args.opt<int>(2), std::nullopt);
    EXPECT_THROW(args.opt<std::string>(0), engine::ScriptError);
}

TEST(EventTarget, ReadsBackOnlyAsItsOwnType)
{
    Thing thing;
    const EventTarget target(&thing);
    EXPECT_EQ(target.as<Thing>(), &thing);
    EXPECT_THROW(target.as<int>(), engine::ScriptError);
    EXPECT_TRUE(EventTarget().isNull());
    // A null target hands back a null pointer rather than an error.
    EXPECT_EQ(EventTarget(nullptr).as<Thing>(), nullptr);
}

} // namespace
