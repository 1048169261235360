/*
 * Turns command-line arguments into a ServerOptions, starting from the constructor's defaults and
 * overwriting them flag by flag. Game ports are gathered in a list of their own, where each
 * addition is checked for overlap and for the total limit, and are merged with the default after
 * the last flag. Nothing is printed here: a failure returns an empty optional and leaves its
 * reason in the error string.
 */
#include "testserver/ServerOptions.h"

#include "app/Define/ServerList.h"

#include <algorithm>
#include <cstdlib>
#include <charconv>

namespace testserver {

namespace {

// Accepts plain decimal text from 0 to 65535. The whole text must be used up, so "80x" fails
// although 80 parses, and empty text fails as well.
std::optional<int> parsePort(const std::string& text)
{
    int value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > 65535) {
        return std::nullopt;
    }
    return value;
}

int portCount(const std::vector<PortRange>& ports)
{
    int count = 0;
    for (const PortRange& range : ports) {
        count += range.size();
    }
    return count;
}

// The first port of `added` that `ports` holds already, or 0 (free ports never clash).
int clashingPort(const std::vector<PortRange>& ports, const PortRange& added)
{
    for (const PortRange& range : ports) {
        // Two ranges overlap when each starts no later than the other ends. For 1100-1105 and
        // 1103-1110 the first shared port is the higher start, 1103. Ranges starting at 0 are
        // skipped, so "--port 0" may be repeated.
        if (range.low != 0 && added.low != 0 && added.low <= range.high && range.low <= added.high) {
            return std::max(range.low, added.low);
        }
    }
    return 0;
}

// Adds a range to the game ports; false with the reason when it overlaps or makes too many.
bool addPorts(std::vector<PortRange>& ports, const PortRange& added, const std::string& flag, std::string& error)
{
    // A clash is found between nonzero ports only, so 0 is free to mean that there is none. Both
    // checks run before the push, which leaves the list unchanged on failure.
    if (const int port = clashingPort(ports, added)) {
        error = "flag " + flag + ": game port " + std::to_string(port) + " is given twice";
        return false;
    }
    if (portCount(ports) + added.size() > kMaxGamePorts) {
        error = "flag " + flag + ": more than " + std::to_string(kMaxGamePorts) + " game ports";
        return false;
    }
    ports.push_back(added);
    return true;
}

} // namespace

// Reads "2000" as a range of one port and "2000-2010" as both ends inclusive. The error is written
// only when nothing is returned.
std::optional<PortRange> parsePortRange(const std::string& text, std::string& error)
{
    // Splits at the first dash, so "-5" has an empty start and "1-2-3" has the end "2-3";
    // parsePort refuses both.
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos) {
        const std::optional<int> port = parsePort(text);
        if (!port) {
            error = "not a port: " + text;
            return std::nullopt;
        }
        return PortRange{*port, *port};
    }
    const std::optional<int> low = parsePort(text.substr(0, dash));
    const std::optional<int> high = parsePort(text.substr(dash + 1));
    // Port 0 asks for a free port and cannot start a range, though it is accepted alone. An end of
    // 0 is caught by the next check, since the start is at least 1 there.
    if (!low || !high || *low == 0) {
        error = "not a port range A-B with ports 1..65535: " + text;
        return std::nullopt;
    }
    if (*low > *high) {
        error = "port range " + text + " ends below its start";
        return std::nullopt;
    }
    const PortRange range{*low, *high};
    if (range.size() > kMaxGamePorts) {
        error = "port range " + text + " has " + std::to_string(range.size()) + " ports, more than " +
                std::to_string(kMaxGamePorts);
        return std::nullopt;
    }
    return range;
}

// Sorts its own copy and joins neighbouring ports into runs: 2001, 1100, 2000, 2002 becomes "1100
// 2000-2002". An empty list gives empty text.
std::string describePorts(std::vector<int> ports)
{
    std::sort(ports.begin(), ports.end());
    std::string text;
    for (std::size_t i = 0; i < ports.size();) {
        std::size_t last = i;
        // Extends the run while the next port is exactly one higher; the bounds test must come
        // first.
        while (last + 1 < ports.size() && ports[last + 1] == ports[last] + 1) {
            ++last;
        }
        if (!text.empty()) {
            text += ' ';
        }
        text += std::to_string(ports[i]);
        if (last > i) {
            text += '-' + std::to_string(ports[last]);
        }
        i = last + 1;
    }
    return text;
}

ServerOptions::ServerOptions()
{
    // Without an entry for the local server the test port stands in, so there is a default game
    // port either way.
    const std::optional<ServerInfo> local = ServerList::find(ServerList::localServer);
    const int port = local ? local->port : ServerList::testPort;
    gamePorts = {{port, port}};
    web.version.requestKey = kDefaultRequestKey;
}

// The limits and the online range come from constants, but the defaults 1100 and 8100 are plain
// text here and must be kept in step by hand.
std::string ServerOptions::usage()
{
    return "usage: testserver [flags]\n"
           "  --port N|A-B          game protocol port, or ports A to B, on 127.0.0.1 (repeatable, at most " +
           std::to_string(kMaxGamePorts) +
           " ports in\n"
           "                        all; default: the localServer entry's, 1100; 0 = a free port)\n"
           "  --online-range        also listen on the testSever_online entry's game ports (" +
           std::to_string(ServerList::onlinePortLow) + "-" + std::to_string(ServerList::onlinePortHigh) +
           ")\n"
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
           "  --max-clients N       game clients served at once, 1.." + std::to_string(kMaxMaxClients) + " (default " +
           std::to_string(GameServer::kDefaultMaxClients) + "); more are refused\n"
           "Prints \"testserver: game port N\" (the first game port) and \"testserver: http port N\" once\n"
           "listening; with several game ports a third line \"testserver: game ports 1100 2000-2010\" lists them all.\n";
}

// Reads the arguments from left to right and stops at the first error or help flag, so a mistake
// before "--help" is still reported. With help set, the returned options hold just what was read
// so far.
std::optional<ServerOptions> ServerOptions::parse(const std::vector<std::string>& args, std::string& error, bool& help)
{
    ServerOptions options;
    help = false;
    // Ports from flags; the default stands only when no flag gives any.
    std::vector<PortRange> gamePorts;
    bool portFlagSeen = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--help" || flag == "-h") {
            help = true;
            return options;
        }
        // Takes no value, so it must be handled before the check that another argument follows.
        if (flag == "--online-range") {
            if (!addPorts(gamePorts, {ServerList::onlinePortLow, ServerList::onlinePortHigh}, flag, error)) {
                return std::nullopt;
            }
            continue;
        }
        if (i + 1 >= args.size()) {
            error = flag.rfind("--", 0) == 0 ? "flag " + flag + " needs a value" : "unknown argument " + flag;
            return std::nullopt;
        }
        // The next argument is taken whatever it looks like: "--refuse --port" sets the refusal
        // text to "--port".
        const std::string& value = args[++i];
        if (flag == "--port") {
            std::string reason;
            const std::optional<PortRange> range = parsePortRange(value, reason);
            if (!range) {
                error = "flag --port: " + reason;
                return std::nullopt;
            }
            if (!addPorts(gamePorts, *range, flag, error)) {
                return std::nullopt;
            }
            // Set by --port alone, so that the end of the function can tell it from
            // --online-range, which fills the same list.
            portFlagSeen = true;
        } else if (flag == "--http-port") {
            const std::optional<int> port = parsePort(value);
            if (!port) {
                error = "flag " + flag + ": not a port: " + value;
                return std::nullopt;
            }
            options.httpPort = *port;
        } else if (flag == "--state") {
            options.stateFile = value;
        } else if (flag == "--data") {
            // Repeated folders add up in the order given, while a repeated single-value flag such
            // as --state keeps its last value.
            options.dataRoots.emplace_back(value);
        } else if (flag == "--update-state") {
            if (value != "0" && value != "1" && value != "2") {
                error = "flag --update-state takes 0, 1 or 2";
                return std::nullopt;
            }
            // Only the one-character texts "0", "1" and "2" get here, so subtracting '0' gives the
            // number: "2" becomes 2.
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
        } else if (flag == "--max-clients") {
            char* end = nullptr;
            const unsigned long long limit = std::strtoull(value.c_str(), &end, 10);
            // The six-character cap keeps the number far from overflow, the end test refuses
            // "12x", and the sign test is needed because strtoull would turn "-1" into a huge
            // value.
            if (value.empty() || value.size() > 6 || *end != '\0' || value[0] == '-' || limit < 1 || limit > kMaxMaxClients) {
                error = "flag --max-clients takes a number from 1 to " + std::to_string(kMaxMaxClients);
                return std::nullopt;
            }
            options.maxClients = static_cast<std::size_t>(limit);
        } else {
            error = "unknown flag " + flag;
            return std::nullopt;
        }
    }
    if (!gamePorts.empty()) {
        if (!portFlagSeen) {
            // --online-range alone keeps the default port, first, beside the range.
            if (!addPorts(options.gamePorts, gamePorts.front(), "--online-range", error)) {
                return std::nullopt;
            }
        } else {
            // Replaces the default port altogether and keeps the order of the flags, which decides
            // the first game port.
            options.gamePorts = std::move(gamePorts);
        }
    }
    return options;
}

} // namespace testserver
