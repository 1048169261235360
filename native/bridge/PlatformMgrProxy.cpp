/*
 * Passes requests to the backend and delivers the answers, either inside the request or from a
 * later pump. Delayed answers sit in one pending list, and each pump counts them down and calls
 * those that are due. Callbacks may make new requests while a pump is running.
 */
#include "native/bridge/PlatformMgrProxy.h"

#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"

namespace native {

nlohmann::json unavailableAnswer(const std::string& command)
{
    nlohmann::json answer = {{"errCode", -1}, {"msg", command + " is not available on this platform"}};
    if (command == "WX_LOGIN") {
        answer["data"] = nlohmann::json{{"errCode", -1}, {"code", ""}}.dump();
    }
    return answer;
}

PlatformMgrProxy::PlatformMgrProxy(std::unique_ptr<IPlatformBackend> backend) : _backend(std::move(backend))
{
    engine::check(_backend != nullptr, "PlatformMgrProxy needs a backend");
}

void PlatformMgrProxy::requestPlatform(const std::string& command, Callback callback, const nlohmann::json& args)
{
    // The backend gets an array in each case: null becomes [] and a lone value such as 3 becomes
    // [3].
    const nlohmann::json list = args.is_array() ? args
        : args.is_null()                        ? nlohmann::json::array()
                                                : nlohmann::json::array({args});
    PlatformAnswer answer = _backend->handle(command, list);
    if (answer.delayPumps == PlatformAnswer::kNever) {
        return;
    }
    if (answer.delayPumps == PlatformAnswer::kNow) {
        if (callback) {
            engine::guardedCall("PlatformMgrProxy:requestPlatform", callback, answer.answer);
        }
        return;
    }
    _pending.push_back({command, std::move(callback), std::move(answer.answer), answer.delayPumps});
}

void PlatformMgrProxy::pump()
{
    std::vector<Pending> current;
    current.swap(_pending);
    std::vector<Pending> due;
    std::vector<Pending> waiting;
    for (auto& item : current) {
        // A delay of 1 reaches 0 on the first pump and is due; a delay of 2 waits for the second.
        if (--item.remaining <= 0) {
            due.push_back(std::move(item));
        } else {
            waiting.push_back(std::move(item));
        }
    }
    // Requests made by the callbacks below queue up behind the answers still waiting.
    _pending = std::move(waiting);
    // The due items are in a local list, so a callback that adds to _pending cannot disturb this
    // loop.
    for (auto& item : due) {
        if (item.callback) {
            engine::guardedCall("PlatformMgrProxy:answer", item.callback, item.answer);
        }
    }
}

} // namespace native
