/*
 * Turns printf-style calls into records and passes each to one program-wide sink, or to stderr
 * while that sink is empty. Formatted text goes through vformat, and emit then trims the line ends
 * and picks the sink. LogCapture swaps its own sink in for its lifetime, so nested captures must
 * end in the reverse order of their creation.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>

namespace engine {
namespace {

void defaultSink(const LogRecord& record)
{
    const char* prefix = "";
    switch (record.level) {
    case LogLevel::Print: prefix = ""; break;
    case LogLevel::Info: prefix = "[info] "; break;
    case LogLevel::Warning: prefix = ""; break;
    case LogLevel::Error: prefix = "[error] "; break;
    }
    // A tag takes the place of the level prefix, so a record tagged "warning" prints as "[warning]
    // text".
    if (!record.tag.empty()) {
        std::fprintf(stderr, "[%s] %s\n", record.tag.c_str(), record.text.c_str());
    } else {
        std::fprintf(stderr, "%s%s\n", prefix, record.text.c_str());
    }
}

LogSink& currentSink()
{
    static LogSink sink;
    return sink;
}

LogSink exchangeSink(LogSink sink)
{
    LogSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

void emit(LogRecord record)
{
    // Sinks add their own line end: "a\n\n" arrives as "a", while line breaks inside the text
    // stay.
    while (!record.text.empty() && record.text.back() == '\n') {
        record.text.pop_back();
    }
    if (currentSink()) {
        currentSink()(record);
    } else {
        defaultSink(record);
    }
}

std::string vformat(const char* format, va_list args)
{
    va_list copy;
    // Measuring uses up an argument list, so it runs on a copy and leaves args fresh for the
    // second pass.
    va_copy(copy, args);
    const int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (size <= 0) {
        return {};
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    // The limit counts the terminator: "abc" measures 3 and passes 4, and the closing zero lands
    // on the string's own.
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

} // namespace

void setLogSink(LogSink sink) { currentSink() = std::move(sink); }

void logPrint(std::string_view text) { emit({LogLevel::Print, {}, std::string(text)}); }

void logInfo(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    emit({LogLevel::Info, {}, std::move(text)});
}

void logError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    emit({LogLevel::Error, {}, std::move(text)});
}

void logTagged(std::string_view tag, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    // Only the exact tag "error" gets the Error level, which is what LogCapture::errors filters
    // on.
    const LogLevel level = tag == "error" ? LogLevel::Error : LogLevel::Warning;
    emit({level, std::string(tag), std::move(text)});
}

std::string formatText(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    return text;
}

std::string formatTextV(const char* format, va_list args) { return vformat(format, args); }

LogCapture::LogCapture()
{
    // The sink holds this object's address, so the destructor has to take it out before the
    // records go.
    _previous = exchangeSink([this](const LogRecord& record) { _records.push_back(record); });
}

LogCapture::~LogCapture() { exchangeSink(std::move(_previous)); }

std::vector<std::string> LogCapture::errors() const
{
    std::vector<std::string> lines;
    for (const auto& record : _records) {
        if (record.level == LogLevel::Error) {
            lines.push_back(record.text);
        }
    }
    return lines;
}

bool LogCapture::contains(std::string_view fragment) const { return count(fragment) > 0; }

// Counts records, not occurrences: a line holding the fragment twice adds one, and an empty
// fragment matches every record.
std::size_t LogCapture::count(std::string_view fragment) const
{
    std::size_t n = 0;
    for (const auto& record : _records) {
        if (record.text.find(fragment) != std::string::npos) {
            ++n;
        }
    }
    return n;
}

} // namespace engine
