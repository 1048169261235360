#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace native {
class DownloadUtil;
} // namespace native

class IDownloadSink;

// Hands file downloads to the native download service and passes its reports on to the sinks
// waiting for each file name, in the order they first asked. A sink stays in its lists while
// the proxy lives: it must outlive the proxy, be handed over with keepSink, or leave by
// unRegisterSink before it goes.
class DownloadProxy {
public:
    // Files are saved under `writableRoot`, each under its save folder.
    explicit DownloadProxy(std::filesystem::path writableRoot);
    ~DownloadProxy();
    DownloadProxy(const DownloadProxy&) = delete;
    DownloadProxy& operator=(const DownloadProxy&) = delete;

    // Fetches baseUrl/fileName into saveFolder/fileName; `flag` fetches again a file already saved.
    void requestAsyLoad(const std::string& fileName, const std::string& baseUrl, bool flag, IDownloadSink* sink,
                        const std::string& saveFolder);
    void requestAsyLoadList(const std::vector<std::string>& fileNames, const std::string& baseUrl,
                            IDownloadSink* sink, const std::string& saveFolder);
    // As requestAsyLoad, with the reports delivered before it returns.
    void requestSyncLoad(const std::string& fileName, const std::string& baseUrl, bool flag, IDownloadSink* sink,
                         const std::string& saveFolder);
    // Drops the whole list of every file name whose list holds the sink.
    void unRegisterSink(const IDownloadSink* sink);
    // The proxy keeps the sink alive for as long as it lives; answers the sink.
    IDownloadSink* keepSink(std::unique_ptr<IDownloadSink> sink);

    // The native reports, passed on to the file name's sinks.
    void onProgress(const std::string& fileName, double percent);
    void onLoaded(const std::string& fileName, const std::string& localPath);
    void onLoadedFailed(const std::string& fileName, const std::string& localPath);

    // Moves the transfers on and delivers their reports; the network manager calls it every update.
    void pump();
    native::DownloadUtil& downloadUtil() { return *_downloadUtil; }
    std::size_t sinkCount(const std::string& fileName) const;

private:
    void registerSink(const std::string& fileName, IDownloadSink* sink);
    std::vector<IDownloadSink*> sinksOf(const std::string& fileName) const;

    std::unique_ptr<native::DownloadUtil> _downloadUtil;
    std::map<std::string, std::vector<IDownloadSink*>> _sinkDict;
    std::vector<std::unique_ptr<IDownloadSink>> _keptSinks;
};
