// Logging at three levels. Lines go to stderr as "[info] TEXT", "[warning] TEXT" or
// "[error] TEXT"; a test can capture them instead with ScopedLogCapture.
// Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;

  bool operator==(const LogLine&) const = default;
};

void LogInfo(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);
void Log(LogLevel level, std::string_view text);

// "[info] TEXT" form of a line, as written to stderr.
std::string FormatLogLine(const LogLine& line);

// While alive, every log line is recorded here instead of being written to stderr.
// Captures nest; the innermost one receives the lines.
class ScopedLogCapture {
 public:
  ScopedLogCapture();
  ~ScopedLogCapture();
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  bool Contains(LogLevel level, std::string_view text) const;
  int Count(LogLevel level, std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  friend void Log(LogLevel, std::string_view);
  std::vector<LogLine> lines_;
  ScopedLogCapture* outer_;
};

}  // namespace engine
