/*
 * Holds the table of SDK makers, built on the first call of SDK() and handed out by reference from
 * then on.
 */
#include "app/PlatformManager/PlatformConfig.h"

#include "app/PlatformManager/WxSdkProxy.h"

namespace PlatformConfig {

const std::vector<std::pair<std::string_view, SdkFactory>>& SDK()
{
    static const std::vector<std::pair<std::string_view, SdkFactory>> table = {
        {SDKName::WX, [](PlatformProxy& bridge) { return std::make_unique<WxSdkProxy>(bridge); }},
    };
    return table;
}

} // namespace PlatformConfig
