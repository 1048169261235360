#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace native {
class IPlatformBackend;
class PlatformMgrProxy;
} // namespace native

class SystemInfoProxy;
class WxSdkProxy;

// The systems the client can run as.
enum class TargetPlatform { Windows, Android, IPhone, IPad, Other };

// The bridge to the native platform layer: named commands with an argument list, answered to
// callbacks on the main thread. Device information comes before request returns; the WeChat
// authorisation comes from a later pump.
class PlatformProxy {
public:
    using Callback = std::function<void(const nlohmann::json& answer)>;

    // The backend is the platform's side (the desktop's, or a scripted fake); the target is
    // the system this run plays, read once.
    PlatformProxy(std::unique_ptr<native::IPlatformBackend> backend, TargetPlatform target);
    ~PlatformProxy();
    PlatformProxy(const PlatformProxy&) = delete;
    PlatformProxy& operator=(const PlatformProxy&) = delete;

    // "windows", "android", "ios" or "iphone", "ipad"; anything else is Other.
    static TargetPlatform targetFromName(std::string_view name);

    void request(const std::string& command, Callback callback, const nlohmann::json& args);
    // `ids`: a bare id, or a list whose first id alone is asked for.
    void getSystemInfo(Callback callback, const nlohmann::json& ids);
    void sendAuthRsq(Callback callback);
    // Hands the package at the local path to the system's installer.
    void requestInstall(const std::string& path);

    bool isIOS() const { return _target == TargetPlatform::IPhone || _target == TargetPlatform::IPad; }
    bool isAndroid() const { return _target == TargetPlatform::Android; }
    bool isWindows() const { return _target == TargetPlatform::Windows; }
    TargetPlatform getTarget() const { return _target; }

    // The SDK proxy of that name, or nullptr.
    WxSdkProxy* getSDKProxy(std::string_view name) const;
    // Delivers the answers that came since the last pump; call once per frame.
    void pump();
    // Forgets the modules of the bridge's configuration and cache classes.
    static void unload();

    native::PlatformMgrProxy& nativeProxy() { return *_proxy; }

private:
    std::unique_ptr<native::PlatformMgrProxy> _proxy;
    std::map<std::string, std::unique_ptr<WxSdkProxy>, std::less<>> _sdkDic;
    std::unique_ptr<SystemInfoProxy> _systemInfoProxy;
    TargetPlatform _target = TargetPlatform::Other;
};
