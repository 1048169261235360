#pragma once

#include "app/EventMgr/EventValue.h"
#include "app/GameManager/IScript.h"
#include "app/NetMgr/IDownloadSink.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class ConfigMgr;
class DownloadProxy;

// Kinds of local picture.
enum class ResType {
    HERO_SMALL_ICON = 1,
    HERO_BIG_ICON = 2,
    EQUIP_ICON = 3,
    WEAPON_ICON = 4,
    WEAPON_BIG_ICON = 5,
    WEAPON_RES = 6,
    WEAPON_BIG_RES = 7,
    SKILL_ICON = 8,
    PASSIVE_SKILL_ICON = 9,
    TOOLS_ICON = 10,
    ITEM_ICON = 11,
};

// Paths of the local pictures by kind and configuration id, and pictures that are not
// shipped (goods pictures) fetched once per id from the selected entry's icon store, with
// up to three tries, the downloaded file's path kept for the rest of the run.
class ResMgr : public IScript, public IDownloadSink {
    KIND_CLASS(ResMgr)
public:
    // Answers (file name, local path, id) for a picture; what it returns goes back to the
    // caller of getRemoteRes when the picture was already there.
    using RemoteCallback =
        std::function<EventValue(const std::string& fileName, const std::string& localPath, std::int64_t id)>;
    // Asks the download service for fileName under baseUrl into folder (under the writable
    // folder); its reports come back through onLoaded and onLoadedFailed.
    using DownloadRequest = std::function<void(const std::string& fileName, const std::string& baseUrl, bool refresh,
                                               const std::string& folder)>;

    static constexpr int kMaxFailures = 3;

    // The network manager's download service, or nullptr while there is none.
    using DownloadService = std::function<DownloadProxy*()>;

    // Neither is owned; the store outlives the manager.
    ResMgr(const ConfigMgr& configMgr, DownloadRequest download);
    // Downloads go to the service with this manager as their sink; the service is looked up
    // at every request, since the manager is made before the network manager.
    ResMgr(const ConfigMgr& configMgr, DownloadService service);
    ~ResMgr() override;

    // ---- local pictures (no remote state)
    // The kind's path filled with the cell of the id's row; nothing for an unknown kind or
    // an item type that has no picture kind.
    static std::optional<std::string> getLocalRes(const ConfigMgr& configMgr, ResType kind, std::int64_t id);
    static ResType getResType(const ConfigMgr& configMgr, std::int64_t itemId);
    static std::optional<std::string> getShopKeyIcon(const ConfigMgr& configMgr, std::int64_t itemId);
    static std::optional<std::string> getGoodsNameById(const ConfigMgr& configMgr, std::int64_t itemId);
    static std::string getGoldRes();
    static std::string getDiamondRes();

    // ---- remote pictures
    // The picture "<id>.png": the callback runs at once (and its result is returned) when
    // it is cached, else when the download arrives, or never when it fails three times.
    EventValue getRemoteRes(std::int64_t id, RemoteCallback callback);
    void onLoaded(const std::string& fileName, const std::string& localPath) override;
    void onLoadedFailed(const std::string& fileName, const std::string& localPath) override;
    void onProgress(const std::string& fileName, double percent) override {}

    // The cached path of a file name, or nothing.
    std::optional<std::string> getCachedPath(const std::string& fileName) const;
    std::size_t waitingCount(const std::string& fileName) const;

private:
    struct Waiting {
        int failures = 0;
        RemoteCallback callback;
        std::string baseUrl;
        std::int64_t id = 0;
    };

    const ConfigMgr& _configMgr;
    DownloadRequest _download;
    std::map<std::string, std::string> _cache;
    std::map<std::string, std::vector<Waiting>> _waiting;
};
