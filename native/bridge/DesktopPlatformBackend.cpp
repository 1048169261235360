/*
 * Answers platform commands on a desktop by reading small system files under a configurable root.
 * A device-information query runs each argument through an id check, then through a chain of
 * sources in which the first value found wins; ids without a value are left out of the reply. Only
 * the device id has a last resort, a random value that is remembered in memory and, where
 * possible, in the settings. The login and install commands are refused, as are unknown ones.
 */
#include "native/bridge/DesktopPlatformBackend.h"

#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "native/bridge/PlatformCommands.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <fstream>
#include <system_error>
#include <vector>

namespace native {
namespace fs = std::filesystem;

namespace {

// Inner blanks stay and text of blanks alone gives an empty string. For " a b " first is 1 and
// last is 3, so three characters from index 1 are kept: "a b".
std::string trim(std::string text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Writes the high four bits first, so the byte 0x2f becomes "2f" and the text is twice as long as
// the input.
std::string toHex(const unsigned char* bytes, std::size_t size)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0f];
    }
    return text;
}

// The id text of one argument: a number or a text of digits.
std::optional<int> idOf(const nlohmann::json& arg)
{
    if (arg.is_number_integer()) {
        return arg.get<int>();
    }
    if (arg.is_string()) {
        const auto& text = arg.get_ref<const std::string&>();
        // At most five digits are accepted, so std::stoi sees no more than 99999 and cannot throw
        // for range. Empty, signed or padded text is not an id.
        if (!text.empty() && text.size() < 6 && std::all_of(text.begin(), text.end(), ::isdigit)) {
            return std::stoi(text);
        }
    }
    return std::nullopt;
}

} // namespace

DesktopPlatformBackend::DesktopPlatformBackend(engine::UserDefault* settings, fs::path systemRoot)
    : _settings(settings), _systemRoot(std::move(systemRoot))
{}

std::optional<std::string> DesktopPlatformBackend::readLine(const fs::path& relative) const
{
    return readFirstLine(_systemRoot / relative);
}

std::optional<std::string> DesktopPlatformBackend::readFirstLine(const fs::path& file)
{
    std::ifstream in(file);
    std::string line;
    // A missing file and a blank first line both give nothing, so callers can fall back to another
    // source without testing for empty text.
    if (!in || !std::getline(in, line)) {
        return std::nullopt;
    }
    line = trim(line);
    if (line.empty()) {
        return std::nullopt;
    }
    return line;
}

std::optional<std::string> DesktopPlatformBackend::deviceIdFromMachine() const
{
    // The machine id must not leave the machine as it is: the app sends a keyed digest of it.
    auto machineId = readLine("etc/machine-id");
    if (!machineId) {
        machineId = readLine("var/lib/dbus/machine-id");
    }
    if (!machineId) {
        return std::nullopt;
    }
    static constexpr char kPurpose[] = "action-client device id";
    unsigned char digest[EVP_MAX_MD_SIZE];
    std::size_t size = 0;
    // The machine id is the HMAC key and the purpose text is the message, without its closing
    // zero. Changing either the text or the digest changes the device id of every machine that has
    // a machine id.
    if (EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA256", nullptr, machineId->data(), machineId->size(),
                  reinterpret_cast<const unsigned char*>(kPurpose), sizeof(kPurpose) - 1, digest, sizeof(digest),
                  &size) == nullptr) {
        return std::nullopt;
    }
    // SHA-256 gives 32 bytes; the first 16 become 32 hex characters, the same length as the random
    // id made in deviceInfo.
    return toHex(digest, std::min<std::size_t>(size, 16));
}

std::optional<std::string> DesktopPlatformBackend::firstNetworkAddress() const
{
    std::error_code error;
    std::vector<fs::path> interfaces;
    // With the error code passed in, a folder that cannot be opened gives an empty range instead
    // of an exception, and the method ends with no address.
    for (const auto& entry : fs::directory_iterator(_systemRoot / "sys/class/net", error)) {
        interfaces.push_back(entry.path());
    }
    // Directory order is unspecified. Sorting makes the same interface win on each call while the
    // set is unchanged, for example eth0 before wlan0.
    std::sort(interfaces.begin(), interfaces.end());
    for (const auto& interface : interfaces) {
        if (interface.filename() == "lo") {
            continue;
        }
        const auto address = readFirstLine(interface / "address");
        if (address && *address != "00:00:00:00:00:00") {
            return address;
        }
    }
    return std::nullopt;
}

std::optional<std::string> DesktopPlatformBackend::cpuModel() const
{
    std::ifstream in(_systemRoot / "proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        // Searching backwards from position 0 can match only at the start of the line. The first
        // entry with a non-empty text after its colon is returned, so later processors are not
        // read.
        if (line.rfind("model name", 0) == 0) {
            const auto colon = line.find(':');
            if (colon != std::string::npos) {
                const std::string model = trim(line.substr(colon + 1));
                if (!model.empty()) {
                    return model;
                }
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> DesktopPlatformBackend::fromMachine(int id) const
{
    switch (id) {
    case DeviceInfoId::kNetMacId: return firstNetworkAddress();
    case DeviceInfoId::kBiosId: {
        const auto vendor = readLine("sys/class/dmi/id/bios_vendor");
        const auto version = readLine("sys/class/dmi/id/bios_version");
        if (vendor && version) {
            return *vendor + " " + *version;
        }
        // With only one of the two present, that one stands alone; with neither, the result is
        // empty.
        return version ? version : vendor;
    }
    case DeviceInfoId::kCpuId: return cpuModel();
    case DeviceInfoId::kMacId: return deviceIdFromMachine();
    case DeviceInfoId::kSysVersion: {
        const auto type = readLine("proc/sys/kernel/ostype");
        const auto release = readLine("proc/sys/kernel/osrelease");
        if (type && release) {
            return *type + " " + *release;
        }
        // Unlike the BIOS case, only the release can stand alone: a type without a release gives
        // nothing.
        return release;
    }
    case DeviceInfoId::kSysModel: return readLine("sys/class/dmi/id/product_name");
    case DeviceInfoId::kSystemType: return std::string("0");
    default: return std::nullopt;
    }
}

std::optional<std::string> DesktopPlatformBackend::deviceInfo(int id)
{
    // Values set by setInfo come first. The channel and version ids have no case in fromMachine,
    // so they can come only from here or from the settings.
    if (const auto given = _given.find(id); given != _given.end()) {
        return given->second;
    }
    if (auto value = fromMachine(id)) {
        return value;
    }
    const std::string key = kSettingPrefix + std::to_string(id);
    if (_settings != nullptr && _settings->hasKey(key)) {
        const std::string stored = _settings->getStringForKey(key);
        if (!stored.empty()) {
            return stored;
        }
    }
    // Reached only when neither the machine nor the settings gave an id, so a stored random id is
    // reused rather than replaced.
    if (id == DeviceInfoId::kMacId) {
        // No machine id: a random one, made once and kept.
        unsigned char bytes[16];
        if (RAND_bytes(bytes, sizeof(bytes)) != 1) {
            return std::nullopt;
        }
        std::string made = toHex(bytes, sizeof(bytes));
        if (_settings != nullptr) {
            _settings->setStringForKey(key, made);
            if (!_settings->flush()) {
                engine::logError("DesktopPlatformBackend:deviceInfo cannot keep the device id");
            }
        }
        // Keeping the id here makes later calls return the same one even without settings or after
        // a failed flush.
        _given[id] = made;
        return made;
    }
    return std::nullopt;
}

PlatformAnswer DesktopPlatformBackend::handle(const std::string& command, const nlohmann::json& args)
{
    if (command == PlatformCommand::kQueryMacInfo) {
        PlatformAnswer reply{nlohmann::json::object(), PlatformAnswer::kNow};
        for (const auto& arg : args) {
            if (const auto id = idOf(arg)) {
                if (auto value = deviceInfo(*id)) {
                    // The key is the parsed number, not the text that was sent: an argument "03"
                    // is answered under "3".
                    reply.answer[std::to_string(*id)] = std::move(*value);
                }
            }
        }
        return reply;
    }
    if (command == PlatformCommand::kWxLogin) {
        engine::logTagged("warning", "DesktopPlatformBackend: WX_LOGIN is not available on this platform");
        return {unavailableAnswer(command), 1};
    }
    // The empty test must come before args[0], since indexing past the end of a const JSON array
    // is undefined. A first argument that is not text gives an empty path, used only in the log.
    if (command == PlatformCommand::kInstallApp) {
        // A downloaded package is never run from here.
        const std::string path = !args.empty() && args[0].is_string() ? args[0].get<std::string>() : std::string();
        engine::logError(
            "DesktopPlatformBackend:INSTALL_APP is not available on this platform; the package stays at \"%s\"",
            path.c_str());
        return {unavailableAnswer(command), PlatformAnswer::kNow};
    }
    engine::logError("DesktopPlatformBackend:handle unknown command \"%s\"", command.c_str());
    return {nlohmann::json{{"errCode", -1}, {"msg", "unknown command " + command}}, 1};
}

} // namespace native
