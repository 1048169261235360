/*
 * Produces a filled ServerSettings from one of two sources: the macros the build defines or the
 * start-up configuration. Both functions start from an empty record, copy the same ten fields and
 * return the result by value; they check no value and share no state.
 */
#include "app/Define/ServerSettings.h"

#include "config/StartupConfig.h"

// The build passes the hosts in (sources.cmake), so their values live in one place; the
// BUILD_ prefix keeps them apart from the start-up settings of the same names.
#if !defined(BUILD_SERVER_HOST_LOCAL) || !defined(BUILD_SERVER_HOST_TEST_SVR) ||                                       \
    !defined(BUILD_SERVER_HOST_TEST_CLIENT) || !defined(BUILD_SERVER_HOST_TEST_SVR2) ||                                \
    !defined(BUILD_SERVER_HOST_TEST_SVR3) || !defined(BUILD_SERVER_HOST_ONLINE) || !defined(BUILD_SERVER_WEB_LIVE) ||  \
    !defined(BUILD_SERVER_WEB_DEV) || !defined(BUILD_SERVER_ICON_LIVE) || !defined(BUILD_SERVER_ICON_DEV)
#error "the server host settings come from src/app/Define/sources.cmake"
#endif

// The #error check above proves only that each macro is defined, not that its text is usable. A
// host added to the record needs a line here, one in fromStartupConfig and an entry in that check:
// a forgotten assignment still compiles and leaves the field an empty string.
ServerSettings ServerSettings::buildDefaults()
{
    ServerSettings settings;
    settings.localHost = BUILD_SERVER_HOST_LOCAL;
    settings.testServerSvrHost = BUILD_SERVER_HOST_TEST_SVR;
    settings.testSeverClientHost = BUILD_SERVER_HOST_TEST_CLIENT;
    settings.testSeverSvr2Host = BUILD_SERVER_HOST_TEST_SVR2;
    settings.testSeverSvr3Host = BUILD_SERVER_HOST_TEST_SVR3;
    settings.onlineHost = BUILD_SERVER_HOST_ONLINE;
    settings.liveWebBase = BUILD_SERVER_WEB_LIVE;
    settings.devWebBase = BUILD_SERVER_WEB_DEV;
    settings.liveIconBase = BUILD_SERVER_ICON_LIVE;
    settings.devIconBase = BUILD_SERVER_ICON_DEV;
    return settings;
}

// The assignments fill the record's own strings, so a later change to the config does not reach a
// record already built.
ServerSettings ServerSettings::fromStartupConfig(const StartupConfig& config)
{
    ServerSettings settings;
    settings.localHost = config.SERVER_HOST_LOCAL;
    settings.testServerSvrHost = config.SERVER_HOST_TEST_SVR;
    settings.testSeverClientHost = config.SERVER_HOST_TEST_CLIENT;
    settings.testSeverSvr2Host = config.SERVER_HOST_TEST_SVR2;
    settings.testSeverSvr3Host = config.SERVER_HOST_TEST_SVR3;
    settings.onlineHost = config.SERVER_HOST_ONLINE;
    settings.liveWebBase = config.SERVER_WEB_LIVE;
    settings.devWebBase = config.SERVER_WEB_DEV;
    settings.liveIconBase = config.SERVER_ICON_LIVE;
    settings.devIconBase = config.SERVER_ICON_DEV;
    return settings;
}
