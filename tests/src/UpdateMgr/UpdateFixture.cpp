/*
 * Runs a real UpdateMgr against a local HTTP server and a fake platform backend. Server handlers
 * run on their own threads and share the scripted replies, served files and hit counts with the
 * test thread under _mutex. The test thread drives everything else through runUntil, which moves
 * the stage's clock, runs a frame and records the progress text. The stage's time therefore
 * depends on frames pumped, not on real time.
 */
#include "UpdateFixture.h"

#include "UpdateMgr/UpdateLayer.h"
#include "UpdateMgr/UpdateView.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchInjector.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ResourceProvider.h"
#include "engine/ui/LayoutLoader.h"
#include "native/bridge/PlatformCommands.h"
#include "native/crypto/Md5.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace update_testing {
namespace fs = std::filesystem;

namespace {

void writeFile(const fs::path& file, const std::string& content)
{
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << content;
}

} // namespace

UpdateFixture::UpdateFixture() : _pendingPlatform(std::make_unique<native::FakePlatformBackend>())
{
    // Keeps a plain pointer to the backend, since start() moves its ownership into the options.
    _platform = _pendingPlatform.get();
    // These objects are shared by the whole process, so what an earlier test left in them is
    // cleared first.
    engine::TouchDispatcher::instance().reset();
    engine::ResourceProvider::instance().reset();
    engine::ResourceProvider::instance().setSearchPaths({PROJECT_RES_DIR, GENERATED_RES_DIR});
    engine::LayoutLoader::clearCache();
    _platform->setDeviceInfo(native::DeviceInfoId::kChannel, "test04");
    _platform->setDeviceInfo(native::DeviceInfoId::kVersion, "1.2.0");

    auto& files = engine::FileUtils::getInstance();
    files.setWritablePath(_harness.writableDir());
    files.setResourceRoot(_shipped.path());
    (void)files.setDownloadFolder("assets/");
    files.clearPathCache();

    auto& server = _server.server();
    server.Get("/Client/version", [this](const httplib::Request& req, httplib::Response& res) {
        Reply reply;
        {
            std::lock_guard lock(_mutex);
            const std::string target = req.target;
            // Keeps the part from '?' on. Without one the start is the text's size, which gives an
            // empty result, while npos would make substr throw.
            _queries.push_back(target.substr(target.find('?') == std::string::npos ? target.size() : target.find('?')));
            const auto index = static_cast<std::size_t>(_versionHits.load());
            if (!_replies.empty()) {
                // The last reply repeats: with two scripted, requests one to four get the first,
                // then the second three times.
                reply = _replies[std::min(index, _replies.size() - 1)];
            }
        }
        ++_versionHits;
        // Waits only after the lock is released. A held request that kept _mutex would block the
        // test thread in fileHits or serveFile.
        if (reply.held) {
            _heldBack.wait();
        }
        res.status = reply.status;
        res.set_content(reply.body, "application/json");
    });
    server.Get(R"(/files/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string path = req.matches[1];
        std::string content;
        bool held = false;
        {
            std::lock_guard lock(_mutex);
            // Counted before the outcome is known, so requests answered with 404 or 500 are hits
            // too.
            ++_hits[path];
            const auto found = _files.find(path);
            if (found == _files.end()) {
                res.status = 404;
                return;
            }
            if (_failFirst[path] > 0) {
                --_failFirst[path];
                res.status = 500;
                return;
            }
            // Copied under the lock, because the response is written after its release and
            // serveFile may change the map by then.
            content = found->second;
            held = _held.contains(path);
        }
        if (held) {
            _heldBack.wait();
        }
        res.set_content(content, "application/octet-stream");
    });
    // Comes last, when both routes are in place.
    _server.start();
}

UpdateFixture::~UpdateFixture()
{
    // The gate opens first so that handlers still waiting on it can finish. The manager goes next,
    // while the members its callbacks write to still exist.
    _heldBack.open();
    _mgr.reset();
    engine::TouchDispatcher::instance().reset();
    auto& files = engine::FileUtils::getInstance();
    files.setWritablePath({});
    files.setResourceRoot({});
    files.clearPathCache();
}

// Replaces the whole list but not the hit count, so a list set in mid-run is entered at the number
// of requests already made.
void UpdateFixture::scriptVersionReplies(std::vector<Reply> replies)
{
    std::lock_guard lock(_mutex);
    _replies = std::move(replies);
}

// Serving a path again resets all its settings: content, failures still to come and whether it is
// held.
void UpdateFixture::serveFile(const std::string& path, const std::string& content, int failFirst, bool held)
{
    std::lock_guard lock(_mutex);
    _files[path] = content;
    _failFirst[path] = failFirst;
    if (held) {
        _held.insert(path);
    } else {
        _held.erase(path);
    }
}

int UpdateFixture::fileHits(const std::string& path) const
{
    std::lock_guard lock(_mutex);
    const auto found = _hits.find(path);
    return found == _hits.end() ? 0 : found->second;
}

std::vector<std::string> UpdateFixture::versionQueries() const
{
    std::lock_guard lock(_mutex);
    return _queries;
}

void UpdateFixture::writeShipped(const std::string& path, const std::string& content) const
{
    writeFile(_shipped.path() / path, content);
}

void UpdateFixture::writeDownloaded(const std::string& path, const std::string& content) const
{
    writeFile(_harness.writableDir() / "assets" / path, content);
}

std::string UpdateFixture::readDownloaded(const std::string& path) const
{
    std::ifstream in(_harness.writableDir() / "assets" / path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool UpdateFixture::downloadedExists(const std::string& path) const
{
    return fs::exists(_harness.writableDir() / "assets" / path);
}

UpdateMgr& UpdateFixture::start(UpdateOptions options, bool buildKeys)
{
    options.versionCheckUrl = _server.url("/Client/version");
    // With buildKeys the keys in the options stay as the caller passed them.
    if (!buildKeys) {
        options.privateKey = kTestSelectKey;
        options.outPrivateKey = kKey;
    }
    if (!options.platformBackend) {
        // There is one backend to give away: after this move _pendingPlatform is empty.
        options.platformBackend = std::move(_pendingPlatform);
    }
    // The callbacks capture this fixture, so the manager must not outlive it. They replace any the
    // caller had set, whereas a clock from the caller is kept.
    options.setVersion = [this](const std::string& version) { _versions.push_back(version); };
    options.startGame = [this] { ++_started; };
    options.quit = [this] { ++_quits; };
    if (!options.clock) {
        options.clock = [this] { return _clockSeconds.load(); };
    }
    _mgr = std::make_unique<UpdateMgr>(std::move(options));
    return *_mgr;
}

bool UpdateFixture::dialogShown() const { return _mgr && _mgr->getScence()->getUpdatePop() != nullptr; }

bool UpdateFixture::runUntil(const std::function<bool()>& done)
{
    return testing_support::pumpUntil(done, [this] {
        // Moved before the frame, so that the frame already sees the new time.
        _clockSeconds = _clockSeconds.load() + kFrameSeconds;
        _harness.runFrame();
        if (_mgr) {
            const std::string& text = _mgr->getScence()->getLayer()->getText();
            // Skips empty texts and repeats in a row, so the list shows each change once and in
            // order.
            if (!text.empty() && (_progressTexts.empty() || _progressTexts.back() != text)) {
                _progressTexts.push_back(text);
            }
        }
        // Gives the server threads real time to answer between frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
}

// Taps the middle of the button, converted from its own coordinates to the world's. A null button
// fails the test but returns only from this function, so the caller runs on.
void UpdateFixture::tap(engine::Node* button)
{
    ASSERT_NE(button, nullptr);
    const auto size = button->getContentSize();
    engine::TouchInjector().tap(button->convertToWorldSpace({size.width / 2.0F, size.height / 2.0F}));
}

std::string UpdateFixture::md5(const std::string& text) { return native::getStringMd5(text); }

// Builds a manifest line in the format the parser expects, with two blanks between fields and no
// line end: "ggg" as grow.txt ends in "  3".
std::string UpdateFixture::line(const std::string& path, const std::string& content)
{
    return path + "  " + md5(content) + "  " + std::to_string(content.size());
}

} // namespace update_testing
