/*
 * Builds picture paths from configuration cells, and keeps a small queue for the pictures that
 * have to be downloaded. The local lookups are static and hold no state; where they need a cell,
 * it comes from the ConfigMgr passed in. The remote side shares two maps keyed by file name:
 * getRemoteRes answers from _cache, or adds a waiter to _waiting and sends a request, which
 * onLoaded or onLoadedFailed later settles. A file name moves from _waiting to _cache on success,
 * and leaves _waiting without an entry in _cache after the last failed try.
 */
#include "app/ResMgr/ResMgr.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/Define/DEFINE.h"
#include "app/NetMgr/DownloadProxy.h"
#include "engine/base/Log.h"

KIND_DEFINE(ResMgr, IScript, IDownloadSink)

namespace {

// One row of the path table: the cell at (table, id, column) is put into format.
struct LocalPath {
    const char* format;
    const char* table;
    const char* column;
};

// Kinds 1 to 10, in order.
constexpr LocalPath kResPath[] = {
    {DEFINE::res::role::small_icon, "unit_hero", "icon"},
    {DEFINE::res::role::big_icon, "unit_hero", "icon"},
    {DEFINE::res::equip::icon, "item_equip", "res"},
    {DEFINE::res::weapon::icon, "item_weapon", "res"},
    {DEFINE::res::weapon::big_icon, "item_weapon", "res"},
    {DEFINE::res::weapon::res, "item_weapon", "res"},
    {DEFINE::res::weapon::big_res, "item_weapon", "res"},
    {DEFINE::res::skill::active_icon, "skill_active", "icon"},
    {DEFINE::res::skill::passive_icon, "skill_passive", "res_drop"},
    {DEFINE::res::item::icon, "item", "icon"},
};

// Values of the item table's type column; getLocalRes and getResType both branch on them, so the
// two must agree.
constexpr std::int64_t kWeaponItemType = 20;
constexpr std::int64_t kEquipItemType = 21;

// Passes a missing cell on as nothing, so no path is built with a hole in it. A cell that is
// present is filled in as it is.
std::optional<std::string> fill(const char* format, const std::optional<std::string>& cell)
{
    if (!cell) {
        return std::nullopt;
    }
    return DEFINE::fillFormat(format, *cell);
}

} // namespace

ResMgr::ResMgr(const ConfigMgr& configMgr, DownloadRequest download) : _configMgr(configMgr), _download(std::move(download))
{
}

ResMgr::ResMgr(const ConfigMgr& configMgr, DownloadService service) : _configMgr(configMgr)
{
    // The stored function captures this as the download sink, so the manager must stay at one
    // address for as long as the function can be called.
    _download = [this, service = std::move(service)](const std::string& fileName, const std::string& baseUrl,
                                                      bool refresh, const std::string& folder) {
        if (DownloadProxy* proxy = service ? service() : nullptr; proxy != nullptr) {
            proxy->requestAsyLoad(fileName, baseUrl, refresh, this, folder);
        } else {
            engine::logError("ResMgr:getRemoteRes no download service for %s", fileName.c_str());
        }
    };
}

ResMgr::~ResMgr() = default;

std::optional<std::string> ResMgr::getLocalRes(const ConfigMgr& configMgr, ResType kind, std::int64_t id)
{
    const int value = static_cast<int>(kind);
    // ITEM_ICON is 11, one past the table, so it has to be handled before the range check below.
    // Its format depends on the row's type, but the cell still comes from the item table: type 20
    // uses the weapon icon format with the item row's own icon.
    if (kind == ResType::ITEM_ICON) {
        const std::optional<std::int64_t> type = configMgr.getClientInt("item", id, "type");
        if (!type) {
            return std::nullopt;
        }
        const char* format = nullptr;
        if (*type >= 1 && *type <= 13) {
            format = DEFINE::res::item::icon;
        } else if (*type == kWeaponItemType) {
            format = DEFINE::res::weapon::icon;
        } else if (*type == kEquipItemType) {
            format = DEFINE::res::equip::icon;
        } else {
            return std::nullopt;
        }
        return fill(format, configMgr.getClientString("item", id, "icon"));
    }
    // An enum made from a stray number can hold any value, so the range is checked before it
    // becomes an index. Kind 1 reads entry 0 and kind 10 reads entry 9.
    if (value < 1 || value > static_cast<int>(std::size(kResPath))) {
        return std::nullopt;
    }
    const LocalPath& path = kResPath[value - 1];
    return fill(path.format, configMgr.getClientString(path.table, id, path.column));
}

ResType ResMgr::getResType(const ConfigMgr& configMgr, std::int64_t itemId)
{
    // A missing row or cell counts as type 0, which ends up as ITEM_ICON.
    const std::int64_t type = configMgr.getClientInt("item", itemId, "type").value_or(0);
    if (type == kEquipItemType) {
        return ResType::EQUIP_ICON;
    }
    if (type == kWeaponItemType) {
        return ResType::WEAPON_BIG_ICON;
    }
    return ResType::ITEM_ICON;
}

std::optional<std::string> ResMgr::getShopKeyIcon(const ConfigMgr& configMgr, std::int64_t itemId)
{
    return fill(DEFINE::res::img::shop_key, configMgr.getClientString("item", itemId, "icon_small"));
}

std::optional<std::string> ResMgr::getGoodsNameById(const ConfigMgr& configMgr, std::int64_t itemId)
{
    return configMgr.getClientString("item", itemId, "item");
}

std::string ResMgr::getGoldRes() { return DEFINE::res::img::gold_img; }

std::string ResMgr::getDiamondRes() { return DEFINE::res::img::diamond_img; }

EventValue ResMgr::getRemoteRes(std::int64_t id, RemoteCallback callback)
{
    const std::string fileName = std::to_string(id) + ".png";
    // A cached picture is answered inside this call, so callers must be ready for the callback to
    // run before getRemoteRes returns.
    if (auto cached = _cache.find(fileName); cached != _cache.end()) {
        return callback ? callback(fileName, cached->second, id) : EventValue{};
    }
    const ConfigMgr::AddrInfo* addr = _configMgr.getAddrInfo();
    // Without a selected entry there is no base address: the callback is dropped, not queued, and
    // the caller has to ask again later.
    if (addr == nullptr) {
        engine::logError("ResMgr:getRemoteRes no server entry is selected for %s", fileName.c_str());
        return {};
    }
    // Queued before asking, so a report that comes at once still finds its waiter.
    _waiting[fileName].push_back(Waiting{0, std::move(callback), addr->icon_url, id});
    if (_download) {
        _download(fileName, addr->icon_url, false, "");
    }
    return {};
}

void ResMgr::onLoaded(const std::string& fileName, const std::string& localPath)
{
    // A report for a file nobody waits for is ignored and not cached.
    auto found = _waiting.find(fileName);
    if (found == _waiting.end()) {
        return;
    }
    // The waiters are taken out and the path is cached before any callback runs. A callback may
    // call getRemoteRes for the same picture: it then gets the cached path, and the list being
    // walked here does not change.
    std::vector<Waiting> waiting = std::move(found->second);
    _waiting.erase(found);
    _cache[fileName] = localPath;
    for (Waiting& entry : waiting) {
        if (entry.callback) {
            entry.callback(fileName, localPath, entry.id);
        }
    }
}

void ResMgr::onLoadedFailed(const std::string& fileName, const std::string& localPath)
{
    auto found = _waiting.find(fileName);
    if (found == _waiting.end() || found->second.empty()) {
        return;
    }
    // Failures are counted on the first waiter for the whole file, however many wait. With a limit
    // of 3, the first and second failures ask again with refresh set, and the third drops all
    // waiters without calling them. A later getRemoteRes starts again from 0.
    Waiting& first = found->second.front();
    ++first.failures;
    engine::logTagged("ResMgr:onLoadedFailed", "download failed times[%d] strSzName[%s],strLocalFullPath[%s] url[%s]",
                      first.failures, fileName.c_str(), localPath.c_str(), first.baseUrl.c_str());
    if (first.failures >= kMaxFailures) {
        _waiting.erase(found);
        return;
    }
    // Copied because the request may report back at once, and that report can erase the entry that
    // first refers to.
    const std::string baseUrl = first.baseUrl;
    if (_download) {
        _download(fileName, baseUrl, true, "");
    }
}

std::optional<std::string> ResMgr::getCachedPath(const std::string& fileName) const
{
    if (auto found = _cache.find(fileName); found != _cache.end()) {
        return found->second;
    }
    return std::nullopt;
}

std::size_t ResMgr::waitingCount(const std::string& fileName) const
{
    auto found = _waiting.find(fileName);
    return found == _waiting.end() ? 0 : found->second.size();
}
