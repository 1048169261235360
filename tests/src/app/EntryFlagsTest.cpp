/*
 * Checks how the command line is split up. EntryFlags::parse takes a list of words and gives back
 * either filled fields or an empty result with one logged error. The flags it owns end up in its
 * own fields, while the words meant for the start-up settings are handed on in settings. The usage
 * text is held against the names StartupConfig itself lists, so a new setting has to appear in the
 * help as well.
 */
#include "app/EntryFlags.h"

#include "config/StartupConfig.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

TEST(EntryFlagsTest, OwnFlagsAreTakenAndTheRestPassToTheSettings)
{
    // The two pass-through pairs stand at either end of the list, so the check on settings also
    // shows that their order and their values survive when the flags in between are taken out.
    const auto flags = app::EntryFlags::parse({"--set", "DEBUG=1", "--input", "run.txt", "--screenshot-at", "3:a.png",
                                               "--screenshot-at", "120:shots/lobby.png", "--screenshot", "last.png",
                                               "--settings", "s.json"});
    ASSERT_TRUE(flags);
    EXPECT_FALSE(flags->help);
    EXPECT_EQ(flags->input, "run.txt");
    EXPECT_EQ(flags->screenshot, "last.png");
    using Shot = std::pair<std::uint64_t, std::string>;
    EXPECT_EQ(flags->screenshotsAt, (std::vector<Shot>{{3, "a.png"}, {120, "shots/lobby.png"}}));
    EXPECT_EQ(flags->settings, (Args{"--set", "DEBUG=1", "--settings", "s.json"}));

    // A file name may hold a colon; only the first one ends the frame.
    const auto colon = app::EntryFlags::parse({"--screenshot-at", "7:c:/x.png"});
    ASSERT_TRUE(colon);
    EXPECT_EQ(colon->screenshotsAt, (std::vector<Shot>{{7, "c:/x.png"}}));

    for (const char* help : {"--help", "-h"}) {
        const auto asked = app::EntryFlags::parse({help});
        ASSERT_TRUE(asked);
        EXPECT_TRUE(asked->help);
    }
}

TEST(EntryFlagsTest, AFlagWithoutItsValueOrABadFrameIsRefused)
{
    const std::vector<std::pair<Args, std::string>> cases = {
        {{"--input"}, "--input needs a value"},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--screenshot-at"}, "--screenshot-at needs a value"},
        {{"--screenshot-at", "a.png"}, "FRAME:FILE"},
        {{"--screenshot-at", ":a.png"}, "FRAME:FILE"},
        {{"--screenshot-at", "0:a.png"}, "FRAME:FILE"},
        {{"--screenshot-at", "-3:a.png"}, "FRAME:FILE"},
        {{"--screenshot-at", "3x:a.png"}, "FRAME:FILE"},
        {{"--screenshot-at", "3:"}, "FRAME:FILE"},
        {{"--screenshot-at", "99999999999999999999999:a.png"}, "FRAME:FILE"},
    };
    for (const auto& [args, why] : cases) {
        SCOPED_TRACE(args.back());
        // A new capture for each case keeps the error count to that case alone.
        engine::LogCapture capture;
        EXPECT_FALSE(app::EntryFlags::parse(args));
        // A refusal has to log exactly one line; a silent refusal fails here just as a doubled
        // message does.
        ASSERT_EQ(capture.errors().size(), 1U);
        EXPECT_TRUE(capture.contains(why));
    }
}

TEST(EntryFlagsTest, UsageNamesEveryFlagAndEveryStartUpSetting)
{
    const std::string usage = app::EntryFlags::usage();
    for (const char* flag : {"--headless", "--frames", "--fixed-dt", "--input", "--screenshot-at", "--screenshot",
                             "--set", "--settings", "--help"}) {
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
    }
    for (const std::string& name : StartupConfig::names()) {
        // The leading space stops a setting from being found as the tail of a longer word.
        EXPECT_NE(usage.find(" " + name), std::string::npos) << name;
    }
}

} // namespace
