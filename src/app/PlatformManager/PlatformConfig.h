#pragma once

#include "app/PlatformManager/MacInfo.h"

#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

class PlatformProxy;
class WxSdkProxy;

// Command texts, device-information ids and the SDK proxies of the platform bridge.
namespace PlatformConfig {

namespace SDKName {
inline constexpr std::string_view WX = "WX";
} // namespace SDKName

namespace Cmd {
inline constexpr std::string_view INSTALLAPP = "INSTALL_APP";
inline constexpr std::string_view QUERY_MAC_INFO = "QUERY_MAC_INFO";
inline constexpr std::string_view WX_LOING = "WX_LOGIN";
} // namespace Cmd

// The SDK proxy class per SDK name, as a maker given the bridge.
using SdkFactory = std::function<std::unique_ptr<WxSdkProxy>(PlatformProxy&)>;
const std::vector<std::pair<std::string_view, SdkFactory>>& SDK();

inline void unload() {}

} // namespace PlatformConfig
