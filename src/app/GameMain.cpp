#include "app/GameMain.h"

#include "engine/base/Log.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace app {

int runGame(int argc, char** argv)
{
    bool headless = false;
    long frames = -1;
    double fixedDt = 0.0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--headless") {
            headless = true;
        } else if (arg == "--frames" && i + 1 < argc) {
            frames = std::strtol(argv[++i], nullptr, 10);
        } else if (arg == "--fixed-dt" && i + 1 < argc) {
            fixedDt = std::strtod(argv[++i], nullptr);
        } else {
            engine::logError("game: unknown argument %s", arg.c_str());
            return 2;
        }
    }
    engine::logInfo("game: headless=%d frames=%ld fixed-dt=%g", headless ? 1 : 0, frames, fixedDt);
    return 0;
}

} // namespace app
