/*
 * Exercises a settings store kept in a JSON file: typed reads with defaults, saving, reloading and
 * recovery from damage. A UserDefault reads its file when constructed and holds changes in memory
 * until flush() or its destructor writes them, which is why tests use inner scopes and temporary
 * objects to reach the next load. Tests of odd or damaged content write the file directly before
 * they construct the settings.
 */
#include "engine/platform/UserDefault.h"

#include "engine/base/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {
namespace fs = std::filesystem;

// Reads the raw bytes without going through UserDefault; a file that cannot be opened gives an
// empty string.
std::string slurp(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class UserDefaultTest : public ::testing::Test {
protected:
    fs::path file() const { return temp.path() / engine::UserDefault::kFileName; }
    testing_support::TempDir temp;
};

TEST_F(UserDefaultTest, AbsentKeysAnswerTheirDefaults)
{
    engine::LogCapture capture;
    engine::UserDefault settings(file());
    EXPECT_EQ(settings.getStringForKey("lastIp"), "");
    EXPECT_EQ(settings.getStringForKey("lastIp", "127.0.0.1"), "127.0.0.1");
    EXPECT_EQ(settings.getIntegerForKey("LoginLayer_agreement", 1), 1);
    EXPECT_FLOAT_EQ(settings.getFloatForKey("AudioMgr.SoundNum", 0.5f), 0.5f);
    EXPECT_TRUE(settings.getBoolForKey("flag", true));
    EXPECT_FALSE(settings.hasKey("lastIp"));
    EXPECT_TRUE(capture.errors().empty());
    // With no change pending, flush() succeeds without creating the file.
    EXPECT_TRUE(settings.flush());
    EXPECT_FALSE(fs::exists(file())) << "nothing changed, nothing written";
}

TEST_F(UserDefaultTest, ValuesSurviveAFlushAndAReload)
{
    {
        engine::UserDefault settings(file());
        settings.setStringForKey("lastIp", "127.0.0.1:7001");
        settings.setIntegerForKey("LoginLayer_agreement", 0);
        // The smallest int, spelled as a subtraction because 2147483648 alone does not fit in an
        // int.
        settings.setIntegerForKey("big", -2147483647 - 1);
        settings.setFloatForKey("AudioMgr.MusicNum", 0.25f);
        // 0.1 has no exact binary form, so the file must carry enough digits to bring the same
        // double back.
        settings.setDoubleForKey("ratio", 0.1);
        settings.setBoolForKey("seen", true);
        settings.setStringForKey("text", "网络出错 \"quoted\"\n");
        settings.setStringForKey("gone", "x");
        settings.deleteValueForKey("gone");
        ASSERT_TRUE(settings.flush());
    }
    engine::UserDefault reloaded(file());
    EXPECT_EQ(reloaded.getStringForKey("lastIp"), "127.0.0.1:7001");
    // The default differs from the stored 0, so a lost value would show.
    EXPECT_EQ(reloaded.getIntegerForKey("LoginLayer_agreement", 1), 0);
    EXPECT_EQ(reloaded.getIntegerForKey("big"), -2147483647 - 1);
    EXPECT_FLOAT_EQ(reloaded.getFloatForKey("AudioMgr.MusicNum", 0.5f), 0.25f);
    EXPECT_DOUBLE_EQ(reloaded.getDoubleForKey("ratio"), 0.1);
    EXPECT_TRUE(reloaded.getBoolForKey("seen"));
    EXPECT_EQ(reloaded.getStringForKey("text"), "网络出错 \"quoted\"\n");
    EXPECT_FALSE(reloaded.hasKey("gone"));
}

TEST_F(UserDefaultTest, PendingChangesAreWrittenWhenTheSettingsGoAway)
{
    {
        engine::UserDefault settings(file());
        // No flush() here: the closing brace destroys the object, and that must save the value.
        settings.setIntegerForKey("n", 3);
    }
    EXPECT_EQ(engine::UserDefault(file()).getIntegerForKey("n"), 3);
}

TEST_F(UserDefaultTest, ReloadDropsUnsavedChanges)
{
    engine::UserDefault settings(file());
    settings.setIntegerForKey("n", 1);
    ASSERT_TRUE(settings.flush());
    settings.setIntegerForKey("n", 2);
    settings.reload();
    EXPECT_EQ(settings.getIntegerForKey("n"), 1);
}

TEST_F(UserDefaultTest, MismatchedTypesFallBackToTheDefault)
{
    // Numbers convert between kinds where they fit: 2.5 becomes the integer 2 and true becomes 1.
    // 1e300 is beyond an int and null holds no value, so both give the default, as text read as a
    // number does.
    std::ofstream(file()) << R"({"s": "text", "i": 7, "f": 2.5, "b": true, "huge": 1e300, "n": null})";
    engine::UserDefault settings(file());
    EXPECT_EQ(settings.getIntegerForKey("s", -1), -1);
    EXPECT_EQ(settings.getStringForKey("i", "d"), "d");
    EXPECT_EQ(settings.getIntegerForKey("f"), 2);
    EXPECT_FLOAT_EQ(settings.getFloatForKey("i"), 7.0f);
    EXPECT_EQ(settings.getIntegerForKey("b"), 1);
    EXPECT_EQ(settings.getIntegerForKey("huge", 5), 5);
    EXPECT_EQ(settings.getIntegerForKey("n", 9), 9);
    EXPECT_FALSE(settings.getBoolForKey("s"));
}

TEST_F(UserDefaultTest, ADamagedFileIsKeptAsideAndTheSettingsStartEmpty)
{
    // The array and the quoted text are valid JSON but not objects, so they count as damage just
    // like the cut-off object and the raw bytes.
    const std::string damaged[] = {"{\"lastIp\": \"127.0", "[1, 2, 3]", "\"just text\"", std::string("\0\xff", 2)};
    for (const auto& text : damaged) {
        // Clears the copy set aside in the previous round; if it stayed, this round's copy would
        // get a different name.
        fs::remove_all(temp.path());
        fs::create_directories(temp.path());
        std::ofstream(file(), std::ios::binary) << text;

        engine::LogCapture capture;
        engine::UserDefault settings(file());
        EXPECT_EQ(capture.errors().size(), 1u) << text;
        EXPECT_FALSE(settings.hasKey("lastIp"));
        EXPECT_FALSE(fs::exists(file()));
        EXPECT_EQ(slurp(temp.path() / "UserDefault.json.damaged"), text) << "the damaged copy is not lost";

        settings.setStringForKey("lastIp", "127.0.0.1");
        ASSERT_TRUE(settings.flush());
        EXPECT_EQ(engine::UserDefault(file()).getStringForKey("lastIp"), "127.0.0.1");
    }
}

TEST_F(UserDefaultTest, AnEarlierDamagedCopyIsNotOverwritten)
{
    std::ofstream(file()) << "first damage";
    { engine::LogCapture capture; engine::UserDefault settings(file()); }
    // The first load moved the damaged file aside, so this creates a new one under the original
    // name. The next load finds ".damaged" taken and adds ".1".
    std::ofstream(file()) << "second damage";
    { engine::LogCapture capture; engine::UserDefault settings(file()); }
    EXPECT_EQ(slurp(temp.path() / "UserDefault.json.damaged"), "first damage");
    EXPECT_EQ(slurp(temp.path() / "UserDefault.json.damaged.1"), "second damage");
}

TEST_F(UserDefaultTest, NonFiniteNumbersAreRefused)
{
    engine::LogCapture capture;
    engine::UserDefault settings(file());
    settings.setFloatForKey("AudioMgr.SoundNum", 0.75f);
    // JSON has no form for NaN. The call logs one error and the earlier 0.75 stays.
    settings.setDoubleForKey("AudioMgr.SoundNum", std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(capture.errors().size(), 1u);
    EXPECT_FLOAT_EQ(settings.getFloatForKey("AudioMgr.SoundNum"), 0.75f);
}

} // namespace
