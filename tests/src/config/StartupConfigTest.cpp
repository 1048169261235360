/*
 * Checks the settings from their built-in defaults, through overrides given as a JSON object, as a
 * NAME=value assignment or as command-line arguments, to the process-wide instance that a scope
 * replaces for a while. Later overrides win over earlier ones, and a refused object leaves the
 * settings as they were. Failures show as a false or empty result, with the reason read from a log
 * capture that has to exist before the call under test.
 */
#include "config/StartupConfig.h"

#include "engine/base/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>

namespace {

TEST(StartupConfigTest, DefaultsAreTheBuildsValues)
{
    // A freshly constructed object is checked rather than the process-wide one, so no other test's
    // overrides can show here.
    const StartupConfig config;
    EXPECT_EQ(config.DEBUG, 1);
    EXPECT_EQ(config.DEBUG_PHYSICS, 0);
    EXPECT_EQ(config.DEBUG_PATHING_LINE, 0);
    EXPECT_EQ(config.VERSION, "1.2.0");
    EXPECT_EQ(config.SEARCH_PATH, "assets/");
    EXPECT_TRUE(config.ISNOVICEGUIDE);
    EXPECT_EQ(config.CREATE_GPS, 0);
    EXPECT_EQ(config.MAX_BORN_MONSTOR_PER_FAME, 2);
    EXPECT_DOUBLE_EQ(config.MAX_PER_FRAME_TIME, 0.033);
    EXPECT_FALSE(config.G_IS_TO_SCRIPTVERSION);
    EXPECT_EQ(config.CREATE_GPS_OFFSET, 64);
    EXPECT_EQ(config.CREATE_GPS_DST, 1);
    EXPECT_FALSE(config.SHOW_FPS);
    EXPECT_EQ(config.MAX_NUMBER, 1000000000);
    EXPECT_EQ(config.OFFLINE_GAME, 0);
    EXPECT_EQ(config.MONSTOR_TIP_BODER, 30);
    EXPECT_FALSE(config.TEST_SELECT);
    EXPECT_EQ(config.DESIGN_RESOLUTION, (StartupConfig::Resolution{1280.0F, 720.0F}));
    EXPECT_EQ(config.TARGET_PLATFORM, "windows");
    EXPECT_TRUE(config.isWindows());
}

// True for empty text too, so callers check the length as well. The unsigned char parameter
// matters: isalnum is undefined for negative values, which a plain char may hold.
bool keyCharacters(const std::string& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0 || c == '@'; });
}

bool digits(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

TEST(StartupConfigTest, BuildSettingsHaveTheirForms)
{
    const StartupConfig config;
    // Only lengths and character classes are compared, so a failure prints a size or a condition
    // and not the setting itself.
    EXPECT_EQ(config.PRIVATE_KEY.size(), 13U);
    EXPECT_TRUE(keyCharacters(config.PRIVATE_KEY));
    EXPECT_EQ(config.OUT_PRIVATE_KEY.size(), 11U);
    EXPECT_TRUE(keyCharacters(config.OUT_PRIVATE_KEY));
    EXPECT_EQ(config.TEST_ACCOUNT.size(), 20U);
    EXPECT_EQ(config.TEST_PASSWORD.size(), 6U);
    EXPECT_TRUE(digits(config.TEST_PASSWORD));
    EXPECT_EQ(config.WX_APP_ID.size(), 18U);
    EXPECT_EQ(config.REGIST_VERIFY_CODE.size(), 6U);
    EXPECT_TRUE(digits(config.REGIST_VERIFY_CODE));
    EXPECT_FALSE(config.REGIST_NICKNAME.empty());
    EXPECT_LE(config.REGIST_NICKNAME.size(), 32U);
}

TEST(StartupConfigTest, ArgumentsOverrideInOrder)
{
    testing_support::TempDir dir;
    const auto file = dir.path() / "settings.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // arguments are read.
    std::ofstream(file) << R"({"DEBUG": 3, "TARGET_PLATFORM": "android", "DESIGN_RESOLUTION": [960, 720]})";

    // DEBUG goes from its default 1 to 3 by the file and then to 2 by the later --set. The
    // platform and resolution are named by the file alone and keep its values.
    const auto config = StartupConfig::fromArguments(
        {"--settings", file.string(), "--set", "DEBUG=2", "--set", "TEST_PASSWORD=012345", "--set", "VERSION=1.3.0"});
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->DEBUG, 2);
    EXPECT_TRUE(config->isAndroid());
    EXPECT_EQ(config->DESIGN_RESOLUTION, (StartupConfig::Resolution{960.0F, 720.0F}));
    // Digits given to a text setting stay text, leading zero included.
    EXPECT_EQ(config->TEST_PASSWORD, "012345");
    EXPECT_EQ(config->VERSION, "1.3.0");
}

TEST(StartupConfigTest, GeneratorModeLiftsTheFrameLimitUnlessGiven)
{
    StartupConfig lifted;
    // Turning the generator on without naming a frame limit replaces the 0.033 default with the
    // generator's own limit.
    ASSERT_TRUE(lifted.apply({{"CREATE_GPS", 1}}));
    EXPECT_DOUBLE_EQ(lifted.MAX_PER_FRAME_TIME, StartupConfig::kGeneratorMaxPerFrameTime);

    StartupConfig given;
    // Both settings come in one call, and the explicit 0.05 must survive the generator's change.
    ASSERT_TRUE(given.apply({{"CREATE_GPS", 1}, {"MAX_PER_FRAME_TIME", 0.05}}));
    EXPECT_DOUBLE_EQ(given.MAX_PER_FRAME_TIME, 0.05);
}

TEST(StartupConfigTest, BadSettingsAreRefusedAndChangeNothing)
{
    struct Case {
        nlohmann::json values;
        const char* line;
    };
    // The cases cover an unknown name, a wrong type, a value outside the accepted names, a
    // negative time, a resolution with one number, and a non-object. The pair of DEBUG and
    // PRIVATE_KEY puts a good value beside a bad one, to show that neither is taken.
    const Case cases[] = {
        {{{"NO_SUCH", 1}}, "unknown setting NO_SUCH"},
        {{{"DEBUG", "high"}}, "bad value for DEBUG"},
        {{{"TARGET_PLATFORM", "beos"}}, "bad value for TARGET_PLATFORM"},
        {{{"MAX_PER_FRAME_TIME", -1}}, "bad value for MAX_PER_FRAME_TIME"},
        {{{"DESIGN_RESOLUTION", {1280}}}, "bad value for DESIGN_RESOLUTION"},
        {{{"DEBUG", 3}, {"PRIVATE_KEY", 7}}, "bad value for PRIVATE_KEY"},
        {nlohmann::json::array(), "not an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values.dump());
        engine::LogCapture capture;
        StartupConfig config;
        EXPECT_FALSE(config.apply(c.values));
        EXPECT_TRUE(capture.contains(c.line));
        // For the mixed case this is the real check: DEBUG 3 is valid alone, yet the default 1
        // must remain because its neighbour was refused.
        EXPECT_EQ(config.DEBUG, 1);
    }
}

TEST(StartupConfigTest, RefusedArgumentsAndFiles)
{
    testing_support::TempDir dir;
    const auto broken = dir.path() / "broken.json";
    std::ofstream(broken) << "{not json";
    engine::LogCapture capture;
    // In turn: an unknown option, an option without its value, an assignment without an equals
    // sign, an absent file and a file that does not parse. Each gives no config at all rather than
    // a partly filled one.
    EXPECT_FALSE(StartupConfig::fromArguments({"--verbose"}).has_value());
    EXPECT_FALSE(StartupConfig::fromArguments({"--set"}).has_value());
    EXPECT_FALSE(StartupConfig::fromArguments({"--set", "DEBUG"}).has_value());
    EXPECT_FALSE(StartupConfig::fromArguments({"--settings", (dir.path() / "none.json").string()}).has_value());
    EXPECT_FALSE(StartupConfig::fromArguments({"--settings", broken.string()}).has_value());
    EXPECT_TRUE(capture.contains("is not JSON"));
}

TEST(StartupConfigTest, SecretValuesNeverReachTheLog)
{
    // Created before the first assignment, so that lines logged on success are searched as well as
    // those of the refusal.
    engine::LogCapture capture;
    StartupConfig config;
    ASSERT_TRUE(config.applyAssignment("TEST_PASSWORD=654321"));
    ASSERT_TRUE(config.applyAssignment("PRIVATE_KEY=Sec@retKey123"));
    // A number is refused for a text setting, and the refusal must not quote the value it was
    // given.
    EXPECT_FALSE(config.apply({{"TEST_ACCOUNT", 42424242}}));
    EXPECT_FALSE(capture.contains("654321"));
    EXPECT_FALSE(capture.contains("Sec@retKey123"));
    EXPECT_FALSE(capture.contains("42424242"));
}

TEST(StartupConfigTest, ScopedSettingsPutThePreviousBack)
{
    StartupConfig changed;
    changed.DEBUG = 3;
    {
        ScopedStartupConfig scope(changed);
        EXPECT_EQ(StartupConfig::get().DEBUG, 3);
        // This changes the scoped instance, so the new version goes away with the scope, just as
        // DEBUG does.
        StartupConfig::setVersion("2.0.0");
        EXPECT_EQ(StartupConfig::get().VERSION, "2.0.0");
    }
    // Expects the defaults to have been in force before the scope, so a test that left other
    // settings behind would fail this one.
    EXPECT_EQ(StartupConfig::get().DEBUG, 1);
    EXPECT_EQ(StartupConfig::get().VERSION, "1.2.0");
}

} // namespace
