#pragma once

namespace testserver {

// The server's log lines. The web endpoints answer on their own threads, so every line goes
// through one lock before it reaches the engine's log.
void serverInfo(const char* format, ...) __attribute__((format(printf, 1, 2)));
void serverError(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace testserver
