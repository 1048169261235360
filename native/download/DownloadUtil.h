#pragma once

#include "native/clock/Clock.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

typedef void CURLM;

namespace native {

// The download service: fetches files from a base address into a folder under the writable
// folder, on libcurl's multi interface, moved on by pump() on the main thread. Every report
// (progress, loaded, failed) is delivered from pump(), in the order it happened, by the name
// the file was asked for. A file is written under a temporary name and moved to its place only
// when complete, so a failed download leaves nothing behind.
class DownloadUtil {
public:
    using ProgressHandler = std::function<void(const std::string& fileName, double percent)>;
    using LoadedHandler = std::function<void(const std::string& fileName, const std::string& localPath)>;

    // Downloads land under writableRoot; partial files wait in writableRoot/".partial/".
    explicit DownloadUtil(std::filesystem::path writableRoot);
    // Transfers still running are dropped with their partial files; undelivered reports are dropped.
    ~DownloadUtil();
    DownloadUtil(const DownloadUtil&) = delete;
    DownloadUtil& operator=(const DownloadUtil&) = delete;

    void regProgress(ProgressHandler handler) { _onProgress = std::move(handler); }
    void regLoaded(LoadedHandler handler) { _onLoaded = std::move(handler); }
    void regLoadedFailed(LoadedHandler handler) { _onFailed = std::move(handler); }

    // Fetches baseUrl + "/" + fileName into writableRoot/saveFolder/fileName. fileName may hold
    // sub-folders but must stay under the save folder, and the save folder under the writable
    // folder; a refused name is reported failed with an empty local path. With refresh false
    // a file that is already saved is reported loaded without fetching it again.
    void requestAsyLoad(const std::string& fileName, const std::string& baseUrl, bool refresh,
                        const std::string& saveFolder);
    // Each name of the list, as requestAsyLoad with refresh true; each reported by its own name.
    void requestAsyLoadList(const std::vector<std::string>& fileNames, const std::string& baseUrl,
                            const std::string& saveFolder);
    // As requestAsyLoad, but fetched before it returns, with its reports delivered before it returns.
    void requestSyncLoad(const std::string& fileName, const std::string& baseUrl, bool refresh,
                         const std::string& saveFolder);

    // Moves every transfer on, then delivers the reports gathered so far. Call once per frame.
    void pump();
    // Sleeps until a transfer has something to do or the time is up (for tests and tools).
    void wait(int timeoutMs);
    // Files asked for whose last report has not been delivered yet.
    std::size_t pendingCount() const;

    const std::filesystem::path& getWritableRoot() const { return _writableRoot; }
    void setMaxParallel(int count) { _maxParallel = count < 1 ? 1 : count; }
    // A transfer that receives nothing for this long fails, measured on the clock (a steady
    // one unless a test gives a simulated one) and checked in pump().
    void setStallTimeoutSeconds(long seconds) { _stallSeconds = seconds < 1 ? 1 : seconds; }
    void setClock(SteadyClock clock) { _clock = clock ? std::move(clock) : SteadyClock(steadySeconds); }
    void setCaFile(std::string file) { _caFile = std::move(file); }

private:
    struct Transfer;
    enum class ReportKind { Progress, Loaded, Failed };
    struct Report {
        ReportKind kind;
        std::string fileName;
        double percent = 0.0;
        std::string localPath;
    };

    void request(const std::string& fileName, const std::string& baseUrl, bool refresh, const std::string& saveFolder,
                 bool sync);
    bool prepare(Transfer& transfer);
    void finish(Transfer& transfer, int curlCode);
    void startQueued();
    void reportProgress(Transfer& transfer);
    void failStalled();
    void deliver();
    void fail(const std::string& fileName, const std::string& localPath);

    std::filesystem::path _writableRoot;
    CURLM* _multi = nullptr;
    ProgressHandler _onProgress;
    LoadedHandler _onLoaded;
    LoadedHandler _onFailed;
    std::deque<std::unique_ptr<Transfer>> _queued;
    std::vector<std::unique_ptr<Transfer>> _active;
    std::deque<Report> _reports;
    std::uint64_t _nextId = 1;
    int _maxParallel = 4;
    long _stallSeconds = 30;
    SteadyClock _clock = steadySeconds;
    std::string _caFile;
};

} // namespace native
