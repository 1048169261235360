/*
 * Turns a finished download into the account's cached picture and passes it to the heads that
 * asked for it. requestHead files the node in _waiting under the file name and starts the
 * download; the report reaches onLoaded under that same name, which moves the file to cachePath
 * and gives the new path to the nodes that still exist.
 */
#include "app/HeadMgr/HeadMgr.h"

#include "app/Define/DEFINE.h"
#include "app/NetMgr/DownloadProxy.h"
#include "app/PlazaManager/PlazaMgr.h"
#include "app/ResMgr/ResMgr.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

KIND_DEFINE(HeadMgr, IDownloadSink)

HeadMgr::HeadMgr(PlazaMgr& plazaMgr, const ConfigMgr& configMgr, engine::FileUtils& fileUtils, DownloadRequest download)
    : _plazaMgr(plazaMgr), _configMgr(configMgr), _fileUtils(fileUtils), _download(std::move(download))
{
}

HeadMgr::HeadMgr(PlazaMgr& plazaMgr, const ConfigMgr& configMgr, engine::FileUtils& fileUtils,
                 DownloadProxy& downloads)
    : _plazaMgr(plazaMgr), _configMgr(configMgr), _fileUtils(fileUtils)
{
    _download = [this, &downloads](const std::string& fileName, const std::string& baseUrl, bool refresh,
                                   const std::string& folder) {
        downloads.requestAsyLoad(fileName, baseUrl, refresh, this, folder);
    };
}

std::unique_ptr<HeadNode> HeadMgr::getHead(const std::string& headUrl, const engine::Size& size)
{
    return std::make_unique<HeadNode>(*this, headUrl, size);
}

std::optional<std::filesystem::path> HeadMgr::cachePath() const
{
    const std::optional<std::int64_t> dbid = _plazaMgr.getPlazaActorMgr()->getModel()->getDBID();
    if (!dbid) {
        return std::nullopt;
    }
    return _fileUtils.getWritablePath() / DEFINE::res::img::head_path / (std::to_string(*dbid) + ".png");
}

std::optional<std::string> HeadMgr::heroIcon() const
{
    const std::shared_ptr<HeroRecord> hero = _plazaMgr.getHeroMgr()->getModel()->getCurHeroInfo();
    if (!hero) {
        return std::nullopt;
    }
    return ResMgr::getLocalRes(_configMgr, ResType::HERO_SMALL_ICON, hero->nid);
}

void HeadMgr::requestHead(const std::string& fileName, const std::string& baseUrl, HeadNode* node)
{
    // The node is filed before the download starts, so a report that arrives during the call
    // already finds it. Nodes asking for the same file share one entry, and the first report
    // serves them all.
    _waiting[fileName].emplace_back(node);
    if (_download) {
        _download(fileName, baseUrl, true, DEFINE::res::img::head_path);
    }
}

void HeadMgr::onLoaded(const std::string& fileName, const std::string& localPath)
{
    auto found = _waiting.find(fileName);
    if (found == _waiting.end()) {
        return;
    }
    // The list is taken out and its entry erased first, so the early returns below leave nothing
    // behind and a head that calls requestHead again starts a new list instead of changing the one
    // being walked.
    std::vector<engine::NodeRef<HeadNode>> heads = std::move(found->second);
    _waiting.erase(found);
    // The account id is read again: it names the picture, whatever the server's address called it.
    const std::optional<std::filesystem::path> cache = cachePath();
    if (!cache) {
        engine::logError("HeadMgr:onLoaded no account id to keep %s under", fileName.c_str());
        return;
    }
    if (!_fileUtils.renameFile(localPath, *cache)) {
        return;
    }
    for (const engine::NodeRef<HeadNode>& head : heads) {
        if (HeadNode* node = head.get(); node != nullptr) {
            node->replaceImage(cache->string());
        }
    }
}
