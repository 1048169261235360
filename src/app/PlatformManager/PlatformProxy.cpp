/*
 * Puts the native platform layer behind one object. Commands go through request() to the native
 * proxy, and the helper proxies for device information and authorisation send theirs back through
 * the same request(). Answers that arrive later reach their callbacks only when pump() runs.
 */
#include "app/PlatformManager/PlatformProxy.h"

#include "app/PlatformManager/PlatformConfig.h"
#include "app/PlatformManager/SystemInfoProxy.h"
#include "app/PlatformManager/WxSdkProxy.h"
#include "native/bridge/PlatformMgrProxy.h"
#include "utils/ModleUtil.h"

PlatformProxy::PlatformProxy(std::unique_ptr<native::IPlatformBackend> backend, TargetPlatform target)
    : _proxy(std::make_unique<native::PlatformMgrProxy>(std::move(backend)))
{
    // The native proxy already exists here, but _systemInfoProxy and _target are not set yet. A
    // maker gets this half-built bridge, so it may keep the reference but must not rely on those
    // two.
    for (const auto& [name, make] : PlatformConfig::SDK()) {
        _sdkDic.emplace(std::string(name), make(*this));
    }
    _systemInfoProxy = std::make_unique<SystemInfoProxy>(*this);
    _target = target;
}

// Defined here because the header only declares the types its unique_ptr members own, and deleting
// them needs the full types.
PlatformProxy::~PlatformProxy() = default;

TargetPlatform PlatformProxy::targetFromName(std::string_view name)
{
    if (name == "windows") {
        return TargetPlatform::Windows;
    }
    if (name == "android") {
        return TargetPlatform::Android;
    }
    if (name == "ios" || name == "iphone") {
        return TargetPlatform::IPhone;
    }
    if (name == "ipad") {
        return TargetPlatform::IPad;
    }
    // Names are compared exactly, so "Windows" with a capital also ends here.
    return TargetPlatform::Other;
}

void PlatformProxy::request(const std::string& command, Callback callback, const nlohmann::json& args)
{
    _proxy->requestPlatform(command, std::move(callback), args);
}

void PlatformProxy::getSystemInfo(Callback callback, const nlohmann::json& ids)
{
    _systemInfoProxy->request(std::move(callback), ids);
}

void PlatformProxy::sendAuthRsq(Callback callback)
{
    // Without a proxy under this name nothing is sent and the callback is never called.
    if (WxSdkProxy* wx = getSDKProxy(PlatformConfig::SDKName::WX)) {
        wx->sendAuthReq(std::move(callback));
    }
}

void PlatformProxy::requestInstall(const std::string& path)
{
    request(std::string(PlatformConfig::Cmd::INSTALLAPP), [](const nlohmann::json&) {},
            nlohmann::json::array({path}));
}

WxSdkProxy* PlatformProxy::getSDKProxy(std::string_view name) const
{
    // The map's transparent comparison lets a string_view be looked up without building a string.
    // The map keeps ownership of the proxy returned.
    const auto found = _sdkDic.find(name);
    return found == _sdkDic.end() ? nullptr : found->second.get();
}

void PlatformProxy::pump() { _proxy->pump(); }

void PlatformProxy::unload()
{
    ModleUtil::unload("app.PlatformManager.PlatformConfig");
    ModleUtil::unload("app.PlatformManager.SystemInfoProxy");
    ModleUtil::unload("app.PlatformManager.SystemInfo");
}
