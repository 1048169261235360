/*
 * Formats times as local date text and measures differences between times. The JSON overloads
 * check the value's type and pass it on to the double versions, which reject values that are not
 * finite.
 */
#include "utils/TimeUtil.h"

#include "engine/base/ErrorBoundary.h"
#include "native/clock/Clock.h"

#include <cmath>
#include <ctime>
#include <vector>

std::string TimeUtil::secondToDate(double seconds, std::string_view format)
{
    if (!std::isfinite(seconds)) {
        engine::fail("type error");
    }
    // Rounds down, also before 1970: -0.5 becomes -1, where a plain cast would give 0.
    const std::time_t time = static_cast<std::time_t>(std::floor(seconds));
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr) {
        engine::fail("TimeUtil:secondToDate time out of range");
    }
    const std::string pattern(format);
    // Returned early because strftime would answer 0 on every attempt.
    if (pattern.empty()) {
        return {};
    }
    // strftime answers 0 both for "too small" and for an empty result; grow a few times.
    std::vector<char> buffer(64 + pattern.size() * 4);
    // The default format of 17 characters starts with 132 bytes. After six attempts without output
    // the result is empty.
    for (int attempt = 0; attempt < 6; ++attempt) {
        const std::size_t written = std::strftime(buffer.data(), buffer.size(), pattern.c_str(), &local);
        if (written > 0) {
            return std::string(buffer.data(), written);
        }
        buffer.resize(buffer.size() * 4);
    }
    return {};
}

std::string TimeUtil::secondToDate(const nlohmann::json& seconds, std::string_view format)
{
    if (seconds.is_null()) {
        return secondToDate(static_cast<double>(std::time(nullptr)), format);
    }
    if (!seconds.is_number()) {
        engine::fail("type error");
    }
    return secondToDate(seconds.get<double>(), format);
}

TimeUtil::DifferDay TimeUtil::getDifferDay(double time)
{
    if (!std::isfinite(time)) {
        engine::fail("type error");
    }
    DifferDay differ;
    // Positive for a past time, negative for a future one; 43200 seconds ago gives 0.5 days.
    differ.seconds = static_cast<double>(std::time(nullptr)) - time;
    differ.days = differ.seconds / 86400.0;
    return differ;
}

TimeUtil::DifferDay TimeUtil::getDifferDay(const nlohmann::json& time)
{
    if (!time.is_number()) {
        engine::fail("type error");
    }
    return getDifferDay(time.get<double>());
}

TimeUtil::TimeMs TimeUtil::getCurTimeMs()
{
    // One clock reading supplies both parts, so they belong together: 1234567 gives 1234 and 567.
    const std::int64_t now = native::clockMilliseconds();
    return TimeMs{now / 1000, now % 1000};
}

std::int64_t TimeUtil::calculateDiffMs(std::int64_t s1, std::int64_t ms1, std::int64_t s2, std::int64_t ms2)
{
    // Positive when the second time is later: from 1 s 900 ms to 3 s 100 ms is 2000 + 100 - 900 =
    // 1200.
    return (s2 - s1) * 1000 + ms2 - ms1;
}
