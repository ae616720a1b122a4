#pragma once
// One line per call, to standard error and to the engine's log (kept in memory so tests and
// the automation dump can read it).
#include <string>
#include <vector>

namespace engine {

// printf-style; a trailing newline is added.
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logLine(const std::string& line);

// The most recent lines (up to a few thousand), oldest first.
std::vector<std::string> recentLogLines();
void clearLog();
// Silences standard error output (the in-memory log still records); for noisy tests.
void setLogToStderr(bool on);

}  // namespace engine
