#include "app/GameMain.h"

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

#include <cinttypes>

namespace app {

int runGame(int argc, char** argv)
{
    const auto options = engine::Application::parseCommandLine(argc, argv);
    if (!options) {
        return 2;
    }
    engine::logInfo("game: headless=%d frames=%ld fixed-dt=%g", options->headless ? 1 : 0, options->frames,
                    options->fixedDt);
    engine::Application application(*options);
    const int code = application.run([] {
        engine::Director::getInstance().runWithScene(engine::Scene::create("UpdateScene"));
        engine::logInfo("game: opened scene UpdateScene");
    });
    engine::logInfo("game: ended after %" PRIu64 " frames", application.framesRun());
    return code;
}

} // namespace app
