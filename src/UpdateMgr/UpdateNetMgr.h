#pragma once

#include "UpdateMgr/IUpdateDownloadSink.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace native {
class DownloadUtil;
class HttpClient;
class HttpRequest;
} // namespace native

// The update stage's own network manager: an HTTP requester with a pool of request objects
// and a download service that passes its reports to the sinks waiting for each file name.
// Both move on only in onUpdate, called every frame.
class UpdateNetMgr {
public:
    // 1 and the body on a status-200 answer, 0 and "" on anything else.
    using HttpCallback = std::function<void(int ok, const std::string& body)>;

    explicit UpdateNetMgr(std::filesystem::path writableRoot);
    ~UpdateNetMgr();
    UpdateNetMgr(const UpdateNetMgr&) = delete;
    UpdateNetMgr& operator=(const UpdateNetMgr&) = delete;

    void onUpdate(double dt);

    // GET with a time-out in milliseconds for the whole request.
    void requestGet(const std::string& url, long timeoutMs, HttpCallback callback);

    // The sink is not owned and must outlive this manager's reports for the name.
    void requestAsyLoad(const std::string& fileName, const std::string& baseUrl, bool flag, IUpdateDownloadSink* sink,
                        const std::string& saveFolder);
    void requestAsyLoadList(const std::vector<std::string>& fileNames, const std::string& baseUrl,
                            IUpdateDownloadSink* sink, const std::string& saveFolder);
    // A transfer that receives nothing for this long fails.
    void setDownloadStallTimeout(long seconds);

    // Drops the parts that the update loaded; the manager stays usable.
    void release() {}

    native::DownloadUtil& getDownloadUtil() { return *_download; }
    std::size_t pendingDownloads() const;
    std::size_t activeRequests() const;

private:
    struct PooledRequest;

    void registerSink(const std::string& fileName, IUpdateDownloadSink* sink);
    template <typename Call>
    void report(const std::string& fileName, Call call);

    std::unique_ptr<native::HttpClient> _http;
    std::unique_ptr<native::DownloadUtil> _download;
    std::vector<std::unique_ptr<PooledRequest>> _requests;
    std::map<std::string, std::vector<IUpdateDownloadSink*>> _sinkDict;
};
