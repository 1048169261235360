#pragma once

#include "app/PlatformManager/SystemInfo.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>

class PlatformProxy;

// Device-information queries with a cache: an id asked once is answered from the cache after.
class SystemInfoProxy {
public:
    using Callback = std::function<void(const nlohmann::json& answer)>;

    explicit SystemInfoProxy(PlatformProxy& reqProxy) : _reqProxy(&reqProxy) {}

    // `ids` is a bare id or a list whose first element is the id; the callback gets a table
    // keyed by the id's decimal text. Without an id nothing happens.
    void request(Callback callback, const nlohmann::json& ids);

    // The value under the id's decimal text of an answer, as text; nothing when it is missing.
    static std::optional<std::string> valueOf(const nlohmann::json& answer, int id);

    const SystemInfo& info() const { return _info; }

private:
    SystemInfo _info;
    PlatformProxy* _reqProxy;
};
