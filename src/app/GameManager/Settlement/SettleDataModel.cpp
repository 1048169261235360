/*
 * Turns a balance reply into one record of fixed shape for the settlement pop-ups. genData reads
 * the fields leniently, moves the earned stars to the front and cuts each list to its announced
 * count. It replaces the stored record only as its last step, so a refused reply leaves the
 * previous one whole. isWin answers from that stored record.
 */
#include "app/GameManager/Settlement/SettleDataModel.h"

#include "engine/base/Log.h"

#include <array>
#include <string>
#include <utility>

KIND_DEFINE(SettleDataModel, IScript)

using nlohmann::json;

namespace {

// A missing or non-numeric field reads as 0, and a float loses its fraction, so 2.9 gives 2.
std::int64_t number(const json& record, const char* key)
{
    const auto found = record.find(key);
    if (found == record.end() || !found->is_number()) {
        return 0;
    }
    return found->is_number_float() ? static_cast<std::int64_t>(found->get<double>()) : found->get<std::int64_t>();
}

// A repeated record arrives as one record when there is one, as a list when there are more.
json asList(const json& record, const char* key)
{
    const auto found = record.find(key);
    if (found == record.end()) {
        return json::array();
    }
    if (found->is_array()) {
        return *found;
    }
    if (found->is_object()) {
        return json::array({*found});
    }
    // Null, text or a number under the key counts as no records.
    return json::array();
}

// The first `count` records (at most what the list holds), as {nid, nnum}.
json firstRecords(const json& list, std::int64_t count)
{
    json out = json::array();
    // A count of 0 or less gives an empty list, and a count of 5 on a list of 2 gives 2 records.
    for (std::size_t i = 0; i < list.size() && static_cast<std::int64_t>(i) < count; ++i) {
        const json& item = list[i];
        // An entry that is not a record keeps its place, with both numbers 0.
        out.push_back({{"nid", item.is_object() ? number(item, "nid") : 0},
                       {"nnum", item.is_object() ? number(item, "nnum") : 0}});
    }
    return out;
}

} // namespace

// Filling the record at once makes _curData an object from the start, which isWin needs because
// json::value throws on other types. Until a reply arrives, isWin is true, as the sample has
// nstate 0.
SettleDataModel::SettleDataModel() { genData(sampleReply()); }

json SettleDataModel::sampleReply()
{
    return {{"nstate", 0},
            {"nstarstatus1", 1},
            {"nstarstatus2", 0},
            {"nstarstatus3", 0},
            {"nstarrequire1", 1},
            {"nstarrequire2", 2},
            {"nstarrequire3", 3},
            {"npickarrsize", 1},
            {"npickarr", {{{"nid", 1}, {"nnum", 1}}}},
            {"nstar1pool", {{{"nid", 1}, {"nnum", 1}}}},
            {"nstar2pool", json::array()},
            {"nstar3pool", json::array()}};
}

bool SettleDataModel::genData(const json& reply)
{
    if (!reply.is_object()) {
        engine::logError("SettleDataModel:genData the balance reply is not a record");
        return false;
    }
    // Status, requirement and rewards sit together so that a swap moves all three.
    struct Star {
        std::int64_t status = 0;
        std::int64_t require = 0;
        json pool;
    };
    std::array<Star, kStarCount> stars;
    for (int k = 0; k < kStarCount; ++k) {
        const std::string n = std::to_string(k + 1);
        stars[k].status = number(reply, ("nstarstatus" + n).c_str());
        stars[k].require = number(reply, ("nstarrequire" + n).c_str());
        stars[k].pool = asList(reply, ("nstar" + n + "pool").c_str());
    }
    // Earned stars move to the front in their order: steps for star 3, star 2, then 3 again.
    for (int k : {2, 1, 2}) {
        // Statuses 0, 1, 1 show why star 3 gets a second step: the first step changes nothing, the
        // second gives 1, 0, 1 and the third 1, 1, 0. An earned star only ever swaps with an
        // unearned one, so earned stars keep their order.
        if (stars[k].status != 0 && stars[k - 1].status == 0) {
            std::swap(stars[k], stars[k - 1]);
        }
    }
    const std::int64_t pickCount = number(reply, "npickarrsize");
    json data = {{"nstate", number(reply, "nstate")}, {"npickarrsize", pickCount}};
    const json picks = asList(reply, "npickarr");
    // A short list is logged but still used. npickarrsize keeps the announced number, so it can be
    // larger than the length of npickarr.
    if (pickCount > static_cast<std::int64_t>(picks.size())) {
        engine::logError("SettleDataModel:genData %lld picks announced, %zu sent", static_cast<long long>(pickCount),
                         picks.size());
    }
    data["npickarr"] = firstRecords(picks, pickCount);
    json pools = json::array();
    for (int k = 0; k < kStarCount; ++k) {
        const std::string n = std::to_string(k + 1);
        data["nstarstatus" + n] = stars[k].status;
        data["nstarrequire" + n] = stars[k].require;
        // The status doubles as the number of rewards: status 2 with three records in the pool
        // keeps the first two.
        pools.push_back(stars[k].status != 0 ? firstRecords(stars[k].pool, stars[k].status) : json::array());
    }
    data["nstarpool"] = std::move(pools);
    _curData = std::move(data);
    return true;
}

// An nstate of 0 means a win; the fallback of 1 would count as a loss.
bool SettleDataModel::isWin() const { return _curData.value("nstate", std::int64_t{1}) == 0; }
