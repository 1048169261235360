#include "app/GameMain.h"

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RenderHost.h"
#include "engine/render/ResourceProvider.h"

#include <cinttypes>
#include <string>
#include <vector>

namespace app {

int runGame(int argc, char** argv)
{
    std::vector<std::string> rest;
    const auto options = engine::Application::parseCommandLine(argc, argv, &rest);
    if (!options) {
        return 2;
    }
    std::string screenshot;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == "--screenshot" && i + 1 < rest.size()) {
            screenshot = rest[++i];
        } else {
            engine::logError("game: unknown argument %s", rest[i].c_str());
            return 2;
        }
    }
    // Pictures, fonts and layouts: the file services' roots first (downloads, then shipped),
    // then the shipped and generated folders of this build.
    engine::ResourceProvider::instance().setResolver([](const std::string& name) {
        const auto found = engine::FileUtils::getInstance().fullPathForFilename(name);
        return found ? found->string() : std::string();
    });
    engine::ResourceProvider::instance().setSearchPaths({PROJECT_RES_DIR, GENERATED_RES_DIR});
    engine::logInfo("game: headless=%d frames=%ld fixed-dt=%g", options->headless ? 1 : 0, options->frames,
                    options->fixedDt);
    engine::Application application(*options);
    // A screenshot is drawn offscreen by the software renderer, so it works headless too.
    engine::RenderHost renderHost;
    if (!screenshot.empty() || !options->headless) {
        engine::RenderHost::Options renderOptions;
        renderOptions.window = screenshot.empty();
        if (!renderHost.install(application, renderOptions)) {
            return 1;
        }
    }
    const int code = application.run([] {
        engine::Director::getInstance().runWithScene(engine::Scene::create("UpdateScene"));
        engine::logInfo("game: opened scene UpdateScene");
    });
    engine::logInfo("game: ended after %" PRIu64 " frames", application.framesRun());
    if (!screenshot.empty() && !renderHost.saveScreenshot(screenshot)) {
        return 1;
    }
    return code;
}

} // namespace app
