/*
 * Reads the system clock for time since its epoch, which can jump when the system time is set, and
 * the steady clock for measuring intervals.
 */
#include "native/clock/Clock.h"

#include <chrono>

namespace native {

double clockSeconds()
{
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::int64_t clockMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

double steadySeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace native
