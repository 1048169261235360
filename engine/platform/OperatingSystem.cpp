/*
 * Picks the name at compile time from predefined macros; Android is tested before Linux because
 * its compilers define __linux__ as well.
 */
#include "engine/platform/OperatingSystem.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace engine {

std::string_view operatingSystemName()
{
#if defined(__ANDROID__)
    return "android";
#elif defined(__APPLE__) && TARGET_OS_IPHONE
    return "ios";
#elif defined(__APPLE__)
    return "mac";
#elif defined(_WIN32)
    return "windows";
#elif defined(__linux__)
    return "linux";
#else
    return "unknown";
#endif
}

} // namespace engine
