#pragma once

#include "app/NetMgr/IDownloadSink.h"

#include <string>

class UpdateMgr;

// Follows the download of a new app package; a complete package of the announced size goes
// to the update stage, which hands it to the platform's installer.
class DownloadAppSink : public IDownloadSink {
    KIND_CLASS(DownloadAppSink)
public:
    explicit DownloadAppSink(UpdateMgr& mgr);

    void onProgress(const std::string& fileName, double percent) override;
    void onLoaded(const std::string& fileName, const std::string& localPath) override;
    void onLoadedFailed(const std::string& fileName, const std::string& localPath) override;
    std::string getSavePath() const;
    void unload() {}

    double getTotal() const { return _total; }

private:
    UpdateMgr& _mgr;
    double _total = 0.0;
    bool _done = false;
};
