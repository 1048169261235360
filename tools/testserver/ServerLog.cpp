/*
 * Formats each message completely before taking the lock, so the mutex covers just the hand-over
 * to the engine's log.
 */
#include "testserver/ServerLog.h"

#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

namespace testserver {

namespace {

std::mutex& logMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::string vformat(const char* format, va_list args)
{
    va_list copy;
    // Measuring uses up an argument list, so it works on a copy and leaves args for the writing
    // pass.
    va_copy(copy, args);
    const int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (size <= 0) {
        return {};
    }
    // One more byte for the terminator, trimmed below.
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<std::size_t>(size));
    return text;
}

} // namespace

void serverInfo(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = vformat(format, args);
    va_end(args);
    const std::lock_guard lock(logMutex());
    // Passed as an argument, so a percent sign in the text is not read as a format.
    engine::logInfo("%s", text.c_str());
}

void serverError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = vformat(format, args);
    va_end(args);
    const std::lock_guard lock(logMutex());
    engine::logError("%s", text.c_str());
}

} // namespace testserver
