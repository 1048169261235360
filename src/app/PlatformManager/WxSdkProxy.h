#pragma once

#include <nlohmann/json.hpp>

#include <functional>

class PlatformProxy;

// The WeChat authorisation through the platform bridge. Its answer holds `data`, a JSON text
// with errCode (0 when the player agreed) and code.
class WxSdkProxy {
public:
    using Callback = std::function<void(const nlohmann::json& answer)>;

    explicit WxSdkProxy(PlatformProxy& reqProxy) : _reqProxy(&reqProxy) {}

    void sendAuthReq(Callback callback);

private:
    PlatformProxy* _reqProxy;
};
