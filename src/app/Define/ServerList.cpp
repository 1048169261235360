/*
 * Builds a fixed list of server entries from the configured hosts and web bases and answers copies
 * from it. The list and its port flag live in one static optional, filled by the first load() or
 * accessor that needs it, so settings passed to load() count only before that. The live entry has
 * port 0 until drawOnlinePort() succeeds, and copies taken earlier keep the 0.
 */
#include "app/Define/ServerList.h"

#include "config/StartupConfig.h"
#include "engine/base/Log.h"

#include <utility>

namespace {

// Appended to the base without a separator, so the leading slash is needed and the base should not
// end in one.
constexpr const char* versionPath = "/Client/version";
constexpr const char* wxLoginPath = "/Weixin/login";
constexpr const char* iconPath = "/Static/upload/Admin/image";

// The flag sits beside the entries so that unload() clears both; a rebuilt list then starts
// undrawn.
struct ServerListState {
    std::vector<ServerEntry> entries;
    bool onlinePortDrawn = false;
};

std::optional<ServerListState>& state()
{
    static std::optional<ServerListState> list;
    return list;
}

ServerInfo makeEntry(std::string name, std::string host, int port, const std::string& webBase,
                     const std::string& iconBase)
{
    ServerInfo info;
    info.name = std::move(name);
    info.ipAddr = std::move(host);
    info.port = port;
    info.update_url = webBase + versionPath;
    info.wxLogin_url = webBase + wxLoginPath;
    info.icon_url = iconBase + iconPath;
    return info;
}

ServerListState build(const ServerSettings& s)
{
    ServerListState list;
    const int test = ServerList::testPort;
    list.entries = {
        {ServerList::localServer, makeEntry("local server", s.localHost, test, s.liveWebBase, s.devIconBase)},
        {ServerList::testServer_svr, makeEntry("策划服", s.testServerSvrHost, test, s.liveWebBase, s.devIconBase)},
        {ServerList::testSever_client, makeEntry("新测试服", s.testSeverClientHost, test, s.devWebBase, s.devIconBase)},
        {ServerList::testSever_svr2, makeEntry("备用测试服", s.testSeverSvr2Host, test, s.devWebBase, s.devIconBase)},
        {ServerList::testSever_svr3, makeEntry("调试测试服", s.testSeverSvr3Host, test, s.devWebBase, s.devIconBase)},
        // The live port stays 0 until it is drawn.
        {ServerList::testSever_online, makeEntry("外网测试服", s.onlineHost, 0, s.liveWebBase, s.liveIconBase)},
    };
    return list;
}

ServerListState& loaded()
{
    ServerList::load();
    return *state();
}

// The pointer leads into the vector and lasts only until the list is unloaded.
ServerInfo* entryOf(ServerListState& list, std::string_view key)
{
    for (ServerEntry& entry : list.entries) {
        if (entry.key == key) {
            return &entry.info;
        }
    }
    return nullptr;
}

} // namespace

void ServerList::load()
{
    // Checked here too, so the start-up configuration is read only when a list must be built.
    if (!state()) {
        load(ServerSettings::fromStartupConfig(StartupConfig::get()));
    }
}

void ServerList::load(const ServerSettings& settings)
{
    if (!state()) {
        state() = build(settings);
    }
}

void ServerList::unload() { state().reset(); }

bool ServerList::isLoaded() { return state().has_value(); }

std::optional<int> ServerList::drawOnlinePort(const UniformIntSource& uniform)
{
    ServerListState& list = loaded();
    ServerInfo* online = entryOf(list, testSever_online);
    // Comes before the source check, so once a port is drawn even a call with an empty source gets
    // it.
    if (list.onlinePortDrawn) {
        return online->port;
    }
    if (!uniform) {
        engine::logError("ServerList:drawOnlinePort has no random source");
        return std::nullopt;
    }
    const int port = uniform(onlinePortLow, onlinePortHigh);
    if (port < onlinePortLow || port > onlinePortHigh) {
        engine::logError("ServerList:drawOnlinePort random source gave %d outside %d..%d", port, onlinePortLow,
                         onlinePortHigh);
        return std::nullopt;
    }
    online->port = port;
    list.onlinePortDrawn = true;
    return port;
}

bool ServerList::isOnlinePortDrawn() { return loaded().onlinePortDrawn; }

std::vector<ServerEntry> ServerList::serverList() { return loaded().entries; }

std::optional<ServerInfo> ServerList::find(std::string_view key)
{
    if (const ServerInfo* info = entryOf(loaded(), key)) {
        return *info;
    }
    return std::nullopt;
}

std::optional<ServerInfo> ServerList::findByIpAddr(std::string_view ipAddr)
{
    // Before the draw, a match on the live entry carries port 0.
    for (const ServerEntry& entry : loaded().entries) {
        if (entry.info.ipAddr == ipAddr) {
            return entry.info;
        }
    }
    return std::nullopt;
}

ServerInfo ServerList::versionCheckEntry(bool testSelect)
{
    // The dereference relies on build() adding both keys; removing either entry there would leave
    // an empty optional here.
    return *find(testSelect ? testSever_svr3 : testSever_online);
}
