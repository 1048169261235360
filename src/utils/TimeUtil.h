#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

// Date texts and time differences for the lobby's countdowns and dates.
class TimeUtil {
public:
    static constexpr std::string_view defaultFormat = "%Y-%m-%d %H:%M:%S";

    // The local date text of a time in seconds, with the usual date-format codes.
    static std::string secondToDate(double seconds, std::string_view format = defaultFormat);
    // The same for a loosely typed value: null means now; anything but a number fails with
    // "type error".
    static std::string secondToDate(const nlohmann::json& seconds, std::string_view format = defaultFormat);

    struct DifferDay {
        double days = 0;    // seconds / 86400
        double seconds = 0; // from the time to now
    };
    static DifferDay getDifferDay(double time);
    // Anything but a number fails with "type error".
    static DifferDay getDifferDay(const nlohmann::json& time);

    struct TimeMs {
        std::int64_t seconds = 0;
        std::int64_t milliseconds = 0; // 0 to 999, within the second
    };
    static TimeMs getCurTimeMs();
    static std::int64_t calculateDiffMs(std::int64_t s1, std::int64_t ms1, std::int64_t s2, std::int64_t ms2);

    static void getLeftTime() {}
};
