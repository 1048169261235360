/*
 * Chooses how the player logs in and gathers what the login message needs. The constructor asks
 * the platform for device values, which fill their fields as the answers arrive. Login either
 * sends the given credentials through the message proxy or takes the WXLogin path: stored
 * credentials if there are some, else platform authorisation, then a web request whose reply gives
 * the account and password to store and send. Asynchronous answers hold only a weak pointer to the
 * proxy, so those arriving after its destruction are dropped.
 */
#include "app/LoginManager/LoginProxy.h"

#include "app/LoginManager/ILoginContext.h"
#include "app/LoginManager/LoginMsgProxy.h"
#include "app/NetMgr/HttpProxy.h"
#include "app/PlatformManager/PlatformProxy.h"
#include "config/StartupConfig.h"
#include "engine/base/Log.h"
#include "native/bridge/PlatformCommands.h"
#include "native/crypto/Md5.h"
#include "native/http/UrlEscape.h"
#include "native/storage/ProtectedStorage.h"

#include <cstdio>
#include <string_view>

namespace {

// Empty text counts as blank too, since the search finds nothing in it: "" and " \n" are blank, "
// a" is not.
bool isBlank(std::string_view text)
{
    return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos;
}

// The value under the id's decimal text: "0" when the table lacks it, nothing without a table.
std::optional<std::string> infoValue(const nlohmann::json& answer, int id)
{
    if (!answer.is_object()) {
        return std::nullopt;
    }
    const auto found = answer.find(std::to_string(id));
    if (found == answer.end() || found->is_null()) {
        return std::string("0");
    }
    // dump() would put quotes around a text, so texts are taken as they are; the number 5 becomes
    // "5".
    return found->is_string() ? found->get<std::string>() : found->dump();
}

// A JSON text or number as text; nothing for anything else.
std::optional<std::string> textOf(const nlohmann::json& value)
{
    if (value.is_string()) {
        return value.get<std::string>();
    }
    // Only whole numbers are turned into text: 12 gives "12", while 1.5 and true give nothing.
    if (value.is_number_integer()) {
        return value.dump();
    }
    return std::nullopt;
}

// Android gives 1, Windows 0 and any other platform 2; the result goes out as the clienttype
// parameter of the web login.
int clientTypeOf(const StartupConfig& config)
{
    if (config.isAndroid()) {
        return 1;
    }
    return config.isWindows() ? 0 : 2;
}

} // namespace

LoginProxy::LoginProxy(PlatformProxy& platform, HttpProxy& http, LoginMsgProxy& msgProxy, ILoginContext& context,
                       native::ProtectedStorage& storage)
    : _platform(platform),
      _http(http),
      _msgProxy(msgProxy),
      _context(context),
      _storage(storage),
      _clientType(clientTypeOf(StartupConfig::get())),
      _alive(std::make_shared<LoginProxy*>(this))
{
    const std::weak_ptr<LoginProxy*> alive = _alive;
    const auto ask = [&, alive](int id, std::string LoginProxy::*field) {
        // The inner callback copies the weak pointer, id and field, because the constructor's
        // locals may be gone when the answer comes.
        _platform.getSystemInfo(
            [alive, id, field](const nlohmann::json& answer) {
                const auto self = alive.lock();
                if (!self) {
                    return;
                }
                // An answer that is no table leaves the field as it was; a table without the id
                // sets it to "0".
                if (auto value = infoValue(answer, id)) {
                    (*self)->*field = std::move(*value);
                }
            },
            id);
    };
    ask(native::DeviceInfoId::kMacId, &LoginProxy::_macId);
    ask(native::DeviceInfoId::kChannel, &LoginProxy::_channel);
    ask(native::DeviceInfoId::kSysModel, &LoginProxy::_deviceName);
}

LoginProxy::~LoginProxy() = default;

void LoginProxy::Login(int loginType, const std::string& account, const std::string& password)
{
    if (loginType == LOGINTYPE::default_) {
        DefaultLogin(account, password);
    } else if (loginType == LOGINTYPE::WXLogin) {
        WXLogin();
    }
}

void LoginProxy::DefaultLogin(const std::string& account, const std::string& password, int loginType)
{
    // Kept for onLoginRefused, which has to know which kind of login was turned down.
    _lastLoginType = loginType;
    _msgProxy.sendLogin(account, password, loginType, _channel, _macId, _deviceName);
}

void LoginProxy::reLogin()
{
    const StartupConfig& config = StartupConfig::get();
    if (!config.isWindows()) {
        Login(LOGINTYPE::WXLogin);
        return;
    }
    const std::string userName = storedValue(kUserName);
    const std::string passWard = storedValue(kPassWard);
    // Both stored values are needed; a name without a password falls back to the configured test
    // account.
    if (!userName.empty() && !passWard.empty()) {
        Login(LOGINTYPE::default_, userName, passWard);
    } else {
        Login(LOGINTYPE::default_, config.TEST_ACCOUNT, config.TEST_PASSWORD);
    }
}

void LoginProxy::WXLogin()
{
    const std::string account = storedValue(KEY::account);
    const std::string digest = storedValue(KEY::pwd);
    // The stored password is already a digest and is sent unchanged. After resetAccountInfo both
    // values are empty, so the next call goes on to authorisation.
    if (!isBlank(account) && !isBlank(digest)) {
        DefaultLogin(account, digest, LOGINTYPE::WXLogin);
        return;
    }
    const std::weak_ptr<LoginProxy*> alive = _alive;
    _platform.sendAuthRsq([alive](const nlohmann::json& answer) {
        if (const auto self = alive.lock()) {
            (*self)->onAuthorised(answer);
        }
    });
}

void LoginProxy::onAuthorised(const nlohmann::json& answer)
{
    // The order matters: operator[] on a const JSON object must not be used with a missing key, so
    // contains() is asked first.
    if (!answer.is_object() || !answer.contains("data") || !answer["data"].is_string()) {
        return;
    }
    // "data" is a text that holds JSON itself. With exceptions off, malformed text gives a
    // discarded value, which fails the is_object check.
    const nlohmann::json data = nlohmann::json::parse(answer["data"].get<std::string>(), nullptr, false);
    if (!data.is_object()) {
        return;
    }
    const auto errCode = data.find("errCode");
    // Only the integer 0 goes on; a missing code or the text "0" stops here.
    if (errCode == data.end() || !errCode->is_number_integer() || errCode->get<long long>() != 0) {
        return;
    }
    const std::string code = textOf(data.value("code", nlohmann::json())).value_or(std::string());
    const ServerInfo* entry = _context.getAddrInfo();
    if (entry == nullptr) {
        engine::logError("LoginProxy:WXLogin no server entry is selected");
        return;
    }
    const StartupConfig& config = StartupConfig::get();
    using native::urlEscape;
    // Values are escaped so that a code such as a&b cannot start a new parameter. The "?" is added
    // here, so wxLogin_url has to come without a query.
    const std::string url = entry->wxLogin_url + "?appid=" + urlEscape(config.WX_APP_ID) + "&code=" + urlEscape(code) +
                            "&buffhd=" + urlEscape(_macId) + "&clienttype=" + std::to_string(_clientType) +
                            "&machinename=" + urlEscape(_deviceName) + "&gametype=" + kGameType +
                            "&channel=" + urlEscape(_context.getChannel().value_or(std::string()));
    const std::weak_ptr<LoginProxy*> alive = _alive;
    _http.requestGet(url, kWxLoginTimeoutMs, [alive](int result, const std::string& body) {
        if (const auto self = alive.lock()) {
            (*self)->onWebReply(result, body);
        }
    });
}

void LoginProxy::onWebReply(int result, const std::string& body)
{
    if (result == 0) {
        return;
    }
    const nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
    if (!reply.is_object()) {
        return;
    }
    const nlohmann::json status = reply.value("status", nlohmann::json());
    // The comparison is between JSON values, so the text "1" does not equal 1, and a missing
    // status is null and stops at the next check.
    if (status == 0) {
        const auto info = textOf(reply.value("info", nlohmann::json()));
        engine::logInfo("LoginProxy:WXLogin %s", info.value_or(std::string()).c_str());
        return;
    }
    if (status != 1) {
        return;
    }
    const auto account = textOf(reply.value("account", nlohmann::json()));
    const auto password = textOf(reply.value("password", nlohmann::json()));
    if (!account || account->empty() || !password) {
        return;
    }
    // Stored and sent in the same form, so a later WXLogin can repeat this login from storage
    // without the web request.
    const std::string digest = native::getStringMd5(*password);
    store(KEY::account, *account);
    store(KEY::pwd, digest);
    DefaultLogin(*account, digest, LOGINTYPE::WXLogin);
}

void LoginProxy::resetAccountInfo()
{
    // The keys are emptied, not removed; WXLogin treats empty values as having no account.
    store(KEY::account, "");
    store(KEY::pwd, "");
}

void LoginProxy::onLoginRefused()
{
    // A refused login of another type did not use the stored pair, so it stays.
    if (_lastLoginType == LOGINTYPE::WXLogin) {
        resetAccountInfo();
    }
}

std::string LoginProxy::storedValue(const char* key) const { return _storage.getStringForKey(key); }

void LoginProxy::store(const char* key, const std::string& value)
{
    if (!_storage.setStringForKey(key, value)) {
        engine::logError("LoginProxy:store cannot keep %s", key);
    }
}
