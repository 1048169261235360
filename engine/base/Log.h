#pragma once

#include <cstdarg>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Print, Info, Warning, Error };

struct LogRecord {
    LogLevel level = LogLevel::Print;
    std::string tag; // the level word of a level-tagged print ("warning"), else empty
    std::string text; // the formatted line, without a trailing newline
};

using LogSink = std::function<void(const LogRecord&)>;

// One sink for the whole program; an empty sink restores the default (stderr).
void setLogSink(LogSink sink);

// Plain print.
void logPrint(std::string_view text);
// Formatted info and error prints (printf formats).
void logInfo(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Level-tagged print: the tag says what kind of line it is ("warning" for connection events).
void logTagged(std::string_view tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

std::string formatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same for a caller that has its own variable arguments.
std::string formatTextV(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

// Collects every line while it lives and puts the previous sink back when it goes. For tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogRecord>& records() const { return _records; }
    std::vector<std::string> errors() const;
    bool contains(std::string_view fragment) const;
    std::size_t count(std::string_view fragment) const;
    void clear() { _records.clear(); }

private:
    std::vector<LogRecord> _records;
    LogSink _previous;
};

} // namespace engine
