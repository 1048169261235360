#pragma once

namespace app {

// The entry's work, apart from main() so tests can run it: parses the command line,
// runs the game loop and answers the process exit code.
int runGame(int argc, char** argv);

} // namespace app
