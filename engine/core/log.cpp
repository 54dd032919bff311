/*
 * Stores log lines as valid UTF-8 and echoes them through a replaceable sink, while the Debug
 * calls route to the current engine's log or straight to standard error when there is no engine.
 */
#include "engine/core/log.h"

#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/text.h"

namespace engine {

void Log::Write(LogLevel level, std::string_view text) {
  // Lines quote file contents and script names; reports and terminals need valid UTF-8.
  lines_.push_back({level, ValidUtf8(text)});
  // The sink gets a reference into `lines_`, which the next write or a Clear can invalidate.
  if (sink_) sink_(lines_.back());
}

bool Log::Contains(std::string_view text) const {
  return Count(text) > 0;
}

size_t Log::Count(std::string_view text) const {
  size_t n = 0;
  // Whole lines are compared, so "disk" does not count "disk full".
  for (const auto& l : lines_)
    if (l.text == text) ++n;
  return n;
}

Log::Sink Log::StderrSink() {
  return [](const LogLine& line) {
    std::fprintf(stderr, "%s%s\n", line.level == LogLevel::Error ? "error: " : "",
                 line.text.c_str());
  };
}

namespace Debug {
void Log(std::string_view text) {
  if (Engine* e = Engine::currentOrNull()) {
    e->log().Info(text);
  } else {
    // A string_view need not end in NUL, so its length goes in as the precision.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  }
}
void LogError(std::string_view text) {
  if (Engine* e = Engine::currentOrNull()) {
    e->log().Error(text);
  } else {
    std::fprintf(stderr, "error: %.*s\n", static_cast<int>(text.size()), text.data());
  }
}
}  // namespace Debug

}  // namespace engine
