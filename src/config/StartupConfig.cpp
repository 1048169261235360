/*
 * Keeps one process-wide StartupConfig and changes configurations by setting name. Text from
 * arguments or files becomes a JSON object, and apply looks up each member in a static table whose
 * entries pair a name with a setter that checks the value's kind before storing it. Parsing works
 * on a separate object: fromArguments returns a configuration, and set must install it before get
 * shows it. The validators for hosts and web bases serve as setters' checks, and the build
 * functions supply the defaults of a new object.
 */
#include "config/StartupConfig.h"

#include "app/Define/ServerSettings.h"
#include "engine/base/Log.h"

#include <charconv>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>

namespace {

// Holds the shared configuration as a function-local static, built with the defaults on first use.
// set assigns into this same object, so a reference from get stays valid but shows the new values
// afterwards.
StartupConfig& current()
{
    static StartupConfig config;
    return config;
}

using Setter = std::function<bool(StartupConfig&, const nlohmann::json&)>;

// Ties a setting's JSON name to the setter that stores it. A setter returns false and leaves the
// configuration alone when it refuses a value; it logs nothing, because apply writes the error
// line.
struct Field {
    const char* name;
    Setter set;
};

// Builds a setter for a whole-number member of type T. JSON 2 is accepted, while 2.0 and "2" are
// refused, since neither is stored as an integer.
template <typename T> Setter intField(T StartupConfig::*member)
{
    return [member](StartupConfig& config, const nlohmann::json& value) {
        if (!value.is_number_integer()) {
            return false;
        }
        config.*member = value.get<T>();
        return true;
    };
}

Setter boolField(bool StartupConfig::*member)
{
    return [member](StartupConfig& config, const nlohmann::json& value) {
        if (value.is_boolean()) {
            config.*member = value.get<bool>();
            return true;
        }
        // Settings may write a flag as 0 or 1, so 1 stores true and 2 is refused. The integer test
        // must come first, because get<int> throws on a string.
        if (value.is_number_integer() && (value.get<int>() == 0 || value.get<int>() == 1)) {
            config.*member = value.get<int>() == 1;
            return true;
        }
        return false;
    };
}

Setter textField(std::string StartupConfig::*member)
{
    return [member](StartupConfig& config, const nlohmann::json& value) {
        if (!value.is_string()) {
            return false;
        }
        config.*member = value.get<std::string>();
        return true;
    };
}

// Accepts whole and fractional seconds alike, but zero or less is refused.
bool setFrameTime(StartupConfig& config, const nlohmann::json& value)
{
    if (!value.is_number() || value.get<double>() <= 0.0) {
        return false;
    }
    config.MAX_PER_FRAME_TIME = value.get<double>();
    return true;
}

// Takes either [960, 640] or {"width": 960, "height": 640}; both give 960 by 640. Both sides must
// be numbers above zero, and an array of any other length is refused. Further members of the
// object form are ignored.
bool setResolution(StartupConfig& config, const nlohmann::json& value)
{
    const auto positive = [](const nlohmann::json& v) { return v.is_number() && v.get<double>() > 0.0; };
    // The size is tested before the elements are read, as indexing a const array past its end is
    // undefined.
    if (value.is_array() && value.size() == 2 && positive(value[0]) && positive(value[1])) {
        config.DESIGN_RESOLUTION = {value[0].get<float>(), value[1].get<float>()};
        return true;
    }
    if (value.is_object() && value.contains("width") && value.contains("height") && positive(value["width"]) &&
        positive(value["height"])) {
        config.DESIGN_RESOLUTION = {value["width"].get<float>(), value["height"].get<float>()};
        return true;
    }
    return false;
}

// Like textField, with a further check on the content. An empty text is refused for the host and
// web settings, because both validators need a host.
Setter checkedTextField(std::string StartupConfig::*member, bool (*valid)(std::string_view))
{
    return [member, valid](StartupConfig& config, const nlohmann::json& value) {
        // The view given to valid points into a temporary string that lives until the condition is
        // evaluated, so valid must not keep it.
        if (!value.is_string() || !valid(value.get<std::string>())) {
            return false;
        }
        config.*member = value.get<std::string>();
        return true;
    };
}

// Limits the platform to the three exact lower-case names that isWindows, isAndroid and isIos
// compare with, so after a successful set one of them is true.
bool setPlatform(StartupConfig& config, const nlohmann::json& value)
{
    if (!value.is_string()) {
        return false;
    }
    const auto text = value.get<std::string>();
    if (text != "windows" && text != "android" && text != "ios") {
        return false;
    }
    config.TARGET_PLATFORM = text;
    return true;
}

// The single list of settings that can be changed by name. A new member of StartupConfig needs an
// entry here, or apply reports it as unknown and names() leaves it out. The table is built once,
// so pointers into it stay valid.
const std::vector<Field>& fields()
{
    static const std::vector<Field> table = {
        {"DEBUG", intField(&StartupConfig::DEBUG)},
        {"DEBUG_PHYSICS", intField(&StartupConfig::DEBUG_PHYSICS)},
        {"DEBUG_PATHING_LINE", intField(&StartupConfig::DEBUG_PATHING_LINE)},
        {"VERSION", textField(&StartupConfig::VERSION)},
        {"SEARCH_PATH", textField(&StartupConfig::SEARCH_PATH)},
        {"ISNOVICEGUIDE", boolField(&StartupConfig::ISNOVICEGUIDE)},
        {"CREATE_GPS", intField(&StartupConfig::CREATE_GPS)},
        {"MAX_BORN_MONSTOR_PER_FAME", intField(&StartupConfig::MAX_BORN_MONSTOR_PER_FAME)},
        {"MAX_PER_FRAME_TIME", setFrameTime},
        {"G_IS_TO_SCRIPTVERSION", boolField(&StartupConfig::G_IS_TO_SCRIPTVERSION)},
        {"CREATE_GPS_OFFSET", intField(&StartupConfig::CREATE_GPS_OFFSET)},
        {"CREATE_GPS_DST", intField(&StartupConfig::CREATE_GPS_DST)},
        {"SHOW_FPS", boolField(&StartupConfig::SHOW_FPS)},
        {"MAX_NUMBER", intField(&StartupConfig::MAX_NUMBER)},
        {"OFFLINE_GAME", intField(&StartupConfig::OFFLINE_GAME)},
        {"BATTLE_SEED", intField(&StartupConfig::BATTLE_SEED)},
        {"MONSTOR_TIP_BODER", intField(&StartupConfig::MONSTOR_TIP_BODER)},
        {"PRIVATE_KEY", textField(&StartupConfig::PRIVATE_KEY)},
        {"OUT_PRIVATE_KEY", textField(&StartupConfig::OUT_PRIVATE_KEY)},
        {"TEST_SELECT", boolField(&StartupConfig::TEST_SELECT)},
        {"DESIGN_RESOLUTION", setResolution},
        {"TARGET_PLATFORM", setPlatform},
        {"DATA_DIR", textField(&StartupConfig::DATA_DIR)},
        {"SERVER_HOST_LOCAL", checkedTextField(&StartupConfig::SERVER_HOST_LOCAL, &StartupConfig::isHostText)},
        {"SERVER_HOST_TEST_SVR", checkedTextField(&StartupConfig::SERVER_HOST_TEST_SVR, &StartupConfig::isHostText)},
        {"SERVER_HOST_TEST_CLIENT",
         checkedTextField(&StartupConfig::SERVER_HOST_TEST_CLIENT, &StartupConfig::isHostText)},
        {"SERVER_HOST_TEST_SVR2", checkedTextField(&StartupConfig::SERVER_HOST_TEST_SVR2, &StartupConfig::isHostText)},
        {"SERVER_HOST_TEST_SVR3", checkedTextField(&StartupConfig::SERVER_HOST_TEST_SVR3, &StartupConfig::isHostText)},
        {"SERVER_HOST_ONLINE", checkedTextField(&StartupConfig::SERVER_HOST_ONLINE, &StartupConfig::isHostText)},
        {"SERVER_WEB_LIVE", checkedTextField(&StartupConfig::SERVER_WEB_LIVE, &StartupConfig::isWebBaseText)},
        {"SERVER_WEB_DEV", checkedTextField(&StartupConfig::SERVER_WEB_DEV, &StartupConfig::isWebBaseText)},
        {"SERVER_ICON_LIVE", checkedTextField(&StartupConfig::SERVER_ICON_LIVE, &StartupConfig::isWebBaseText)},
        {"SERVER_ICON_DEV", checkedTextField(&StartupConfig::SERVER_ICON_DEV, &StartupConfig::isWebBaseText)},
        {"TEST_ACCOUNT", textField(&StartupConfig::TEST_ACCOUNT)},
        {"TEST_PASSWORD", textField(&StartupConfig::TEST_PASSWORD)},
        {"WX_APP_ID", textField(&StartupConfig::WX_APP_ID)},
        {"REGIST_VERIFY_CODE", textField(&StartupConfig::REGIST_VERIFY_CODE)},
        {"REGIST_NICKNAME", textField(&StartupConfig::REGIST_NICKNAME)},
    };
    return table;
}

// Compares exactly, including case, and returns a pointer into the static table, or null for an
// unknown name.
const Field* findField(std::string_view name)
{
    for (const Field& field : fields()) {
        if (name == field.name) {
            return &field;
        }
    }
    return nullptr;
}

} // namespace

const StartupConfig& StartupConfig::get() { return current(); }

// Copies the whole configuration over the shared one, so a version set earlier through setVersion
// is replaced too.
void StartupConfig::set(const StartupConfig& config) { current() = config; }

void StartupConfig::setVersion(std::string version) { current().VERSION = std::move(version); }

bool StartupConfig::apply(const nlohmann::json& values)
{
    if (!values.is_object()) {
        engine::logError("StartupConfig:apply the settings are not an object");
        return false;
    }
    // All changes go to a copy, which replaces this object after the last member has passed. If
    // the third of three members is bad, the first two are dropped with the copy.
    StartupConfig next = *this;
    for (const auto& [name, value] : values.items()) {
        const Field* field = findField(name);
        if (field == nullptr) {
            engine::logError("StartupConfig:apply unknown setting %s", name.c_str());
            return false;
        }
        // The value is left out of the line: some settings are keys and passwords.
        if (!field->set(next, value)) {
            engine::logError("StartupConfig:apply bad value for %s", name.c_str());
            return false;
        }
    }
    // Compares the old and new values, so the limit is lifted just on the switch to 1. Applying
    // {"CREATE_GPS": 1} to the defaults turns 0.033 into 100000; applying it again leaves the
    // limit alone. Standing after the loop, the test does not depend on member order. With
    // separate assignments order counts: a frame time set before the switch is overwritten, one
    // set after it stays.
    if (next.CREATE_GPS == 1 && CREATE_GPS != 1 && !values.contains("MAX_PER_FRAME_TIME")) {
        next.MAX_PER_FRAME_TIME = kGeneratorMaxPerFrameTime;
    }
    *this = std::move(next);
    return true;
}

bool StartupConfig::applyAssignment(std::string_view assignment)
{
    // Splits at the first '=', so DATA_DIR=a=b gives the value "a=b". An empty value is allowed
    // here, but an empty name is not.
    const auto equals = assignment.find('=');
    if (equals == std::string_view::npos || equals == 0) {
        engine::logError("StartupConfig:applyAssignment expected NAME=VALUE");
        return false;
    }
    const std::string name(assignment.substr(0, equals));
    const std::string text(assignment.substr(equals + 1));
    // With exceptions turned off, text that is not JSON comes back as a discarded value. A bare
    // word such as android therefore falls through to plain text, while [960,640] arrives as an
    // array.
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        value = text;
    }
    // A text-valued setting keeps digits as written ("123456" stays a text).
    if (!value.is_string() && findField(name) != nullptr) {
        // Tries the parsed value on a throwaway copy. For TEST_PASSWORD=123456 the parser gives a
        // number, textField refuses it, and the original text is used instead. For DEBUG=2 the
        // number is accepted and kept. A value that fits neither way is reported by apply.
        StartupConfig probe = *this;
        if (!findField(name)->set(probe, value)) {
            value = text;
        }
    }
    // The doubled braces build an object with one member, not an array, which is the form apply
    // requires.
    return apply(nlohmann::json{{name, value}});
}

bool StartupConfig::applyFile(const std::filesystem::path& file)
{
    std::ifstream in(file);
    if (!in) {
        engine::logError("StartupConfig:applyFile cannot read %s", file.string().c_str());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // An empty file gives an empty text, which does not parse and is reported as not JSON.
    const nlohmann::json values = nlohmann::json::parse(text.str(), nullptr, false);
    if (values.is_discarded()) {
        engine::logError("StartupConfig:applyFile %s is not JSON", file.string().c_str());
        return false;
    }
    return apply(values);
}

// Starts from the defaults, not from the shared configuration, and applies each pair as it is met,
// so a later argument overrides an earlier one. The list must not contain the program name, since
// its first entry has to be a flag. The first failure gives up the whole result.
std::optional<StartupConfig> StartupConfig::fromArguments(const std::vector<std::string>& arguments)
{
    StartupConfig config;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool isSettings = argument == "--settings";
        const bool isSet = argument == "--set";
        if (!isSettings && !isSet) {
            engine::logError("StartupConfig:fromArguments unknown argument %s", argument.c_str());
            return std::nullopt;
        }
        if (i + 1 >= arguments.size()) {
            engine::logError("StartupConfig:fromArguments %s needs a value", argument.c_str());
            return std::nullopt;
        }
        // Steps past the value so that the loop does not read it as a flag. The value is taken as
        // it stands, even when it begins with "--".
        const std::string& value = arguments[++i];
        const bool ok = isSettings ? config.applyFile(value) : config.applyAssignment(value);
        if (!ok) {
            return std::nullopt;
        }
    }
    return config;
}

std::vector<std::string> StartupConfig::names()
{
    std::vector<std::string> result;
    for (const Field& field : fields()) {
        result.emplace_back(field.name);
    }
    return result;
}

std::string StartupConfig::buildVersion() { return GAME_RES_VERSION; }

// Runs for each server member whenever a StartupConfig is default-constructed. The build's
// settings are made once and the table just points into them. The keys must match the names passed
// in the header, as an unknown name yields an empty text.
std::string StartupConfig::buildServerSetting(std::string_view name)
{
    static const ServerSettings build = ServerSettings::buildDefaults();
    const std::pair<std::string_view, const std::string*> table[] = {
        {"SERVER_HOST_LOCAL", &build.localHost},
        {"SERVER_HOST_TEST_SVR", &build.testServerSvrHost},
        {"SERVER_HOST_TEST_CLIENT", &build.testSeverClientHost},
        {"SERVER_HOST_TEST_SVR2", &build.testSeverSvr2Host},
        {"SERVER_HOST_TEST_SVR3", &build.testSeverSvr3Host},
        {"SERVER_HOST_ONLINE", &build.onlineHost},
        {"SERVER_WEB_LIVE", &build.liveWebBase},
        {"SERVER_WEB_DEV", &build.devWebBase},
        {"SERVER_ICON_LIVE", &build.liveIconBase},
        {"SERVER_ICON_DEV", &build.devIconBase},
    };
    for (const auto& [key, value] : table) {
        if (key == name) {
            return *value;
        }
    }
    return {};
}

bool StartupConfig::isHostText(std::string_view host)
{
    constexpr std::size_t kMaxHost = 253;
    if (host.empty() || host.size() > kMaxHost || host.front() == '-' || host.front() == '.') {
        return false;
    }
    for (const char c : host) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && (c < '0' || c > '9') && c != '.' && c != '-' && c != ':') {
            return false;
        }
    }
    return true;
}

bool StartupConfig::isWebBaseText(std::string_view base)
{
    std::string_view rest;
    if (base.starts_with("https://")) {
        rest = base.substr(8);
    } else if (base.starts_with("http://")) {
        rest = base.substr(7);
    } else {
        return false;
    }
    // An IPv6 address goes in brackets; its colons are not the port's.
    std::string_view host = rest;
    std::string_view port;
    if (rest.starts_with('[')) {
        const auto close = rest.find(']');
        if (close == std::string_view::npos) {
            return false;
        }
        host = rest.substr(1, close - 1);
        const std::string_view after = rest.substr(close + 1);
        // Behind the closing bracket there may be nothing or a port, so "[::1]80" is refused.
        if (!after.empty() && !after.starts_with(':')) {
            return false;
        }
        port = after.empty() ? after : after.substr(1);
        if (!after.empty() && port.empty()) {
            return false;
        }
    } else if (const auto colon = rest.find(':'); colon != std::string_view::npos) {
        host = rest.substr(0, colon);
        port = rest.substr(colon + 1);
        // A colon without digits is an error. It must be caught here, because below an empty port
        // counts as no port.
        if (port.empty()) {
            return false;
        }
    }
    if (!isHostText(host) || (!rest.starts_with('[') && host.find(':') != std::string_view::npos)) {
        return false;
    }
    if (!port.empty()) {
        int number = 0;
        const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
        // The end pointer must reach the end of the text: "80x" would otherwise read as 80. The
        // range test refuses 0 and 65536, and a number too large for int sets the error code.
        if (error != std::errc() || end != port.data() + port.size() || number < 1 || number > 65535) {
            return false;
        }
    }
    return true;
}
// This and the functions below hand out build values as strings for the header's default member
// initializers.
std::string StartupConfig::buildPrivateKey() { return GAME_PRIVATE_KEY; }
std::string StartupConfig::buildOutPrivateKey() { return GAME_OUT_PRIVATE_KEY; }
std::string StartupConfig::buildTestAccount() { return GAME_TEST_ACCOUNT; }
std::string StartupConfig::buildTestPassword() { return GAME_TEST_PASSWORD; }
std::string StartupConfig::buildWxAppId() { return GAME_WX_APP_ID; }
std::string StartupConfig::buildRegistVerifyCode() { return GAME_REGIST_VERIFY_CODE; }
std::string StartupConfig::buildRegistNickname() { return GAME_REGIST_NICKNAME; }

// The previous settings are copied before the body replaces them. A reference from get would not
// do, as set overwrites the object it refers to. Nested scopes restore correctly because they end
// in reverse order.
ScopedStartupConfig::ScopedStartupConfig(const StartupConfig& config) : _previous(StartupConfig::get())
{
    StartupConfig::set(config);
}

ScopedStartupConfig::~ScopedStartupConfig() { StartupConfig::set(_previous); }
