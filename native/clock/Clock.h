#pragma once

#include <cstdint>
#include <functional>

namespace native {

// Wall-clock time as the client's timers and time utilities read it.
double clockSeconds();
std::int64_t clockMilliseconds();

// Seconds on a clock that never goes back; time-outs are measured on it. Tests hand the HTTP
// client and the download service a simulated one instead.
using SteadyClock = std::function<double()>;
double steadySeconds();

} // namespace native
