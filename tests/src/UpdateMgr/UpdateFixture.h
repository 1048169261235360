#pragma once

#include "UpdateMgr/UpdateMgr.h"
#include "native/bridge/FakePlatformBackend.h"
#include "native/http/support/LoopbackHttpServer.h"
#include "support/FrameHarness.h"
#include "support/ReleaseGate.h"
#include "support/TempDir.h"

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace update_testing {

// One update stage against a loopback version service and file store: the shipped resources
// and the writable folder are temporary folders, the platform is the scriptable fake.
class UpdateFixture {
public:
    // The request keys the fixture starts with: OUT_PRIVATE_KEY (11 characters), and
    // PRIVATE_KEY (13) for TEST_SELECT.
    static constexpr const char* kKey = "Out@key@911";
    static constexpr const char* kTestSelectKey = "Ab3@test@key9";

    UpdateFixture();
    ~UpdateFixture();

    // Replies of the version service, used in order; the last one repeats. An empty body with
    // status 0 drops the connection's answer as a 500.
    struct Reply {
        int status = 200;
        std::string body;
        bool held = false; // kept back until the fixture goes
    };
    void scriptVersionReplies(std::vector<Reply> replies);

    // A file on the download server under /files/; `failFirst` answers 500 that many times
    // first; `held` keeps every answer back until the fixture goes (the stage's time-outs run
    // on the fixture's clock, so they fire whatever the real time).
    void serveFile(const std::string& path, const std::string& content, int failFirst = 0, bool held = false);
    int fileHits(const std::string& path) const;
    int versionHits() const { return _versionHits.load(); }
    std::vector<std::string> versionQueries() const;
    std::string filesUrl() const { return _server.url("/files"); }

    void writeShipped(const std::string& path, const std::string& content) const;
    void writeDownloaded(const std::string& path, const std::string& content) const;
    std::string readDownloaded(const std::string& path) const;
    bool downloadedExists(const std::string& path) const;
    std::filesystem::path writable() const { return _harness.writableDir(); }

    // Starts the stage with the default options plus the fixture's hooks and request keys
    // (the build's keys with `buildKeys`); the scriptable platform unless the options bring
    // a backend.
    UpdateMgr& start(UpdateOptions options = {}, bool buildKeys = false);
    UpdateMgr& mgr() { return *_mgr; }
    native::FakePlatformBackend& platform() { return *_platform; }
    testing_support::FrameHarness& harness() { return _harness; }

    // Runs frames until the condition holds or ten seconds pass, recording every new progress
    // text. Each frame moves the stage's clock on by kFrameSeconds, so its time-outs fire after
    // as many frames whatever the real time.
    static constexpr double kFrameSeconds = 1.0 / 64.0;
    double clockSeconds() const { return _clockSeconds.load(); }
    bool runUntil(const std::function<bool()>& done);
    bool settled() const { return _started > 0 || _quits > 0 || dialogShown(); }
    bool dialogShown() const;

    int startCount() const { return _started; }
    int quitCount() const { return _quits; }
    const std::vector<std::string>& versions() const { return _versions; }
    const std::vector<std::string>& progressTexts() const { return _progressTexts; }

    // A tap at the middle of a button of the dialog, through the touch dispatcher.
    static void tap(engine::Node* button);

    static std::string md5(const std::string& text);
    // A manifest line: path, MD5 and length separated by two blanks.
    static std::string line(const std::string& path, const std::string& content);

private:
    testing_support::FrameHarness _harness;
    testing_support::TempDir _shipped;
    // Declared before the server, whose threads may wait on it until the server stops.
    testing_support::ReleaseGate _heldBack;
    testing_support::LoopbackHttpServer _server;
    mutable std::mutex _mutex;
    std::vector<Reply> _replies;
    std::vector<std::string> _queries;
    std::atomic<int> _versionHits{0};
    std::atomic<double> _clockSeconds{0.0};
    std::map<std::string, std::string> _files;
    std::map<std::string, int> _failFirst;
    std::set<std::string> _held;
    std::map<std::string, int> _hits;
    native::FakePlatformBackend* _platform = nullptr;
    std::unique_ptr<native::FakePlatformBackend> _pendingPlatform;
    std::unique_ptr<UpdateMgr> _mgr;
    int _started = 0;
    int _quits = 0;
    std::vector<std::string> _versions;
    std::vector<std::string> _progressTexts;
};

} // namespace update_testing
