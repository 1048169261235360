#include "app/GameMain.h"

#include "UpdateMgr/UpdateMgr.h"
#include "app/Define/DEFINE.h"
#include "app/EntryFlags.h"
#include "app/GlobalMgr.h"
#include "config/StartupConfig.h"
#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/input/InputScript.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RenderHost.h"
#include "engine/render/SdlMedia.h"
#include "engine/render/ResourceProvider.h"
#include "engine/skeleton/ArmatureFactory.h"
#include "native/bridge/FakePlatformBackend.h"

#include <cinttypes>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace app {

namespace {

// At or below this width-to-height ratio the design width is kept instead of the height.
constexpr float kFitWidthRatio = 1.34F;

CrashReporter& crashReporter()
{
    static CrashReporter reporter;
    return reporter;
}

ScriptDebugger& scriptDebugger()
{
    static ScriptDebugger debugger = [](const std::string& message, const std::string& trace) {
        engine::logTagged("debugger", "%s\n%s", message.c_str(), trace.c_str());
    };
    return debugger;
}

ScriptDebuggerPoll& scriptDebuggerPoll()
{
    static ScriptDebuggerPoll poll;
    return poll;
}

// The update stage lives until the process ends; a second entry (tests) replaces it.
std::unique_ptr<UpdateMgr>& updateMgrSlot()
{
    static auto* slot = new std::unique_ptr<UpdateMgr>();
    return *slot;
}

void applyDesignResolution(const StartupConfig& config)
{
    auto& director = engine::Director::getInstance();
    const engine::Size frame = director.getFrameSize();
    const bool fitWidth = frame.height > 0.0F && frame.width / frame.height <= kFitWidthRatio;
    director.setDesignResolution({config.DESIGN_RESOLUTION.width, config.DESIGN_RESOLUTION.height},
                                 fitWidth ? engine::ResolutionPolicy::FixedWidth
                                          : engine::ResolutionPolicy::FixedHeight);
}

// Made in a protected call with the script-error handler: a failure is printed by the
// handler and once more here, and the entry ends there.
bool createUpdateStage()
{
    std::string message;
    std::string trace;
    try {
        const StartupConfig& config = StartupConfig::get();
        UpdateOptions options;
        // A run that plays a phone gets the scriptable platform, as the registry's bridge does.
        if (!config.isWindows()) {
            options.platformBackend = std::make_unique<native::FakePlatformBackend>();
        }
        // It starts the game with GlobalMgr::startGame once no update is needed.
        updateMgrSlot() = std::make_unique<UpdateMgr>(std::move(options));
        return true;
    } catch (const engine::ScriptError& error) {
        message = error.what();
        trace = error.trace();
    } catch (const std::exception& error) {
        message = error.what();
        trace = engine::stackTrace();
    }
    engine::reportCaughtError("createUpdateStage", message, trace);
    engine::logError("%s", scriptTraceback(message, trace).c_str());
    return false;
}

} // namespace

UpdateMgr* getUpdateMgr() { return updateMgrSlot().get(); }

void setCrashReporter(CrashReporter reporter) { crashReporter() = std::move(reporter); }

void setScriptDebugger(ScriptDebugger debugger) { scriptDebugger() = std::move(debugger); }

void setScriptDebuggerPoll(ScriptDebuggerPoll poll) { scriptDebuggerPoll() = std::move(poll); }

std::string scriptTraceback(const std::string& message, const std::string& trace)
{
    return message + "\nstack traceback:\n" + trace;
}

void installScriptErrorHandler(const StartupConfig& config)
{
    if (config.DEBUG >= 2) {
        engine::setErrorHandler([](const std::string& message, const std::string& trace) {
            if (scriptDebugger()) {
                scriptDebugger()(message, trace);
            }
        });
        return;
    }
    const bool android = config.isAndroid();
    engine::setErrorHandler([android](const std::string& message, const std::string& trace) {
        const std::string traceback = scriptTraceback(message, trace);
        engine::logError("%s", traceback.c_str());
        if (android && crashReporter()) {
            crashReporter()(message, traceback);
        }
    });
}

void installDebuggerPoll(const StartupConfig& config)
{
    if (config.DEBUG < 2) {
        return;
    }
    engine::Director::getInstance().getScheduler().schedule(
        [](double) {
            if (scriptDebuggerPoll()) {
                scriptDebuggerPoll()();
            }
        },
        nullptr, kDebuggerPollKey, kDebuggerPollInterval);
}

bool installResourcePaths(const StartupConfig& config)
{
    // A folder given wins; else the one found beside the executable (or already set).
    std::optional<std::filesystem::path> folder;
    if (!config.DATA_DIR.empty()) {
        folder = engine::DataFolder::locate(config.DATA_DIR, {});
    } else if (!engine::DataFolder::get().empty()) {
        folder = engine::DataFolder::get();
    }
    if (!folder) {
        engine::logError("game: no data folder (give --set DATA_DIR=FOLDER)");
        return false;
    }
    engine::DataFolder::set(*folder);
    const std::vector<std::filesystem::path> shipped = {engine::DataFolder::resources(),
                                                        engine::DataFolder::generated()};
    engine::logInfo("game: data folder %s", folder->c_str());
    engine::FileUtils::getInstance().setResourceRoots(shipped);
    // Pictures, fonts and layouts: the file services' roots first (downloads, then shipped),
    // then the shipped folders themselves.
    engine::ResourceProvider::instance().setResolver([](const std::string& name) {
        const auto found = engine::FileUtils::getInstance().fullPathForFilename(name);
        return found ? found->string() : std::string();
    });
    engine::ResourceProvider::instance().setSearchPaths({shipped[0].string(), shipped[1].string()});
    // Skeletons are found the same way.
    engine::ArmatureFactory::shared().setFileReader(
        [](const std::string& path) { return engine::ResourceProvider::instance().readText(path); });
    return true;
}

bool startEntry()
{
    const StartupConfig& config = StartupConfig::get();
    applyDesignResolution(config);
    installDebuggerPoll(config);
    return createUpdateStage();
}

int runGame(int argc, char** argv)
{
    std::vector<std::string> rest;
    const auto options = engine::Application::parseCommandLine(argc, argv, &rest);
    if (!options) {
        return 2;
    }
    const auto flags = EntryFlags::parse(rest);
    if (!flags) {
        return 2;
    }
    if (flags->help) {
        std::fputs(EntryFlags::usage().c_str(), stdout);
        return 0;
    }
    const std::string& screenshot = flags->screenshot;
    std::optional<engine::InputScript> script;
    if (!flags->input.empty()) {
        script = engine::InputScript::load(flags->input);
        if (!script) {
            return 2;
        }
    }
    const auto config = StartupConfig::fromArguments(flags->settings);
    if (!config) {
        return 2;
    }
    StartupConfig::set(*config);
    DEFINE::setCreateGpsReader([] { return StartupConfig::get().CREATE_GPS; });
    installScriptErrorHandler(*config);

    // Headless runs decode too: their screenshots and text sizes match a windowed run's.
    engine::useSdlMedia();
    if (!installResourcePaths(*config)) {
        return 1;
    }
    engine::logInfo("game: headless=%d frames=%ld fixed-dt=%g", options->headless ? 1 : 0, options->frames,
                    options->fixedDt);
    // A run without a window needs no sound device either.
    GlobalMgr::setAudioBackend(options->headless ? engine::AudioBackend::Null : engine::AudioBackend::Automatic);
    engine::Application application(*options);
    // A screenshot is drawn offscreen by the software renderer, so it works headless too.
    engine::RenderHost renderHost;
    const bool drawn = !screenshot.empty() || !flags->screenshotsAt.empty();
    if (drawn || !options->headless) {
        engine::RenderHost::Options renderOptions;
        renderOptions.window = !options->headless && screenshot.empty();
        if (!renderHost.install(application, renderOptions)) {
            return 1;
        }
    }
    // Input steps run between frames; a screenshot of frame N is asked for once N - 1 frames
    // ran, so the canvas writes it before the frame is shown.
    application.setFrameHook([&](std::uint64_t framesDone, double elapsed) {
        for (const auto& [frame, file] : flags->screenshotsAt) {
            if (frame == framesDone + 1) {
                renderHost.requestScreenshot(file);
            }
        }
        if (script && script->advance(framesDone, elapsed)) {
            engine::logInfo("game: the input script quits after %" PRIu64 " frames", framesDone);
            engine::Director::getInstance().end();
        }
    });
    const int code = application.run([] { startEntry(); });
    engine::logInfo("game: ended after %" PRIu64 " frames", application.framesRun());
    if (!screenshot.empty() && !renderHost.saveScreenshot(screenshot)) {
        return 1;
    }
    if (drawn && renderHost.failedScreenshots() > 0) {
        return 1;
    }
    return code;
}

} // namespace app
