/*
 * Formatted and plain messages meet in logLine(), which prints and stores them under one mutex;
 * readers get a copy of the stored lines.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <deque>
#include <mutex>

namespace engine {
namespace {

constexpr size_t kKeptLines = 4000;

struct LogState {
  std::mutex mutex;
  std::deque<std::string> lines;
  bool toStderr = true;
};

LogState& state() {
  static LogState s;
  return s;
}

}  // namespace

void logLine(const std::string& line) {
  LogState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.toStderr) std::fprintf(stderr, "%s\n", line.c_str());
  s.lines.push_back(line);
  // One line in, at most one out, so the log never holds more than 4000.
  if (s.lines.size() > kKeptLines) s.lines.pop_front();
}

void log(const char* fmt, ...) {
  // Longer messages are cut to 2047 characters plus the terminator; logLine() itself has no such
  // limit.
  char buf[2048];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  logLine(buf);
}

std::vector<std::string> recentLogLines() {
  LogState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return {s.lines.begin(), s.lines.end()};
}

void clearLog() {
  LogState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.lines.clear();
}

void setLogToStderr(bool on) {
  LogState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.toStderr = on;
}

}  // namespace engine
