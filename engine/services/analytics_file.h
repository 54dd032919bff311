// The analytics stand-in: every event is appended to analytics.jsonl in the data directory,
// one JSON object per line: {"time": UTC ISO-8601, "name": ..., "parameters": {name: text}}
// ("parameters" only for the form with a list, in list order). The file stays on the machine.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/services/analytics.h"

namespace engine {

class Log;

// It also keeps the events in memory, as the recording service does, for run reports.
class FileAnalyticsService : public RecordingAnalyticsService {
 public:
  using WallClock = std::function<std::string()>;  // the time text of the next line

  // Opens (creates) the file for appending; a failure is one error line on `log`, and then
  // events are dropped without more lines.
  FileAnalyticsService(const std::filesystem::path& dataDirectory, Log* log,
                       WallClock clock = nullptr);
  ~FileAnalyticsService() override;
  FileAnalyticsService(const FileAnalyticsService&) = delete;
  FileAnalyticsService& operator=(const FileAnalyticsService&) = delete;

  void LogEvent(std::string_view name) override;
  void LogEvent(std::string_view name, std::vector<Parameter> parameters) override;

  const std::filesystem::path& file() const { return file_; }
  bool isOpen() const { return out_ != nullptr; }

  static std::string NowUtc();  // e.g. "2026-12-30T05:27:02.123Z"

 private:
  void Append(std::string_view name, const std::vector<Parameter>* parameters);

  std::filesystem::path file_;
  Log* log_;
  WallClock clock_;
  std::FILE* out_ = nullptr;
  bool reportedFailure_ = false;
};

}  // namespace engine
