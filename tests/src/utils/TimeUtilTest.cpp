/*
 * Checks the formatting of seconds as dates, the handling of JSON arguments, and time differences.
 * The formatted results depend on the process-wide time zone, so those tests pin TZ through a
 * scoped guard first; the difference tests work on the real clock and therefore compare against
 * ranges.
 */
#include "utils/TimeUtil.h"

#include "engine/base/ErrorBoundary.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

// Runs the test in a chosen time zone and puts the previous one back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ")) {
            // Copied into a string, because the pointer from getenv may dangle once setenv changes
            // the variable.
            _previous = old;
        }
        setenv("TZ", zone, 1);
        // The C library may keep using the old zone until tzset reads TZ again.
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (_previous) {
            setenv("TZ", _previous->c_str(), 1);
        } else {
            // TZ was not set before; an empty value would not be the same as no value.
            unsetenv("TZ");
        }
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> _previous;
};

TEST(TimeUtil, SecondToDateFormatsLocalTime)
{
    ScopedTimeZone zone("UTC0");
    EXPECT_EQ(TimeUtil::secondToDate(65, "%M:%S"), "01:05");
    EXPECT_EQ(TimeUtil::secondToDate(0), "1970-01-01 00:00:00");
    // The fraction is dropped, not rounded: .9 still gives second 20.
    EXPECT_EQ(TimeUtil::secondToDate(1700000000.9), "2023-11-14 22:13:20");
    EXPECT_EQ(TimeUtil::secondToDate(nlohmann::json(86399), "%H:%M:%S"), "23:59:59");
    EXPECT_EQ(TimeUtil::secondToDate(3600, ""), "");
}

TEST(TimeUtil, CountdownsDoNotDependOnWholeHourZones)
{
    // POSIX zone strings count west as positive, so "CST-8" lies eight hours east of UTC. Second 0
    // is therefore 08:00 there, while minutes and seconds stay as in UTC.
    ScopedTimeZone zone("CST-8");
    EXPECT_EQ(TimeUtil::secondToDate(65, "%M:%S"), "01:05");
    EXPECT_EQ(TimeUtil::secondToDate(0, "%H"), "08");
}

TEST(TimeUtil, NullMeansNowAndOtherValuesAreATypeError)
{
    ScopedTimeZone zone("UTC0");
    const std::string now = TimeUtil::secondToDate(nlohmann::json(), "%Y");
    EXPECT_EQ(now.size(), 4u);
    try {
        (void)TimeUtil::secondToDate(nlohmann::json("65"));
        FAIL() << "a text is no time";
    } catch (const engine::ScriptError& error) {
        EXPECT_STREQ(error.what(), "type error");
    }
    EXPECT_THROW(TimeUtil::getDifferDay(nlohmann::json::array()), engine::ScriptError);
}

TEST(TimeUtil, DifferencesAndMilliseconds)
{
    const double aDayAgo = static_cast<double>(std::time(nullptr)) - 86400.0;
    const TimeUtil::DifferDay differ = TimeUtil::getDifferDay(aDayAgo);
    EXPECT_GE(differ.seconds, 86400.0);
    // Leaves five seconds for the clock to move on between the two readings.
    EXPECT_LT(differ.seconds, 86400.0 + 5.0);
    EXPECT_DOUBLE_EQ(differ.days, differ.seconds / 86400.0);

    // Two seconds forward and 800 ms back: (12 - 10) * 1000 + (100 - 900) = 1200.
    EXPECT_EQ(TimeUtil::calculateDiffMs(10, 900, 12, 100), 1200);
    EXPECT_EQ(TimeUtil::calculateDiffMs(5, 0, 5, 0), 0);
    const TimeUtil::TimeMs now = TimeUtil::getCurTimeMs();
    EXPECT_GE(now.milliseconds, 0);
    EXPECT_LT(now.milliseconds, 1000);
    EXPECT_GT(now.seconds, 1600000000);
}

} // namespace
