#include "testserver/ServerOptions.h"

#include "app/Define/ServerList.h"

#include <charconv>

namespace testserver {

namespace {

std::optional<int> parsePort(const std::string& text)
{
    int value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > 65535) {
        return std::nullopt;
    }
    return value;
}

} // namespace

ServerOptions::ServerOptions()
{
    const std::optional<ServerInfo> local = ServerList::find(ServerList::localServer);
    gamePort = local ? local->port : ServerList::testPort;
    web.version.requestKey = kDefaultRequestKey;
}

std::string ServerOptions::usage()
{
    return "usage: testserver [flags]\n"
           "  --port N              game protocol port on 127.0.0.1 (default: the localServer entry's, 1100; 0 = free)\n"
           "  --http-port N         web endpoints port on 127.0.0.1 (default 8100; 0 = free)\n"
           "  --state FILE          load player state from FILE and save every change to it\n"
           "  --data DIR            a DataConfig folder searched before the shipped tables (repeatable)\n"
           "  --update-state N      version check answer: 0 none, 1 resource update, 2 app package\n"
           "  --refuse TEXT         refuse every version check with TEXT\n"
           "  --request-key KEY     request key of the version-check token\n"
           "  --resources DIR       files of the resource update (db.conf served or built from them)\n"
           "  --resource-version V  version line of a built db.conf (default 1.0.0)\n"
           "  --app-package FILE    the app package offered by update state 2\n"
           "  --icons DIR           icon store files (<id>.png); missing ones are drawn\n"
           "  --wx-appid ID         WeChat application id the login endpoint requires\n"
           "  --verification CODE   registration verification code\n"
           "Prints \"testserver: game port N\" and \"testserver: http port N\" once listening.\n";
}

std::optional<ServerOptions> ServerOptions::parse(const std::vector<std::string>& args, std::string& error, bool& help)
{
    ServerOptions options;
    help = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--help" || flag == "-h") {
            help = true;
            return options;
        }
        if (i + 1 >= args.size()) {
            error = flag.rfind("--", 0) == 0 ? "flag " + flag + " needs a value" : "unknown argument " + flag;
            return std::nullopt;
        }
        const std::string& value = args[++i];
        if (flag == "--port" || flag == "--http-port") {
            const std::optional<int> port = parsePort(value);
            if (!port) {
                error = "flag " + flag + ": not a port: " + value;
                return std::nullopt;
            }
            (flag == "--port" ? options.gamePort : options.httpPort) = *port;
        } else if (flag == "--state") {
            options.stateFile = value;
        } else if (flag == "--data") {
            options.dataRoots.emplace_back(value);
        } else if (flag == "--update-state") {
            if (value != "0" && value != "1" && value != "2") {
                error = "flag --update-state takes 0, 1 or 2";
                return std::nullopt;
            }
            options.web.version.updateState = value[0] - '0';
        } else if (flag == "--refuse") {
            options.web.version.refusal = value;
        } else if (flag == "--request-key") {
            options.web.version.requestKey = value;
        } else if (flag == "--resources") {
            options.web.resourceDir = value;
        } else if (flag == "--resource-version") {
            options.web.resourceVersion = value;
        } else if (flag == "--app-package") {
            options.web.appPackage = value;
        } else if (flag == "--icons") {
            options.web.iconDir = value;
        } else if (flag == "--wx-appid") {
            options.web.weChatAppId = value;
        } else if (flag == "--verification") {
            options.verificationCode = value;
        } else {
            error = "unknown flag " + flag;
            return std::nullopt;
        }
    }
    return options;
}

} // namespace testserver
