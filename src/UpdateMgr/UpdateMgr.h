#pragma once

#include "config/StartupConfig.h"
#include "native/clock/Clock.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace native {
class IPlatformBackend;
} // namespace native
class DownloadProxy;
class IDownloadSink;
class NetMgr;
class PlatformProxy;
class ProtoMsgUtil;
class UpdateView;

// What the entry hands the update stage: the start-up settings it reads and the two ways out.
// The defaults are the start-up settings and the game's start, so the entry makes the stage
// with `UpdateMgr(UpdateOptions{})` once StartupConfig is set.
struct UpdateOptions {
    std::string version = StartupConfig::get().VERSION;
    // Downloaded resources, under the writable folder.
    std::string searchPath = StartupConfig::get().SEARCH_PATH;
    bool testSelect = StartupConfig::get().TEST_SELECT;
    // The request keys with TEST_SELECT and of release builds; only mixed into the token.
    std::string privateKey = StartupConfig::get().PRIVATE_KEY;
    std::string outPrivateKey = StartupConfig::get().OUT_PRIVATE_KEY;
    // As PlatformProxy::targetFromName reads it.
    std::string targetPlatform = StartupConfig::get().TARGET_PLATFORM;
    // The version-check address; empty takes the update_url of the server entry that
    // TEST_SELECT picks.
    std::string versionCheckUrl;
    // The bridge's backend; null takes the desktop's.
    std::unique_ptr<native::IPlatformBackend> platformBackend;

    // Receives every new value of VERSION.
    std::function<void(const std::string&)> setVersion = [](const std::string& next) {
        StartupConfig::setVersion(next);
    };
    // Starts the game (called once).
    std::function<void()> startGame = defaultStartGame();
    // Ends the app; null ends the director's loop.
    std::function<void()> quit;

    // The version check's time-out and the downloads' stall check are measured on it; empty
    // is a steady clock.
    native::SteadyClock clock;
    long checkTimeoutMs = 5000;
    int maxChecks = 5;
    // A download that receives nothing for this long fails.
    long downloadStallSeconds = 15;
    // Tries of the manifest download, and passes over the files, before the error dialog.
    int maxManifestTries = 3;
    int maxFilePasses = 5;

    // The registry's start of the game.
    static std::function<void()> defaultStartGame();
};

// The update stage: its own scene, network manager and platform bridge (pumped every frame
// for the rest of the process), the version check, and the resource or package update it
// leads to. Made by the entry before the game's registry exists.
class UpdateMgr {
public:
    struct DownloadEntry {
        std::string fileName;
        nlohmann::json size; // as the reply sent it
    };

    static constexpr const char* kGameType = "1";
    static constexpr const char* kScheduleKey = "UpdateMgr.onUpdate";
    static constexpr const char* kAppFolder = "apk/";

    // Runs the stage up to the first version check.
    explicit UpdateMgr(UpdateOptions options);
    ~UpdateMgr();
    UpdateMgr(const UpdateMgr&) = delete;
    UpdateMgr& operator=(const UpdateMgr&) = delete;

    void onUpdate(double dt);
    void getVersion();
    void checkUpdate();
    void netErr(const std::string& text);
    void runGame();
    void hotUpdate(const std::string& address, const std::string& fileName, const nlohmann::json& size);
    void doHotUpdate(const std::string& address, const std::string& fileName, const nlohmann::json& size);
    void forceUpdate(const std::string& address, const std::string& fileName, const nlohmann::json& size);
    void doForceUpdate(const std::string& address, const std::string& fileName, const nlohmann::json& size);
    void finishHotUpdate();
    void finishForceUpdate(const std::string& localPath);
    void unload();
    void showPop() {}

    const std::string& getDownloadUrl() const { return _downloadUrl; }
    const std::string& getUrl() const { return _downloadUrl; }
    const std::vector<DownloadEntry>& getDownloadList() const { return _downloadList; }
    double getDownloadNum() const;
    UpdateView* getScence() const { return _view.get(); }
    DownloadProxy* getDownloadProxy() const;
    NetMgr* getNetMgr() const { return _netMgr.get(); }
    PlatformProxy* getPlatformMgr() const { return _platform.get(); }
    // The waiter of the download under way, or nullptr.
    IDownloadSink* getCurrentSink() const { return _currentSink; }

    const std::string& getChannel() const { return _channel; }
    int getSystemType() const { return _systemType; }
    const std::string& getResVersion() const { return _resVersion; }
    const std::string& getAppVersion() const { return _appVersion; }
    const std::vector<std::string>& getLocalManifest() const { return _localManifest; }
    int getTryCount() const { return _tryCount; }
    bool isGameStarted() const { return _gameStarted; }
    bool isQuit() const { return _quit; }
    const UpdateOptions& getOptions() const { return _options; }

    // The folder of downloaded resources, the update's temporary folder in it, both full paths.
    std::filesystem::path getSearchFolder() const;
    std::filesystem::path getTmpFolder() const;
    // The temporary folder relative to the writable folder ("assets/tmp/").
    std::string getTmpSaveFolder() const;
    // Empties the temporary folder.
    void clearTmpFolder() const;

    // The version-check address with its query, and its token.
    std::string buildCheckUrl() const;
    static std::string makeToken(const std::string& channel, const std::string& version, const std::string& gameType,
                                 const std::string& systemType, const std::string& requestKey);
    // A size from a reply or a manifest: a number, or a text holding one.
    static std::optional<double> sizeValue(const nlohmann::json& size);

private:
    void onCheckAnswer(int ok, const std::string& body);
    void onAppVersion(const std::string& appVersion);
    void setGlobalVersion(const std::string& version);
    void quit();
    IDownloadSink* keepSink(std::unique_ptr<IDownloadSink> sink);

    UpdateOptions _options;
    std::unique_ptr<UpdateView> _view;
    // The network manager reads message ids with it; the update stage binds no message.
    std::unique_ptr<ProtoMsgUtil> _protoMsgUtil;
    std::unique_ptr<NetMgr> _netMgr;
    std::unique_ptr<PlatformProxy> _platform;
    std::string _channel;
    int _systemType = 0;
    std::string _gameType = kGameType;
    std::string _requestKey;
    std::string _version;
    std::string _resVersion;
    std::string _appVersion;
    std::vector<std::string> _localManifest;
    int _tryCount = 0;
    std::vector<DownloadEntry> _downloadList;
    std::string _downloadUrl;
    // Every waiter made is kept by the download proxy, which may still report to it.
    IDownloadSink* _currentSink = nullptr;
    bool _gameStarted = false;
    bool _finishing = false;
    bool _quit = false;
};
