#pragma once

#include <string_view>

namespace engine {

// The name of the operating system the program was built for, lower case:
// "linux", "windows", "mac", "android", "ios" or "unknown".
std::string_view operatingSystemName();

} // namespace engine
