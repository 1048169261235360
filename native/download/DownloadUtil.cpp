/*
 * Downloads files with libcurl, each into a partial file that is renamed to its target only after
 * full success. A request is checked, then either queued for the shared multi handle or run to its
 * end at once on its own easy handle. Outcomes gather in _reports and reach the handlers through
 * deliver(), which runs at the end of pump() and of a synchronous request. Queued transfers
 * therefore advance only while the owner keeps calling pump(). The lists are shared without a
 * lock, so calls on one object must not overlap.
 */
#include "native/download/DownloadUtil.h"

#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"
#include "engine/platform/SafePath.h"
#include "native/http/CurlGlobal.h"
#include "native/http/UrlEscape.h"

#include <curl/curl.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <system_error>

namespace native {
namespace fs = std::filesystem;

// One download and the file and curl handle it owns. Its address must not change after prepare(),
// because curl keeps pointers to it and to its error buffer; the lists hold it by unique_ptr, so
// moving an entry leaves it in place.
struct DownloadUtil::Transfer {
    std::uint64_t id = 0;
    std::string fileName; // as asked, the key of every report
    std::string url;
    fs::path target;
    fs::path partial;
    std::FILE* file = nullptr;
    CURL* easy = nullptr;
    // Below any real percentage, so a first value of 0 is still reported.
    double lastPercent = -1.0;
    // Bytes received when the clock last saw some arrive.
    curl_off_t received = 0;
    double lastActivity = 0.0;
    // Set by the write callback, so that finish() can tell a disk problem from a network one.
    bool writeFailed = false;
    char error[CURL_ERROR_SIZE] = {};

    // Frees what is left: finish() has usually closed the file, while the easy handle lives until
    // here. A handle added to the multi handle has to be removed from it before this runs.
    ~Transfer()
    {
        if (file != nullptr) {
            std::fclose(file);
        }
        if (easy != nullptr) {
            curl_easy_cleanup(easy);
        }
    }
};

namespace {

constexpr const char* kPartialFolder = ".partial";

// Several services may share one writable folder (the update stage's and the game's), so
// partial names are unique in the process and carry the process id.
std::uint64_t nextPartialNumber()
{
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

std::string partialPrefix() { return std::to_string(static_cast<long>(::getpid())) + "-"; }

// Partial files of earlier runs that ended before their transfers did.
void removeStalePartials(const fs::path& folder)
{
    std::error_code error;
    const std::string ours = partialPrefix();
    // A folder that does not exist yet gives an end iterator in place of an exception, so the loop
    // does not run.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // Names with this process's id stay, as another object in the process may be writing to
        // them. With the id 412, "398-2.part" is deleted and "412-1.part" is kept.
        if (name.size() > 5 && name.compare(name.size() - 5, 5, ".part") == 0 && name.rfind(ours, 0) != 0) {
            std::error_code ignored;
            fs::remove(entry.path(), ignored);
        }
    }
}

bool hasHttpScheme(const std::string& url)
{
    std::string head = url.substr(0, 8);
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
    return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

// baseUrl + "/" + each segment of the name percent-encoded.
std::string joinUrl(std::string base, const std::string& confinedName)
{
    // Trailing slashes go first because each segment brings its own: a base ending in "/pkg//" and
    // the name "a/b" give "/pkg/a/b".
    while (!base.empty() && base.back() == '/') {
        base.pop_back();
    }
    std::string url = base;
    std::size_t start = 0;
    while (start <= confinedName.size()) {
        std::size_t end = confinedName.find('/', start);
        if (end == std::string::npos) {
            end = confinedName.size();
        }
        url += '/';
        // Escaped segment by segment, since escaping the whole name would also encode the slashes
        // that separate its folders.
        url += urlEscape(std::string_view(confinedName).substr(start, end - start));
        start = end + 1;
    }
    return url;
}

} // namespace

DownloadUtil::DownloadUtil(fs::path writableRoot) : _writableRoot(std::move(writableRoot))
{
    // Comes before curl_multi_init(), as curl's global setup has to precede the first handle.
    ensureCurlGlobal();
    removeStalePartials(_writableRoot / kPartialFolder);
    _multi = curl_multi_init();
    if (_multi == nullptr) {
        engine::logError("DownloadUtil:DownloadUtil cannot create a transfer handle; downloads will fail");
    }
}

// Keeps the order curl asks for: easy handles leave the multi handle, are then cleaned up by
// _active.clear(), and the multi handle goes last. Running transfers lose their partial file and
// get no report; queued ones have not created a file yet.
DownloadUtil::~DownloadUtil()
{
    for (auto& transfer : _active) {
        if (_multi != nullptr) {
            curl_multi_remove_handle(_multi, transfer->easy);
        }
        if (transfer->file != nullptr) {
            std::fclose(transfer->file);
            transfer->file = nullptr;
        }
        std::error_code ignored;
        fs::remove(transfer->partial, ignored);
    }
    _active.clear();
    if (_multi != nullptr) {
        curl_multi_cleanup(_multi);
    }
}

// Counts requests whose final report has not been taken up for delivery. Two queued, one active
// and the reports Progress and Loaded give 4. Inside a handler the batch being delivered has
// already left _reports and is not counted.
std::size_t DownloadUtil::pendingCount() const
{
    const auto finalReports = std::count_if(_reports.begin(), _reports.end(),
                                            [](const Report& report) { return report.kind != ReportKind::Progress; });
    return _queued.size() + _active.size() + static_cast<std::size_t>(finalReports);
}

// Only queues the report; the caller decides when deliver() runs. localPath is empty when a
// request is refused before its target is known.
void DownloadUtil::fail(const std::string& fileName, const std::string& localPath)
{
    _reports.push_back({ReportKind::Failed, fileName, 0.0, localPath});
}

void DownloadUtil::requestAsyLoad(const std::string& fileName, const std::string& baseUrl, bool refresh,
                                  const std::string& saveFolder)
{
    request(fileName, baseUrl, refresh, saveFolder, false);
}

void DownloadUtil::requestAsyLoadList(const std::vector<std::string>& fileNames, const std::string& baseUrl,
                                      const std::string& saveFolder)
{
    for (const auto& fileName : fileNames) {
        // Refresh is fixed to true here, so files already in place are fetched again. Each name
        // gets its own reports, and one refused name does not stop the rest.
        request(fileName, baseUrl, true, saveFolder, false);
    }
}

void DownloadUtil::requestSyncLoad(const std::string& fileName, const std::string& baseUrl, bool refresh,
                                   const std::string& saveFolder)
{
    request(fileName, baseUrl, refresh, saveFolder, true);
}

// Each path leads to one final report, Loaded or Failed, unless the object is destroyed first. An
// asynchronous refusal is only queued, so no handler runs inside that call. A synchronous request
// delivers before it returns, and with its own reports also any that other transfers had left
// waiting.
void DownloadUtil::request(const std::string& fileName, const std::string& baseUrl, bool refresh,
                           const std::string& saveFolder, bool sync)
{
    // The save folder may be the writable folder itself ("").
    fs::path folder = _writableRoot;
    if (!saveFolder.empty() && saveFolder != "/" && saveFolder != "./") {
        const auto resolved = engine::resolveUnder(_writableRoot, saveFolder, "DownloadUtil:request save folder");
        if (!resolved) {
            fail(fileName, "");
            if (sync) {
                deliver();
            }
            return;
        }
        folder = *resolved;
    }
    const auto confined = engine::confinedRelativePath(fileName);
    if (!confined) {
        engine::logError("DownloadUtil:request refused file name \"%s\": not a relative path under its folder",
                         fileName.substr(0, fileName.find('\0')).c_str());
        fail(fileName, "");
        if (sync) {
            deliver();
        }
        return;
    }
    if (!hasHttpScheme(baseUrl)) {
        engine::logError("DownloadUtil:request refused address \"%s\" for \"%s\": not http or https", baseUrl.c_str(),
                         fileName.c_str());
        fail(fileName, "");
        if (sync) {
            deliver();
        }
        return;
    }

    auto transfer = std::make_unique<Transfer>();
    transfer->id = _nextId++;
    transfer->fileName = fileName;
    transfer->url = joinUrl(baseUrl, *confined);
    transfer->target = folder / *confined;
    // Lies under the same writable root as the target, where a rename normally stays within one
    // file system; if it cannot, the rename fails and finish() reports it.
    transfer->partial =
        _writableRoot / kPartialFolder / (partialPrefix() + std::to_string(nextPartialNumber()) + ".part");

    std::error_code error;
    // Without refresh a file in place counts as loaded whatever its content or age, with no
    // Progress report. With refresh the old file stays until the new one replaces it.
    if (!refresh && fs::is_regular_file(transfer->target, error)) {
        _reports.push_back({ReportKind::Loaded, fileName, 0.0, transfer->target.string()});
        if (sync) {
            deliver();
        }
        return;
    }

    if (!sync) {
        _queued.push_back(std::move(transfer));
        // May start the transfer at once; with no free slot it waits for a later pump() or
        // request.
        startQueued();
        return;
    }
    if (prepare(*transfer)) {
        // Blocks until the transfer ends. It runs outside the multi handle, so it takes no slot of
        // _maxParallel and gives no progress before the closing 100.
        const CURLcode code = curl_easy_perform(transfer->easy);
        finish(*transfer, code);
    }
    deliver();
}

// Opens the partial file and sets up the easy handle. When it answers false the Failed report is
// already queued, so callers must not call finish() as well.
bool DownloadUtil::prepare(Transfer& transfer)
{
    std::error_code error;
    fs::create_directories(transfer.partial.parent_path(), error);
    if (!error) {
        fs::create_directories(transfer.target.parent_path(), error);
    }
    if (error) {
        engine::logError("DownloadUtil:download \"%s\" failed: cannot create its folder (%s)",
                         transfer.fileName.c_str(), error.message().c_str());
        fail(transfer.fileName, transfer.target.string());
        return false;
    }
    transfer.file = std::fopen(transfer.partial.c_str(), "wb");
    transfer.easy = curl_easy_init();
    if (transfer.file == nullptr || transfer.easy == nullptr) {
        engine::logError("DownloadUtil:download \"%s\" failed: cannot open a temporary file",
                         transfer.fileName.c_str());
        // The file opened but curl gave no handle: the empty partial file is removed, and the
        // pointer is cleared so the destructor does not close it twice.
        if (transfer.file != nullptr) {
            std::fclose(transfer.file);
            transfer.file = nullptr;
            fs::remove(transfer.partial, error);
        }
        fail(transfer.fileName, transfer.target.string());
        return false;
    }
    CURL* easy = transfer.easy;
    curl_easy_setopt(easy, CURLOPT_URL, transfer.url.c_str());
    // This limits the address itself, the next option the redirects followed below; each needs its
    // own setting.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kAllowedCurlProtocols);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedCurlProtocols);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 makes curl demand that the certificate names the host.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!_caFile.empty()) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, _caFile.c_str());
    }
    // Keeps curl from using signals for its timeouts, which would disturb a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 15L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.error);
    // The plus turns the lambda into the plain function pointer that curl's C interface takes, so
    // the transfer has to come in through self. Any result other than the byte count counts as a
    // write error.
    curl_write_callback toFile = +[](char* data, std::size_t size, std::size_t count, void* self) -> std::size_t {
        auto* target = static_cast<Transfer*>(self);
        const std::size_t bytes = size * count;
        if (std::fwrite(data, 1, bytes, target->file) != bytes) {
            target->writeFailed = true;
            return 0; // stops the transfer
        }
        return bytes;
    };
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, toFile);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    return true;
}

void DownloadUtil::startQueued()
{
    // A transfer that fails to start takes no slot, so the loop goes on to the next. With
    // _maxParallel 2, one active and three queued, a failing first lets the second start while the
    // third waits.
    while (!_queued.empty() && static_cast<int>(_active.size()) < _maxParallel) {
        auto transfer = std::move(_queued.front());
        _queued.pop_front();
        if (!prepare(*transfer)) {
            continue;
        }
        if (_multi == nullptr || curl_multi_add_handle(_multi, transfer->easy) != CURLM_OK) {
            engine::logError("DownloadUtil:download \"%s\" failed: cannot start the transfer",
                             transfer->fileName.c_str());
            // prepare() has opened the file by now, so finish() is needed to close and remove it
            // and to queue the report.
            finish(*transfer, CURLE_FAILED_INIT);
            continue;
        }
        // The stall clock starts here, so time spent in the queue does not count against the
        // transfer.
        transfer->lastActivity = _clock();
        _active.push_back(std::move(transfer));
    }
}

void DownloadUtil::finish(Transfer& transfer, int curlCode)
{
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    bool closed = false;
    if (transfer.file != nullptr) {
        // Closing writes out the last buffered bytes, so a full disk may show only now; the result
        // is therefore part of success.
        closed = std::fclose(transfer.file) == 0;
        transfer.file = nullptr;
    }
    std::string reason;
    // The most exact reason wins: a failed write, then the detail in the error buffer, then curl's
    // general text. A 404 arrives as CURLE_OK with its page in the partial file, which is why the
    // status is checked separately.
    if (curlCode != CURLE_OK) {
        reason = transfer.writeFailed   ? "cannot write the file"
            : transfer.error[0] != '\0' ? transfer.error
                                        : curl_easy_strerror(static_cast<CURLcode>(curlCode));
    } else if (status < 200 || status > 299) {
        reason = engine::formatText("HTTP status %ld", status);
    } else if (!closed) {
        reason = "cannot write the file";
    }
    std::error_code error;
    if (reason.empty()) {
        if (fs::is_directory(transfer.target, error)) {
            reason = "a folder stands at its place";
        } else {
            // Replaces an existing file in one step on POSIX systems, so a reader finds either the
            // old file or the whole new one.
            fs::rename(transfer.partial, transfer.target, error);
            if (error) {
                reason = "cannot move it into place: " + error.message();
            }
        }
    }
    if (!reason.empty()) {
        fs::remove(transfer.partial, error);
        engine::logError("DownloadUtil:download \"%s\" failed: %s", transfer.fileName.c_str(), reason.c_str());
        fail(transfer.fileName, transfer.target.string());
        return;
    }
    // reportProgress() never stores 100, so the closing 100 comes before Loaded here, even when
    // the server announced no length.
    if (transfer.lastPercent < 100.0) {
        _reports.push_back({ReportKind::Progress, transfer.fileName, 100.0, {}});
    }
    _reports.push_back({ReportKind::Loaded, transfer.fileName, 0.0, transfer.target.string()});
}

void DownloadUtil::reportProgress(Transfer& transfer)
{
    curl_off_t total = 0;
    curl_off_t received = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    curl_easy_getinfo(transfer.easy, CURLINFO_SIZE_DOWNLOAD_T, &received);
    if (total <= 0) {
        return; // no length announced: only the final 100 is reported
    }
    // 300 of 1200 bytes give 25. At 1200 of 1200 the 100 is held back, because the file is not in
    // its place until finish() has renamed it.
    const double percent = std::min(100.0, 100.0 * static_cast<double>(received) / static_cast<double>(total));
    if (percent != transfer.lastPercent && percent < 100.0) {
        transfer.lastPercent = percent;
        _reports.push_back({ReportKind::Progress, transfer.fileName, percent, {}});
    }
}

// The order matters: finished transfers leave _active first, so the progress and stall checks see
// only running ones and startQueued() finds the freed slots. Handlers run last, when no loop over
// _active is under way, so they may make new requests.
void DownloadUtil::pump()
{
    if (_multi != nullptr && !_active.empty()) {
        int running = 0;
        curl_multi_perform(_multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(_multi, &queued)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            const auto found = std::find_if(_active.begin(), _active.end(), [&](const auto& transfer) {
                return transfer->easy == message->easy_handle;
            });
            if (found == _active.end()) {
                continue;
            }
            auto transfer = std::move(*found);
            _active.erase(found);
            curl_multi_remove_handle(_multi, transfer->easy);
            finish(*transfer, message->data.result);
        }
        for (auto& transfer : _active) {
            reportProgress(*transfer);
        }
        failStalled();
    }
    startQueued();
    deliver();
}

// Fails transfers whose byte count has not grown for _stallSeconds, connecting time included. With
// a limit of 30 and the last growth seen at 100.0, a transfer goes on at 129.9 and fails at 130.0.
// Growth is noticed only when pump() runs.
void DownloadUtil::failStalled()
{
    const double now = _clock();
    for (auto active = _active.begin(); active != _active.end();) {
        Transfer& transfer = **active;
        curl_off_t received = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_SIZE_DOWNLOAD_T, &received);
        if (received != transfer.received) {
            transfer.received = received;
            transfer.lastActivity = now;
        }
        if (now - transfer.lastActivity < static_cast<double>(_stallSeconds)) {
            ++active;
            continue;
        }
        // Moved out before the erase so that it lives on for finish(). erase() answers the next
        // position, so the loop must not advance here.
        auto stalled = std::move(*active);
        active = _active.erase(active);
        curl_multi_remove_handle(_multi, stalled->easy);
        // Goes into curl's error buffer, where finish() finds it before the general timeout text.
        std::snprintf(stalled->error, sizeof stalled->error, "nothing received for %ld s", _stallSeconds);
        finish(*stalled, CURLE_OPERATION_TIMEDOUT);
    }
}

void DownloadUtil::deliver()
{
    // Reports made while delivering (a handler asking for more) wait for the next pump.
    std::deque<Report> reports;
    reports.swap(_reports);
    // Walks the swapped-out batch in the order the reports were made. A report whose handler is
    // not set is dropped, not kept for one registered later.
    for (const auto& report : reports) {
        switch (report.kind) {
        case ReportKind::Progress:
            if (auto handler = _onProgress) { // a copy: the handler may register another
                engine::guardedCall("DownloadUtil:onProgress", handler, report.fileName, report.percent);
            }
            break;
        case ReportKind::Loaded:
            if (auto handler = _onLoaded) {
                engine::guardedCall("DownloadUtil:onLoaded", handler, report.fileName, report.localPath);
            }
            break;
        case ReportKind::Failed:
            if (auto handler = _onFailed) {
                engine::guardedCall("DownloadUtil:onLoadedFailed", handler, report.fileName, report.localPath);
            }
            break;
        }
    }
}

// Sleeps until a socket is ready or timeoutMs have passed. It moves no data and calls no handler,
// so pump() has to follow. With no active transfer curl_multi_poll() still waits the whole time,
// so a loop around it does not spin.
void DownloadUtil::wait(int timeoutMs)
{
    if (_multi != nullptr) {
        curl_multi_poll(_multi, nullptr, 0, timeoutMs, nullptr);
    }
}

} // namespace native
