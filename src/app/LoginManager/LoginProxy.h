#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace native {
class ProtectedStorage;
}

class HttpProxy;
class ILoginContext;
class LoginMsgProxy;
class PlatformProxy;

// The login flows: the account login of the development build and the WeChat login of
// phones, and the credentials that later logins reuse. The four credentials live only in the
// protected storage and never reach a log line.
class LoginProxy {
public:
    struct LOGINTYPE {
        static constexpr int default_ = 0;
        static constexpr int WXLogin = 3;
    };

    struct KEY {
        static constexpr const char* account = "user_login_account";
        static constexpr const char* pwd = "user_login_pwd";
    };
    // The registered account of this device (registration panel).
    static constexpr const char* kUserName = "userName";
    static constexpr const char* kPassWard = "passWard";

    static constexpr long kWxLoginTimeoutMs = 3000;
    static constexpr const char* kGameType = "1";

    // Asks the platform for the device id, the channel and the device model. All must outlive
    // the proxy.
    LoginProxy(PlatformProxy& platform, HttpProxy& http, LoginMsgProxy& msgProxy, ILoginContext& context,
               native::ProtectedStorage& storage);
    ~LoginProxy();
    LoginProxy(const LoginProxy&) = delete;
    LoginProxy& operator=(const LoginProxy&) = delete;

    // Type 0 with (account, password) is the account login, type 3 the WeChat login; any
    // other type does nothing.
    void Login(int loginType, const std::string& account = {}, const std::string& password = {});
    void DefaultLogin(const std::string& account, const std::string& password, int loginType = LOGINTYPE::default_);
    void WXLogin();
    // The one choice of login: by account on the development build, by WeChat on phones.
    void reLogin();
    void resetAccountInfo();
    // A refused WeChat login drops the stored pair, so the next attempt authorises afresh.
    void onLoginRefused();

    const std::string& getMacId() const { return _macId; }
    const std::string& getDeviceName() const { return _deviceName; }
    const std::string& getChannel() const { return _channel; }
    int getClientType() const { return _clientType; }

private:
    void onAuthorised(const nlohmann::json& answer);
    void onWebReply(int result, const std::string& body);
    std::string storedValue(const char* key) const;
    void store(const char* key, const std::string& value);

    PlatformProxy& _platform;
    HttpProxy& _http;
    LoginMsgProxy& _msgProxy;
    ILoginContext& _context;
    native::ProtectedStorage& _storage;
    std::string _macId = "0";
    std::string _deviceName = "0";
    std::string _channel = "0";
    int _clientType = 2;
    int _lastLoginType = -1;
    // Answers that arrive after the proxy is gone are dropped.
    std::shared_ptr<LoginProxy*> _alive;
};
