#pragma once

#include "app/NetMgr/IDownloadSink.h"
#include "app/UI/HeadNode.h"
#include "engine/core/NodeRef.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ConfigMgr;
class DownloadProxy;
class PlazaMgr;

namespace engine {
class FileUtils;
}

// The player's head images. The downloaded picture is kept under the writable folder's
// head folder, named after the account's database id (never after a name from the
// server's address), and shown from there on every later start.
class HeadMgr : public IDownloadSink {
    KIND_CLASS(HeadMgr)
public:
    // Asks the download service for fileName under baseUrl into folder; the reports come
    // back through onLoaded and onLoadedFailed.
    using DownloadRequest = std::function<void(const std::string& fileName, const std::string& baseUrl, bool refresh,
                                               const std::string& folder)>;

    // None is owned; all outlive the manager.
    HeadMgr(PlazaMgr& plazaMgr, const ConfigMgr& configMgr, engine::FileUtils& fileUtils, DownloadRequest download);
    // Downloads go to the service with this manager as their sink: it outlives every head
    // node, so a report after the screen is gone still caches the file.
    HeadMgr(PlazaMgr& plazaMgr, const ConfigMgr& configMgr, engine::FileUtils& fileUtils, DownloadProxy& downloads);
    HeadMgr(const HeadMgr&) = delete;
    HeadMgr& operator=(const HeadMgr&) = delete;

    // A new head node for the player's own head at that address, of that size.
    std::unique_ptr<HeadNode> getHead(const std::string& headUrl, const engine::Size& size);

    // Download reports: the file moves to the cache path and the waiting heads still shown
    // take it; failures and progress change nothing.
    void onLoaded(const std::string& fileName, const std::string& localPath) override;
    void onLoadedFailed(const std::string& fileName, const std::string& localPath) override {}
    void onProgress(const std::string& fileName, double percent) override {}

    // ---- for HeadNode
    // writable folder / head folder / "<account id>.png"; nothing before the lobby login.
    std::optional<std::filesystem::path> cachePath() const;
    // The current hero's small icon, if the player has a current hero.
    std::optional<std::string> heroIcon() const;
    void requestHead(const std::string& fileName, const std::string& baseUrl, HeadNode* node);
    engine::FileUtils& fileUtils() { return _fileUtils; }

private:
    PlazaMgr& _plazaMgr;
    const ConfigMgr& _configMgr;
    engine::FileUtils& _fileUtils;
    DownloadRequest _download;
    std::map<std::string, std::vector<engine::NodeRef<HeadNode>>> _waiting;
};
