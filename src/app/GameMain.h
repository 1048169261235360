#pragma once

#include "config/StartupConfig.h"

#include <functional>
#include <string>

class UpdateMgr;

namespace app {

// The entry's work, apart from main() so tests can run it: reads the command line and the
// start-up settings, installs the script-error handler, runs the game loop and answers the
// process exit code.
int runGame(int argc, char** argv);

// Receives the message and the full traceback of a script error (the phone's crash reporter).
using CrashReporter = std::function<void(const std::string& message, const std::string& traceback)>;
void setCrashReporter(CrashReporter reporter);
// Receives every script error instead of the handler at debug level 2 or more.
using ScriptDebugger = std::function<void(const std::string& message, const std::string& trace)>;
void setScriptDebugger(ScriptDebugger debugger);
// Lets the debugger take its requests; polled every kDebuggerPollInterval s at debug level 2 or more.
using ScriptDebuggerPoll = std::function<void()>;
void setScriptDebuggerPoll(ScriptDebuggerPoll poll);
inline constexpr double kDebuggerPollInterval = 0.3;
inline constexpr const char* kDebuggerPollKey = "GameMain.pollDebugger";

// The traceback text of a script error, from the frame that raised it.
std::string scriptTraceback(const std::string& message, const std::string& trace);
// The error boundary's handler for the settings: the debugger at debug level 2 or more, else
// the traceback to the log (and to the crash reporter on Android).
void installScriptErrorHandler(const StartupConfig& config);

// Where pictures, fonts, layouts and skeletons are found: downloaded, then shipped resources of
// the data folder (DATA_DIR, else the one found beside the executable). False (logged) when
// there is none.
bool installResourcePaths(const StartupConfig& config = StartupConfig::get());

// At debug level 2 or more, polls the debugger from a repeating schedule.
void installDebuggerPoll(const StartupConfig& config);

// The update stage the entry made, or nullptr.
UpdateMgr* getUpdateMgr();

// The entry's steps inside the running loop: the design resolution, the debugger's poll at
// debug level 2 or more, then the update stage. Answers whether the update stage was made.
bool startEntry();

} // namespace app
