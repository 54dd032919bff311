// The engine's log: info and error lines, kept in memory so tests and reports can read them,
// and echoed to a sink (standard error by default) as they are written.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  using Sink = std::function<void(const LogLine&)>;

  void Info(std::string_view text) { Write(LogLevel::Info, text); }
  void Error(std::string_view text) { Write(LogLevel::Error, text); }
  void Write(LogLevel level, std::string_view text);

  const std::vector<LogLine>& lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  size_t Count(std::string_view text) const;
  void Clear() { lines_.clear(); }

  // Replaces the echo; an empty sink keeps lines in memory only.
  void SetSink(Sink sink) { sink_ = std::move(sink); }
  static Sink StderrSink();

 private:
  std::vector<LogLine> lines_;
  Sink sink_ = StderrSink();
};

// Game-facing log calls; they write to the current engine's log (standard error without one).
namespace Debug {
void Log(std::string_view text);
void LogError(std::string_view text);
}  // namespace Debug

}  // namespace engine
