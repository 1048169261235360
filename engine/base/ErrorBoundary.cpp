/*
 * Raises errors that remember their stack and hands those caught at a boundary to one program-wide
 * handler, or to the error log when none is set. fail throws a ScriptError, which takes its trace
 * while it is constructed, since the stack has already unwound by the time guardedCall catches it.
 */
#include "engine/base/ErrorBoundary.h"

#include "engine/base/Log.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace engine {
namespace {

ErrorHandler& handlerSlot()
{
    static ErrorHandler handler;
    return handler;
}

// "binary(mangled+0x12) [0x...]" -> "binary(demangled+0x12) [0x...]"
std::string demangleFrame(const char* frame)
{
    std::string text(frame);
    const auto open = text.find('(');
    const auto plus = text.find('+', open == std::string::npos ? 0 : open);
    // A frame without a symbol name, such as "binary(+0x12)", has the plus right after the bracket
    // and is kept as it is.
    if (open == std::string::npos || plus == std::string::npos || plus <= open + 1) {
        return text;
    }
    const std::string mangled = text.substr(open + 1, plus - open - 1);
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status),
                                                     std::free);
    if (status != 0 || !demangled) {
        return text;
    }
    return text.substr(0, open + 1) + demangled.get() + text.substr(plus);
}

} // namespace

// The count of 2 covers stackTrace and this constructor, so the trace starts at the code that made
// the error.
ScriptError::ScriptError(const std::string& message) : std::runtime_error(message), _trace(stackTrace(2)) {}

void fail(const std::string& message) { throw ScriptError(message); }

std::string stackTrace(int skipFrames)
{
    void* frames[64];
    const int count = backtrace(frames, 64);
    // backtrace_symbols answers one malloc'd block, so freeing the array frees its strings too. It
    // is null when memory runs out, and each frame then prints as "?".
    std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames, count), std::free);
    std::string trace = "stack traceback:";
    for (int i = skipFrames; i < count; ++i) {
        trace += "\n\t";
        trace += symbols ? demangleFrame(symbols.get()[i]) : std::string("?");
    }
    return trace;
}

void setErrorHandler(ErrorHandler handler) { handlerSlot() = std::move(handler); }

void reportCaughtError(const char* where, const std::string& message, const std::string& trace)
{
    if (handlerSlot()) {
        try {
            handlerSlot()(message, trace);
            return;
        } catch (...) {
            // A failing handler must not take the loop down; fall back to the log.
        }
    }
    logError("error in %s: %s\n%s", where, message.c_str(), trace.c_str());
}

} // namespace engine
