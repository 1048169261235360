/*
 * Runs the update stage from start-up to the game's start or the app's end. The constructor sets
 * up the scene, network and platform bridge, settles the resource version and sends the version
 * check; the reply then starts the game, downloads resources, offers a new app package or shows an
 * error that ends the app. Requests and downloads advance through the per-frame onUpdate, and
 * their callbacks carry control from step to step. The version, manifest and channel must be
 * settled before a check, because its URL is built from them. Flags keep the game's start and the
 * finish of an update from running twice.
 */
#include "UpdateMgr/UpdateMgr.h"

#include "UpdateMgr/DownloadAppSink.h"
#include "UpdateMgr/DownloadResSink.h"
#include "UpdateMgr/ResManifest.h"
#include "UpdateMgr/UpdateFileMover.h"
#include "UpdateMgr/UpdateLayer.h"
#include "UpdateMgr/UpdateView.h"
#include "app/Define/Language.h"
#include "app/Define/ServerList.h"
#include "app/GlobalMgr.h"
#include "app/NetMgr/DownloadProxy.h"
#include "app/NetMgr/HttpProxy.h"
#include "app/NetMgr/IDownloadSink.h"
#include "app/NetMgr/NetMgr.h"
#include "app/NetMgr/protoUtil/ProtoMsgUtil.h"
#include "app/PlatformManager/MacInfo.h"
#include "app/PlatformManager/PlatformConfig.h"
#include "app/PlatformManager/PlatformProxy.h"
#include "app/PlatformManager/SystemInfoProxy.h"
#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "native/bridge/DesktopPlatformBackend.h"
#include "native/crypto/Md5.h"
#include "native/download/DownloadUtil.h"
#include "native/http/UrlEscape.h"

#include <charconv>
#include <cmath>

namespace {

// Drops a backslash that stands right before a slash, so "a\/b" becomes "a/b". Other backslashes
// stay, and so does one at the very end, where the bounds check stops the look-ahead.
std::string unescapeSlashes(std::string text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '/') {
            continue;
        }
        out += text[i];
    }
    return out;
}

// A string comes back without its JSON quotes and null as empty text; anything else is written as
// JSON, so the number 12 gives "12".
std::string textOf(const nlohmann::json& value)
{
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_null()) {
        return {};
    }
    return value.dump();
}

// A number from a reply: a JSON number or a text holding one.
std::optional<double> numberOf(const nlohmann::json& value)
{
    if (value.is_number()) {
        return value.get<double>();
    }
    if (value.is_string()) {
        const std::string text = ResManifest::trim(value.get<std::string>());
        double number = 0.0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // The whole trimmed text must be the number: " 12 " gives 12, while "12MB" stops at the M
        // and gives nothing.
        if (!text.empty() && error == std::errc() && end == text.data() + text.size()) {
            return number;
        }
    }
    return std::nullopt;
}

// The leading number of a version text ("2" of "2.0.0").
std::optional<long long> majorOf(const std::string& version)
{
    const std::string trimmed = ResManifest::trim(version);
    // Without a dot, find returns npos and substr takes the whole text, so "2" still gives 2. A
    // first part such as "v2" is refused below because it is not all digits.
    const std::string first = trimmed.substr(0, trimmed.find('.'));
    long long major = 0;
    const auto [end, error] = std::from_chars(first.data(), first.data() + first.size(), major);
    if (first.empty() || error != std::errc() || end != first.data() + first.size()) {
        return std::nullopt;
    }
    return major;
}

} // namespace

std::function<void()> UpdateOptions::defaultStartGame() { return [] { GlobalMgr::startGame(); }; }

// The order of the steps matters: leftovers of an earlier update are dealt with before the
// manifest is read, the resource version is known before the app version is compared with it, and
// the check goes last because its URL needs the channel, system type, version and key set above
// it. _version reads the _options member, declared before it and so already filled, not the
// moved-from parameter.
UpdateMgr::UpdateMgr(UpdateOptions options) : _options(std::move(options)), _version(_options.version)
{
    ServerList::load();
    Language::load();

    auto& director = engine::Director::getInstance();
    auto scene = engine::Scene::create("UpdateScene");
    // The view takes the raw scene pointer here because the scene's ownership moves to the
    // director just below.
    _view = std::make_unique<UpdateView>(scene.get());
    // A scene that is only waiting to run counts too; the first scene is started, a later one
    // replaces what is there.
    if (director.getRunningScene() == nullptr && director.getNextScene() == nullptr) {
        director.runWithScene(std::move(scene));
    } else {
        director.replaceScene(std::move(scene));
    }

    auto& files = engine::FileUtils::getInstance();
    if (!files.setDownloadFolder(_options.searchPath)) {
        engine::logError("UpdateMgr refused SEARCH_PATH \"%s\"", _options.searchPath.c_str());
    }
    // An update that a previous run did not end is finished or undone before anything is read.
    UpdateFileMover::recover(getSearchFolder());
    // Staged files of an update that was killed are never moved in; they go before this run
    // stages its own.
    clearTmpFolder();

    _protoMsgUtil = std::make_unique<ProtoMsgUtil>(ProtoMsgUtil::Options{});
    NetMgr::Options netOptions;
    netOptions.writableRoot = files.getWritablePath();
    netOptions.clock = _options.clock;
    _netMgr = std::make_unique<NetMgr>(*_protoMsgUtil, std::move(netOptions));
    _netMgr->getDownloadProxy().downloadUtil().setStallTimeoutSeconds(_options.downloadStallSeconds);
    // The backend is moved out, so the platformBackend in _options is null from here on.
    auto backend = std::move(_options.platformBackend);
    if (!backend) {
        backend = std::make_unique<native::DesktopPlatformBackend>(&engine::UserDefault::getInstance());
    }
    _platform = std::make_unique<PlatformProxy>(std::move(backend), PlatformProxy::targetFromName(_options.targetPlatform));

    // buildCheckUrl reads _channel when it is called, so an answer that comes after the first
    // check only shows in the URL of a later try.
    _channel.clear();
    _platform->getSystemInfo(
        [this](const nlohmann::json& answer) {
            if (const auto channel = SystemInfoProxy::valueOf(answer, MacInfo::CHANEL)) {
                _channel = *channel;
            }
        },
        nlohmann::json::array({MacInfo::CHANEL}));

    // The number goes to the server as systemtype and into the token: 1 for Android, 2 for iOS, 0
    // for anything else.
    if (_platform->isAndroid()) {
        _systemType = 1;
    } else if (_platform->isIOS()) {
        _systemType = 2;
    } else {
        _systemType = 0;
    }

    // The callback holds this, so the destructor must unschedule it with the same owner and key.
    director.getScheduler().schedulePerFrame([this](double dt) { onUpdate(dt); }, this, kScheduleKey);

    _gameType = kGameType;
    _requestKey = _options.testSelect ? _options.privateKey : _options.outPrivateKey;
    _tryCount = 0;
    _downloadList.clear();

    // Must come before the app version is asked for, since onAppVersion compares against the
    // _resVersion set here.
    getVersion();

    _appVersion.clear();
    _platform->getSystemInfo(
        [this](const nlohmann::json& answer) {
            if (const auto version = SystemInfoProxy::valueOf(answer, MacInfo::VERSION)) {
                onAppVersion(*version);
            }
        },
        nlohmann::json::array({MacInfo::VERSION}));

    _view->addLoading();
    checkUpdate();
}

// The scheduled callback would otherwise run on a destroyed object. With no director left there is
// no schedule to leave.
UpdateMgr::~UpdateMgr()
{
    if (auto* director = engine::Director::existingInstance()) {
        director->getScheduler().unschedule(this, kScheduleKey);
    }
}

// Drives the network and the platform bridge; without this call each frame neither gets its turn
// and the check's answer is not pumped through.
void UpdateMgr::onUpdate(double dt)
{
    _netMgr->onUpdate(dt);
    _platform->pump();
}

DownloadProxy* UpdateMgr::getDownloadProxy() const { return &_netMgr->getDownloadProxy(); }

void UpdateMgr::setGlobalVersion(const std::string& version)
{
    _version = version;
    if (_options.setVersion) {
        engine::guardedCall("UpdateMgr:setVersion", _options.setVersion, _version);
    }
}

std::filesystem::path UpdateMgr::getSearchFolder() const
{
    return engine::FileUtils::getInstance().getWritablePath() / _options.searchPath;
}

// Adds the slash between the parts only when needed: "assets" and "assets/" both give
// "assets/tmp/", and an empty search path gives "tmp/".
std::string UpdateMgr::getTmpSaveFolder() const
{
    std::string folder = _options.searchPath;
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    return folder + "tmp/";
}

std::filesystem::path UpdateMgr::getTmpFolder() const
{
    return engine::FileUtils::getInstance().getWritablePath() / getTmpSaveFolder();
}

void UpdateMgr::clearTmpFolder() const
{
    if (!engine::FileUtils::getInstance().removeFolder(getTmpFolder())) {
        engine::logError("UpdateMgr:clearTmpFolder cannot empty \"%s\"", getTmpFolder().c_str());
    }
}

// Reads the local manifest and takes the resource version from it. A version that is not digits
// and dots is replaced by the one from the options; with no manifest, or none naming a version,
// the current _version stays. It runs again after a resource update, so it must not rely on values
// from the first run.
void UpdateMgr::getVersion()
{
    auto& files = engine::FileUtils::getInstance();
    // Cached lookups could still lead to the manifest found before an update moved new files in.
    files.clearPathCache();
    const auto text = files.readResourceText(ResManifest::kFileName);
    if (text) {
        _localManifest = ResManifest::splitLines(*text);
        if (const auto version = ResManifest::readVersion(_localManifest)) {
            if (ResManifest::isVersionText(*version)) {
                _version = *version;
            } else {
                engine::logError("UpdateMgr:getVersion db.conf names the version \"%s\", not digits and dots; "
                                 "version %s is used",
                                 ResManifest::shownVersion(*version).c_str(), _options.version.c_str());
                _version = _options.version;
            }
        }
    } else {
        _localManifest.clear();
    }
    _resVersion = ResManifest::trim(_version);
    setGlobalVersion(_resVersion);
    engine::logInfo("UpdateMgr:getVersion resource version %s", _resVersion.c_str());
}

// Only the first numbers are compared: app "3.0.0" over resources "2.9.5" removes the downloads,
// while app "2.5.0" over "2.0.0" changes nothing. If either has no readable first number,
// everything is kept.
void UpdateMgr::onAppVersion(const std::string& appVersion)
{
    _appVersion = appVersion;
    const auto appMajor = majorOf(_appVersion);
    const auto resMajor = majorOf(_resVersion);
    if (!appMajor || !resMajor || *appMajor <= *resMajor) {
        return;
    }
    // A major upgrade of the app brings its own resources: the downloaded ones are stale.
    engine::logInfo("UpdateMgr: app version %s replaces resource version %s; downloaded resources removed",
                    _appVersion.c_str(), _resVersion.c_str());
    auto& files = engine::FileUtils::getInstance();
    if (!files.removeFolder(getSearchFolder())) {
        engine::logError("UpdateMgr:onAppVersion cannot remove the downloaded resources");
    }
    // Comes after the removal and before the next read, so that no cached path into the removed
    // folder is used.
    files.clearPathCache();
    // Later comparisons use the manifest that came with the new app.
    const auto shipped = files.readResourceText(ResManifest::kFileName);
    _localManifest = shipped ? ResManifest::splitLines(*shipped) : std::vector<std::string>();
    // The app's version becomes the resource version, whatever version the manifest just read
    // names.
    _resVersion = ResManifest::trim(_appVersion);
    setGlobalVersion(_resVersion);
}

// Hashes the five trimmed texts joined in this fixed order; channel "a", version "2.0.0", game
// type "1", system type "2" and key "k" give the MD5 of "a2.0.012k". Another order gives another
// token.
std::string UpdateMgr::makeToken(const std::string& channel, const std::string& version, const std::string& gameType,
                                 const std::string& systemType, const std::string& requestKey)
{
    return native::getStringMd5(ResManifest::trim(channel) + ResManifest::trim(version) + ResManifest::trim(gameType) +
                                ResManifest::trim(systemType) + ResManifest::trim(requestKey));
}

std::string UpdateMgr::buildCheckUrl() const
{
    const std::string base = _options.versionCheckUrl.empty()
                                 ? ServerList::versionCheckEntry(_options.testSelect).update_url
                                 : _options.versionCheckUrl;
    const std::string systemType = std::to_string(_systemType);
    // The token is made from the plain values; escaping is applied only afterwards, to the query.
    const std::string token = makeToken(_channel, _resVersion, _gameType, systemType, _requestKey);
    return base + "?channel=" + native::urlEscape(_channel) + "&clientversion=" + native::urlEscape(_resVersion) +
           "&gametype=" + native::urlEscape(_gameType) + "&systemtype=" + native::urlEscape(systemType) +
           "&token=" + native::urlEscape(token);
}

// Each call is one try, and failed answers call it again. The count is raised first, so with
// maxChecks at 5 five requests go out and the sixth call shows the error instead.
void UpdateMgr::checkUpdate()
{
    ++_tryCount;
    if (_tryCount > _options.maxChecks) {
        netErr(Language::text(Language::chinese, "NET_ERROR"));
        return;
    }
    const std::string url = buildCheckUrl();
    engine::logInfo("UpdateMgr:checkUpdate %s", url.c_str());
    _netMgr->getHttpProxy().requestGet(url, _options.checkTimeoutMs,
                                       [this](int ok, const std::string& body) { onCheckAnswer(ok, body); });
}

// Sorts a reply into three outcomes. A failed request or a body that is not a JSON object is asked
// for again, up to the limit in checkUpdate; an object whose state is not 1 is a refusal and ends
// in the error dialog with its msg; otherwise updateState picks the next step.
void UpdateMgr::onCheckAnswer(int ok, const std::string& body)
{
    if (ok != 1) {
        checkUpdate();
        return;
    }
    // With exceptions turned off, broken JSON gives a discarded value, which is not an object and
    // so takes the retry path below.
    const auto reply = nlohmann::json::parse(body, nullptr, false);
    if (!reply.is_object()) {
        engine::logError("UpdateMgr:checkUpdate got a reply that is not a JSON object; asking again");
        checkUpdate();
        return;
    }
    // Both 1 and "1" are accepted; a missing or unreadable state counts as 0, a refusal.
    const double state = reply.contains("state") ? numberOf(reply["state"]).value_or(0.0) : 0.0;
    if (state != 1.0) {
        netErr(reply.contains("msg") ? textOf(reply["msg"]) : std::string());
        return;
    }
    _view->removeLoading();
    // The fallback is -1 because 0 means that no update is needed: a missing or unreadable
    // updateState must end in the error dialog, not start the game.
    const double updateState =
        reply.contains("updateState") ? numberOf(reply["updateState"]).value_or(-1.0) : -1.0;
    const std::string address = reply.contains("downloadUrl") ? textOf(reply["downloadUrl"]) : std::string();
    const std::string fileName = reply.contains("fileName") ? textOf(reply["fileName"]) : std::string();
    const nlohmann::json size = reply.contains("downloadSize") ? reply["downloadSize"] : nlohmann::json();
    if (updateState == 0.0) {
        runGame();
    } else if (updateState == 1.0) {
        hotUpdate(address, fileName, size);
    } else if (updateState == 2.0) {
        forceUpdate(address, fileName, size);
    } else {
        engine::logError("UpdateMgr:checkUpdate got an unknown updateState");
        netErr(Language::text(Language::chinese, "NET_ERROR"));
    }
}

void UpdateMgr::quit()
{
    // Set before the callback, so that isQuit already answers true inside it.
    _quit = true;
    if (_options.quit) {
        engine::guardedCall("UpdateMgr:quit", _options.quit);
    } else {
        engine::Director::getInstance().end();
    }
}

// Both handlers end the app, so no further check follows once this dialog is up.
void UpdateMgr::netErr(const std::string& text)
{
    _view->removeLoading();
    _view->addUpdatePop(UpdatePopTip::kKindConfirm, text, [this] { quit(); }, [this] { quit(); }, nullptr);
}

void UpdateMgr::runGame()
{
    if (_gameStarted) {
        return;
    }
    // Set before the call, so a call back into runGame from the game's start returns at once.
    _gameStarted = true;
    engine::logInfo("UpdateMgr:runGame");
    if (_options.startGame) {
        engine::guardedCall("UpdateMgr:runGame", _options.startGame);
    }
}

// Goes straight to the download without asking the player, unlike forceUpdate.
void UpdateMgr::hotUpdate(const std::string& address, const std::string& fileName, const nlohmann::json& size)
{
    doHotUpdate(address, fileName, size);
}

// Ownership goes to the download proxy; _currentSink is a plain pointer to the newest sink and
// must not be deleted here.
IDownloadSink* UpdateMgr::keepSink(std::unique_ptr<IDownloadSink> sink)
{
    _currentSink = _netMgr->getDownloadProxy().keepSink(std::move(sink));
    return _currentSink;
}

void UpdateMgr::doHotUpdate(const std::string& address, const std::string& fileName, const nlohmann::json& size)
{
    const std::string base = unescapeSlashes(address);
    const std::string name = unescapeSlashes(fileName);
    // The name comes from the reply and is used for the download, so it is checked after
    // unescaping, in the very form that is used.
    if (!ResManifest::isSafePath(name)) {
        engine::logError("UpdateMgr:doHotUpdate refused manifest name \"%s\"", name.c_str());
        netErr(Language::text(Language::chinese, "NET_ERROR"));
        return;
    }
    _downloadUrl = base;
    _downloadList.push_back({name, size});
    // Must come before the request, which saves into this same folder; otherwise files staged
    // earlier would mix with the new ones.
    clearTmpFolder();
    auto* sink = keepSink(std::make_unique<DownloadResSink>(*this, _localManifest));
    _view->getLayer()->showLoad();
    getDownloadProxy()->requestAsyLoad(name, base, true, sink, getTmpSaveFolder());
}

void UpdateMgr::forceUpdate(const std::string& address, const std::string& fileName, const nlohmann::json& size)
{
    const std::string text = Language::text(Language::chinese, "UpdateTips") + textOf(size);
    // The OK handler copies the address, name and size, because the references passed in belong to
    // the reply's handler and are gone by the time the player presses. The size is shown as sent:
    // "35MB" stays "35MB".
    _view->addUpdatePop(
        UpdatePopTip::kKindOkCancel, text, [this] { quit(); },
        [this, address, fileName, size] {
            // Closes the dialog first, so that the progress display or an error dialog does not
            // share the screen with it.
            _view->removeUpdatePop();
            doForceUpdate(address, fileName, size);
        },
        [this] { quit(); });
}

// Works like doHotUpdate, but the package is saved to kAppFolder, outside the temporary folder, so
// clearTmpFolder does not touch it.
void UpdateMgr::doForceUpdate(const std::string& address, const std::string& fileName, const nlohmann::json& size)
{
    const std::string base = unescapeSlashes(address);
    const std::string name = unescapeSlashes(fileName);
    if (!ResManifest::isSafePath(name)) {
        engine::logError("UpdateMgr:doForceUpdate refused package name \"%s\"", name.c_str());
        netErr(Language::text(Language::chinese, "NET_ERROR"));
        return;
    }
    _downloadUrl = base;
    _downloadList.push_back({name, size});
    auto* sink = keepSink(std::make_unique<DownloadAppSink>(*this));
    _view->getLayer()->showLoad();
    getDownloadProxy()->requestAsyLoad(name, base, true, sink, kAppFolder);
}

double UpdateMgr::getDownloadNum() const
{
    double total = 0.0;
    for (const DownloadEntry& entry : _downloadList) {
        // A size that is not a plain number adds nothing: entries of 100, "50" and "1MB" total
        // 150.
        total += sizeValue(entry.size).value_or(0.0);
    }
    return total;
}

std::optional<double> UpdateMgr::sizeValue(const nlohmann::json& size) { return numberOf(size); }

// The flag is shared with finishForceUpdate, so whichever finish comes first is the only one to
// run.
void UpdateMgr::finishHotUpdate()
{
    if (_finishing) {
        return;
    }
    _finishing = true;
    unload();
    // Rereads the manifest now in place, so the game starts with the new version already passed to
    // setVersion.
    getVersion();
    runGame();
}

void UpdateMgr::finishForceUpdate(const std::string& localPath)
{
    if (_finishing) {
        return;
    }
    _finishing = true;
    unload();
    // The install request must go out before quit, which ends the app. The bridge object itself
    // outlives unload, so it can still be called here.
    _platform->requestInstall(localPath);
    quit();
}

// Releases the shared data of the update stage while _netMgr and _platform stay alive. With no
// download made, _currentSink is null, both casts give null and neither branch runs.
void UpdateMgr::unload()
{
    NetMgr::unloaded();
    PlatformProxy::unload();
    PlatformConfig::unload();
    ServerList::unload();
    Language::unload();
    if (auto* sink = dynamic_cast<DownloadResSink*>(_currentSink)) {
        sink->unload();
    } else if (auto* app = dynamic_cast<DownloadAppSink*>(_currentSink)) {
        app->unload();
    }
}
