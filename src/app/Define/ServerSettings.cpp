#include "app/Define/ServerSettings.h"

#include "config/StartupConfig.h"

// The build passes the hosts in (sources.cmake), so their values live in one place.
#if !defined(SERVER_HOST_LOCAL) || \
    !defined(SERVER_HOST_TEST_SVR) || \
    !defined(SERVER_HOST_TEST_CLIENT) || \
    !defined(SERVER_HOST_TEST_SVR2) || \
    !defined(SERVER_HOST_TEST_SVR3) || \
    !defined(SERVER_HOST_ONLINE) || \
    !defined(SERVER_WEB_LIVE) || \
    !defined(SERVER_WEB_DEV) || \
    !defined(SERVER_ICON_LIVE) || \
    !defined(SERVER_ICON_DEV)
#error "the server host settings come from src/app/Define/sources.cmake"
#endif

ServerSettings ServerSettings::buildDefaults()
{
    ServerSettings settings;
    settings.localHost = SERVER_HOST_LOCAL;
    settings.testServerSvrHost = SERVER_HOST_TEST_SVR;
    settings.testSeverClientHost = SERVER_HOST_TEST_CLIENT;
    settings.testSeverSvr2Host = SERVER_HOST_TEST_SVR2;
    settings.testSeverSvr3Host = SERVER_HOST_TEST_SVR3;
    settings.onlineHost = SERVER_HOST_ONLINE;
    settings.liveWebBase = SERVER_WEB_LIVE;
    settings.devWebBase = SERVER_WEB_DEV;
    settings.liveIconBase = SERVER_ICON_LIVE;
    settings.devIconBase = SERVER_ICON_DEV;
    return settings;
}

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
