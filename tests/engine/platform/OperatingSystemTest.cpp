/*
 * Checks that desktop Linux is named "linux" and other systems anything but "unknown".
 */
#include "engine/platform/OperatingSystem.h"

#include <gtest/gtest.h>

TEST(OperatingSystem, NamesTheSystemTheProgramRunsOn)
{
#if defined(__linux__) && !defined(__ANDROID__)
    EXPECT_EQ(engine::operatingSystemName(), "linux");
#else
    EXPECT_NE(engine::operatingSystemName(), "unknown");
#endif
}
