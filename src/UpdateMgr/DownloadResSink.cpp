/*
 * Drives a resource update as a state machine fed by download callbacks. The manifest comes first;
 * its entries are compared with the local ones, and the paths that differ form _waiting, the files
 * whose answer is outstanding. An answer takes its name out of that set, and once it is empty
 * checkFinishUpdate either asks again for what is still needed or has moveFiles put the files in
 * place. _state decides which callbacks count, so late or repeated ones are ignored. The update
 * ends in finishHotUpdate or in fail.
 */
#include "UpdateMgr/DownloadResSink.h"

#include "UpdateMgr/UpdateFileMover.h"
#include "UpdateMgr/UpdateLayer.h"
#include "UpdateMgr/UpdateMgr.h"
#include "UpdateMgr/UpdateView.h"
#include "app/Define/FillFormat.h"
#include "app/Define/Language.h"
#include "app/NetMgr/DownloadProxy.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "native/crypto/Md5.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <system_error>

KIND_DEFINE(DownloadResSink, IDownloadSink)

namespace {

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string chinese(const char* key) { return Language::text(Language::chinese, key); }

} // namespace

DownloadResSink::DownloadResSink(UpdateMgr& mgr, std::vector<std::string> localLines)
    : _mgr(mgr), _localLines(std::move(localLines)), _baseUrl(mgr.getDownloadUrl())
{
    if (!mgr.getDownloadList().empty()) {
        _configName = mgr.getDownloadList().back().fileName;
        _configSize = UpdateMgr::sizeValue(mgr.getDownloadList().back().size).value_or(0.0);
    }
}

std::string DownloadResSink::getSavePath() const { return _mgr.getTmpSaveFolder(); }

void DownloadResSink::onProgress(const std::string& fileName, double percent)
{
    // A non-finite percent would spoil the sum in showProgress, so it is dropped; the others are
    // clamped. A file of 2000 bytes at 25 percent counts as 500.
    if (_state == DownloadRes && _waiting.count(fileName) != 0 && std::isfinite(percent)) {
        const double share = std::clamp(percent, 0.0, 100.0) / 100.0;
        _arriving[fileName] = static_cast<double>(_downloadDict.at(fileName).entry.byteCount) * share;
        showProgress();
        return;
    }
    if (_state != DownloadConfig || fileName != _configName) {
        return;
    }
    const std::string text = DEFINE::fillFormat(chinese("DOWLOADEDCONFIG"), changeFormat(_configSize * percent / 100.0),
                                                changeFormat(_configSize));
    _mgr.getScence()->getLayer()->updateLoad(percent, text);
}

void DownloadResSink::onLoaded(const std::string& fileName, const std::string& localPath)
{
    if (_state == DownloadConfig && fileName == _configName) {
        // Leaving DownloadConfig before the file is read makes a second answer for the manifest
        // fall through to the check below and be ignored.
        _state = parseConfig;
        _configLocal = localPath;
        const auto text = engine::FileUtils::getInstance().readText(localPath);
        if (!text) {
            fail("the manifest cannot be read");
            return;
        }
        if (!readyParseConfig(_localLines, ResManifest::splitLines(*text))) {
            fail("the manifest is refused");
            return;
        }
        updateRes();
        return;
    }
    // erase gives 0 for a name that is not waited for, so a file answered twice is counted once.
    if (_state != DownloadRes || _waiting.erase(fileName) == 0) {
        return;
    }
    _arriving.erase(fileName);
    auto& item = _downloadDict.at(fileName);
    // Only a verified file loses its needed flag; a refused one keeps it and is picked up again by
    // checkFinishUpdate.
    if (verify(fileName, localPath)) {
        item.needed = false;
        _loaded += static_cast<double>(item.entry.byteCount);
        showProgress();
    } else {
        std::error_code error;
        std::filesystem::remove(localPath, error);
        showProgress(); // its bytes no longer count
    }
    if (_waiting.empty()) {
        checkFinishUpdate();
    }
}

void DownloadResSink::onLoadedFailed(const std::string& fileName, const std::string& /*localPath*/)
{
    if (_state == DownloadConfig && fileName == _configName) {
        // _configTries starts at 1 for the request already made, so a limit of 3 allows two more.
        // The state stays DownloadConfig, so the next answer is accepted.
        if (_configTries >= _mgr.getOptions().maxManifestTries) {
            fail("the manifest cannot be downloaded");
            return;
        }
        ++_configTries;
        engine::logInfo("DownloadResSink: manifest download failed; try %d", _configTries);
        _mgr.getDownloadProxy()->requestAsyLoad(_configName, _baseUrl, true, this, getSavePath());
        return;
    }
    if (_state != DownloadRes || _waiting.erase(fileName) == 0) {
        return;
    }
    _arriving.erase(fileName);
    showProgress();
    engine::logError("DownloadResSink:onLoadedFailed \"%s\"", fileName.c_str());
    if (_waiting.empty()) {
        checkFinishUpdate();
    }
}

bool DownloadResSink::verify(const std::string& path, const std::string& localPath) const
{
    const ResManifestEntry& entry = _downloadDict.at(path).entry;
    std::error_code error;
    const auto size = std::filesystem::file_size(localPath, error);
    if (error) {
        engine::logError("DownloadResSink:verify cannot read \"%s\"", path.c_str());
        return false;
    }
    // Without a usable length in the manifest the MD5 alone decides. A file of the wrong size is
    // refused before it is hashed.
    if (entry.hasByteCount && static_cast<long long>(size) != entry.byteCount) {
        engine::logError("DownloadResSink:verify refused \"%s\": %llu bytes, the manifest says %lld", path.c_str(),
                         static_cast<unsigned long long>(size), entry.byteCount);
        return false;
    }
    const auto md5 = native::getFileMd5(localPath);
    // Letter case is ignored here, whereas readyParseConfig compares the MD5 as written: a
    // manifest that changes only the case causes a download, which then passes.
    if (!md5 || lower(*md5) != lower(entry.md5)) {
        engine::logError("DownloadResSink:verify refused \"%s\": its MD5 is not the manifest's", path.c_str());
        return false;
    }
    return true;
}

bool DownloadResSink::readyParseConfig(const std::vector<std::string>& localLines,
                                       const std::vector<std::string>& remoteLines)
{
    const auto remote = ResManifest::parseEntries(remoteLines, true);
    if (!remote) {
        return false;
    }
    if (remote->count(_configName) != 0) {
        // It would land on the manifest itself in the temporary folder.
        engine::logError("DownloadResSink:readyParseConfig refused the manifest: it lists its own name \"%s\"",
                         _configName.c_str());
        return false;
    }
    // Parsing that is not strict skips bad lines and never answers nothing, so local can be
    // dereferenced below without a check.
    const auto local = ResManifest::parseEntries(localLines, false);
    _downloadDict.clear();
    _waiting.clear();
    _total = 0.0;
    for (const auto& [path, entry] : *remote) {
        DownloadItem item{entry, true};
        const auto found = local->find(path);
        // MD5 and length both have to match as text; a path the local manifest lacks counts as
        // changed. Local files that the remote manifest does not list are not looked at.
        if (found != local->end() && found->second.md5 == entry.md5 && found->second.length == entry.length) {
            item.needed = false;
        } else {
            _waiting.insert(path);
            _total += static_cast<double>(entry.byteCount);
        }
        _downloadDict.emplace(path, std::move(item));
    }
    return true;
}

void DownloadResSink::showProgress()
{
    double loaded = _loaded;
    for (const auto& [name, bytes] : _arriving) {
        loaded += bytes;
    }
    loaded = std::min(loaded, _total);
    // With 1000 bytes finished, 500 arriving and a total of 4000 the bar shows 37.5 percent. A
    // total of 0, when the changed files are empty or have no usable length, shows as full.
    const double percent = _total > 0.0 ? loaded / _total * 100.0 : 100.0;
    const std::string text = DEFINE::fillFormat(chinese("DOWLOADED"), changeFormat(loaded), changeFormat(_total));
    _mgr.getScence()->getLayer()->updateLoad(percent, text);
}

void DownloadResSink::requestWaiting()
{
    ++_pass;
    _arriving.clear();
    const std::vector<std::string> names(_waiting.begin(), _waiting.end());
    _mgr.getDownloadProxy()->requestAsyLoadList(names, _baseUrl, this, getSavePath());
}

void DownloadResSink::updateRes()
{
    // Decided by the list, not by the total: a changed file of length 0 adds nothing to it.
    if (_waiting.empty()) {
        // Even with no file to fetch, the new manifest itself still has to be moved in.
        if (!moveFiles()) {
            fail("the files cannot be moved into place");
            return;
        }
        _state = Finished;
        _mgr.finishHotUpdate();
        return;
    }
    _state = DownloadRes;
    requestWaiting();
    UpdateLayer* layer = _mgr.getScence()->getLayer();
    layer->showLoad();
    layer->updateLoad(0.0, DEFINE::fillFormat(chinese("DOWLOADED"), changeFormat(0.0), changeFormat(_total)));
}

void DownloadResSink::checkFinishUpdate()
{
    if (_state != DownloadRes) {
        return;
    }
    for (const auto& [path, item] : _downloadDict) {
        if (item.needed) {
            _waiting.insert(path);
        }
    }
    if (!_waiting.empty()) {
        // With a limit of 3, a file still needed after the third pass ends the update; nothing has
        // been moved by then, so the current resources stay as they were.
        if (_pass >= _mgr.getOptions().maxFilePasses) {
            _waiting.clear();
            fail("files still fail after the last pass");
            return;
        }
        engine::logInfo("DownloadResSink: %zu files again, pass %d", _waiting.size(), _pass + 1);
        requestWaiting();
        return;
    }
    if (!moveFiles()) {
        fail("the files cannot be moved into place");
        return;
    }
    _state = Finished;
    _mgr.finishHotUpdate();
}

bool DownloadResSink::moveFiles()
{
    std::vector<std::string> files;
    for (const auto& [path, item] : _downloadDict) {
        // needed is false for unchanged files too; the exists test leaves out those without a
        // staged copy.
        if (!item.needed && _waiting.count(path) == 0 && std::filesystem::exists(_mgr.getTmpFolder() / path)) {
            files.push_back(path);
        }
    }
    UpdateFileMover mover(_mgr.getSearchFolder(), _mgr.getTmpFolder());
    // The manifest is staged under the name it was downloaded by and lands as kFileName. The
    // temporary folder may be cleared only after the mover has taken its files.
    const bool moved = mover.moveIn(files, _configName, ResManifest::kFileName);
    _mgr.clearTmpFolder();
    return moved;
}

void DownloadResSink::fail(const char* why)
{
    engine::logError("DownloadResSink: resource update stopped: %s", why);
    // Set before the calls below, so callbacks still on their way are ignored.
    _state = Failed;
    _mgr.clearTmpFolder();
    _mgr.netErr(chinese("NET_ERROR"));
}
