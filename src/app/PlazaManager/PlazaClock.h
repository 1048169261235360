#pragma once

#include <cstdint>
#include <functional>

// The device clock in whole seconds since 1970, as the lobby's models read it. Tests hand the
// models a clock of their own.
using PlazaClock = std::function<std::int64_t()>;

PlazaClock devicePlazaClock();
