#pragma once

#include "app/Define/ServerList.h"
#include "tools/testserver/TestServerFixture.h"

namespace integration_test {

// Every server entry and web base on the test server's loopback ports.
inline ServerSettings settingsFor(const testserver_test::TestServerProcess& server)
{
    ServerSettings settings = ServerSettings::buildDefaults();
    settings.localHost = settings.testServerSvrHost = settings.testSeverClientHost = settings.testSeverSvr2Host =
        settings.testSeverSvr3Host = settings.onlineHost = "127.0.0.1";
    settings.liveWebBase = settings.devWebBase = server.webBase();
    settings.liveIconBase = settings.devIconBase = server.webBase();
    return settings;
}

} // namespace integration_test
