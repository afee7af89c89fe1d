/*
 * Sends each line either to the innermost living capture or, formatted, to stderr. The captures
 * form a stack linked through outer_, with activeCapture as its top, and the level helpers all go
 * through Log, so a capture misses none of them.
 */
#include "platform/engine/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

ScopedLogCapture* activeCapture = nullptr;

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

}  // namespace

std::string FormatLogLine(const LogLine& line) {
  std::string out = "[";
  out += LevelName(line.level);
  out += "] ";
  out += line.text;
  return out;
}

void Log(LogLevel level, std::string_view text) {
  if (activeCapture != nullptr) {
    // Captured lines keep level and bare text apart, without the "[info] " prefix or the newline.
    activeCapture->lines_.push_back({level, std::string(text)});
    return;
  }
  const std::string line = FormatLogLine({level, std::string(text)}) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

void LogInfo(std::string_view text) {
  Log(LogLevel::Info, text);
}
void LogWarning(std::string_view text) {
  Log(LogLevel::Warning, text);
}
void LogError(std::string_view text) {
  Log(LogLevel::Error, text);
}

// Captures must end in the reverse order of their creation, or activeCapture would be set back to
// one that is already gone.
ScopedLogCapture::ScopedLogCapture() : outer_(activeCapture) {
  activeCapture = this;
}

ScopedLogCapture::~ScopedLogCapture() {
  activeCapture = outer_;
}

bool ScopedLogCapture::Contains(LogLevel level, std::string_view text) const {
  return Count(level, text) > 0;
}

int ScopedLogCapture::Count(LogLevel level, std::string_view text) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& line) {
    // The whole text has to match; a part of a line is not found, by Contains either.
    return line.level == level && line.text == text;
  }));
}

}  // namespace engine
