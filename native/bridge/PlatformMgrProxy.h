#pragma once

#include "native/bridge/IPlatformBackend.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace native {

// The native platform bridge: takes a command text, a callback and an argument list, hands
// the command to its backend and calls the callback with the answer, inside the error
// boundary. Answers the backend gives at once (device information) come during the request;
// the others come from pump(), called once per frame, in the order they were asked.
class PlatformMgrProxy {
public:
    using Callback = std::function<void(const nlohmann::json& answer)>;

    explicit PlatformMgrProxy(std::unique_ptr<IPlatformBackend> backend);
    PlatformMgrProxy(const PlatformMgrProxy&) = delete;
    PlatformMgrProxy& operator=(const PlatformMgrProxy&) = delete;

    void requestPlatform(const std::string& command, Callback callback,
                         const nlohmann::json& args = nlohmann::json::array());
    void pump();
    std::size_t pendingCount() const { return _pending.size(); }
    IPlatformBackend& backend() { return *_backend; }

private:
    struct Pending {
        std::string command;
        Callback callback;
        nlohmann::json answer;
        int remaining = 1;
    };

    std::unique_ptr<IPlatformBackend> _backend;
    std::vector<Pending> _pending;
};

} // namespace native
