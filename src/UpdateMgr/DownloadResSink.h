#pragma once

#include "UpdateMgr/ResManifest.h"
#include "app/NetMgr/IDownloadSink.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class UpdateMgr;

// Runs a resource update: fetches the remote manifest, downloads every new or changed file
// into the temporary folder (checked against its MD5 and length), asks again for those that
// failed, then moves everything into place and lets the update stage start the game.
class DownloadResSink : public IDownloadSink {
    KIND_CLASS(DownloadResSink)
public:
    enum State { DownloadConfig = 1, parseConfig = 2, DownloadRes = 3, Finished = 4, Failed = 5 };

    struct DownloadItem {
        ResManifestEntry entry;
        bool needed = false; // still to be downloaded
    };

    DownloadResSink(UpdateMgr& mgr, std::vector<std::string> localLines);

    void onProgress(const std::string& fileName, double percent) override;
    void onLoaded(const std::string& fileName, const std::string& localPath) override;
    void onLoadedFailed(const std::string& fileName, const std::string& localPath) override;

    // Answers false when the remote manifest is refused.
    [[nodiscard]] bool readyParseConfig(const std::vector<std::string>& localLines,
                                        const std::vector<std::string>& remoteLines);
    void updateRes();
    void checkFinishUpdate();
    [[nodiscard]] bool moveFiles();
    std::string getSavePath() const;
    void unload() {}

    State getState() const { return _state; }
    const std::map<std::string, DownloadItem>& getDownloadDict() const { return _downloadDict; }
    const std::set<std::string>& getWaitingList() const { return _waiting; }
    double getTotal() const { return _total; }
    double getLoaded() const { return _loaded; }
    int getPass() const { return _pass; }

private:
    void requestWaiting();
    bool verify(const std::string& path, const std::string& localPath) const;
    void fail(const char* why);
    void showProgress();

    UpdateMgr& _mgr;
    std::string _configName; // the reply's file name
    std::string _configLocal; // its local path once it has arrived
    double _configSize = 0.0;
    std::vector<std::string> _localLines;
    State _state = DownloadConfig;
    std::map<std::string, DownloadItem> _downloadDict;
    std::set<std::string> _waiting;
    double _total = 0.0;
    double _loaded = 0.0;
    // Bytes received so far of the files still on their way, so the bar moves as they arrive.
    std::map<std::string, double> _arriving;
    int _pass = 0;
    int _configTries = 1;
    std::string _baseUrl;
};
