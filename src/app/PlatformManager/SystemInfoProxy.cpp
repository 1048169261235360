/*
 * Serves device-information queries from the cache, or sends them over the bridge and stores what
 * comes back. Both ways hand the callback an object keyed by the id's decimal text, so callers can
 * read either with valueOf().
 */
#include "app/PlatformManager/SystemInfoProxy.h"

#include "app/PlatformManager/PlatformConfig.h"
#include "app/PlatformManager/PlatformProxy.h"
#include "app/NetMgr/protoUtil/TableTools.h"
#include "engine/base/ErrorBoundary.h"

namespace {

// Accepts whole numbers only: 8 and [8, 2] both give 8, while [] and the text "8" give nothing.
std::optional<long long> askedId(const nlohmann::json& ids)
{
    const nlohmann::json* id = &ids;
    if (ids.is_array()) {
        if (ids.empty()) {
            return std::nullopt;
        }
        id = &ids.front();
    }
    if (id->is_number_integer()) {
        return id->get<long long>();
    }
    return std::nullopt;
}

} // namespace

void SystemInfoProxy::request(Callback callback, const nlohmann::json& ids)
{
    const std::optional<long long> id = askedId(ids);
    if (!id) {
        return;
    }
    const std::string key = std::to_string(*id);
    if (const nlohmann::json* cached = _info.getInfo(key)) {
        // Wraps the cached value in the shape of a fresh answer: id 8 becomes an object with the
        // key "8".
        nlohmann::json answer = nlohmann::json::object();
        answer[key] = *cached;
        if (callback) {
            engine::guardedCall("SystemInfoProxy:callback", callback, answer);
        }
        return;
    }
    // The lambda holds `this`, so this object must live until the answer has come.
    _reqProxy->request(
        std::string(PlatformConfig::Cmd::QUERY_MAC_INFO),
        [this, callback](const nlohmann::json& answer) {
            // Every entry of the answer is cached, not just the id asked for. An answer that is no
            // object is passed on but not stored, so the same id is asked again next time.
            if (answer.is_object()) {
                for (const auto& [name, value] : answer.items()) {
                    _info.setInfo(name, value);
                }
            }
            if (callback) {
                callback(answer);
            }
        },
        nlohmann::json::array({key}));
}

std::optional<std::string> SystemInfoProxy::valueOf(const nlohmann::json& answer, int id)
{
    if (!answer.is_object()) {
        return std::nullopt;
    }
    const auto found = answer.find(std::to_string(id));
    if (found == answer.end()) {
        return std::nullopt;
    }
    if (found->is_string()) {
        return found->get<std::string>();
    }
    if (found->is_number()) {
        return numberText(*found);
    }
    // Booleans, null, lists and objects have no text form here and count as missing.
    return std::nullopt;
}
