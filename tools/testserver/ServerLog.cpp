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

} // namespace

void serverInfo(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = engine::formatTextV(format, args);
    va_end(args);
    const std::lock_guard lock(logMutex());
    engine::logInfo("%s", text.c_str());
}

void serverError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = engine::formatTextV(format, args);
    va_end(args);
    const std::lock_guard lock(logMutex());
    engine::logError("%s", text.c_str());
}

} // namespace testserver
