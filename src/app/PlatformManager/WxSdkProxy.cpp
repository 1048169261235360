/*
 * Sends the WeChat login command without arguments and passes the answer on unread; an empty
 * callback is allowed and drops the answer.
 */
#include "app/PlatformManager/WxSdkProxy.h"

#include "app/PlatformManager/PlatformConfig.h"
#include "app/PlatformManager/PlatformProxy.h"

void WxSdkProxy::sendAuthReq(Callback callback)
{
    _reqProxy->request(
        std::string(PlatformConfig::Cmd::WX_LOING),
        [callback](const nlohmann::json& answer) {
            if (callback) {
                callback(answer);
            }
        },
        nlohmann::json::array());
}
