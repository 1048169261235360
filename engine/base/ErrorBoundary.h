#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

// A programming error or a failed assertion inside client code. It carries the stack
// of the place that raised it, so the boundary can print where it came from.
class ScriptError : public std::runtime_error {
public:
    explicit ScriptError(const std::string& message);
    const std::string& trace() const { return _trace; }

private:
    std::string _trace;
};

// Raise a ScriptError: the nearest error boundary logs it and abandons the callback.
[[noreturn]] void fail(const std::string& message);

// Checks a condition the code relies on; a false condition fails like `fail`.
inline void check(bool condition, const char* message)
{
    if (!condition) {
        fail(message);
    }
}

// The stack of the caller as text, one frame a line.
std::string stackTrace(int skipFrames = 1);

// Called with the message and the traceback of every error a boundary catches.
// The default handler writes both to the error log.
using ErrorHandler = std::function<void(const std::string& message, const std::string& trace)>;
void setErrorHandler(ErrorHandler handler);
void reportCaughtError(const char* where, const std::string& message, const std::string& trace);

// Runs one callback into client code. An exception is reported and the callback is
// abandoned; the caller goes on. Answers whether the callback ran to its end.
template <typename F, typename... Args> bool guardedCall(const char* where, F&& callback, Args&&... args) noexcept
{
    try {
        std::forward<F>(callback)(std::forward<Args>(args)...);
        return true;
    } catch (const ScriptError& error) {
        reportCaughtError(where, error.what(), error.trace());
    } catch (const std::exception& error) {
        reportCaughtError(where, error.what(), stackTrace());
    } catch (...) {
        reportCaughtError(where, "unknown exception", stackTrace());
    }
    return false;
}

} // namespace engine
