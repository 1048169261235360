#pragma once

#include <cstdint>

namespace native {

// Wall-clock time as the client's timers and time utilities read it.
double clockSeconds();
std::int64_t clockMilliseconds();

} // namespace native
