/*
 * Appends each analytics event as one JSON line to a file and also passes it to the in-memory
 * recorder. The constructor opens the file once and the destructor closes it. If opening fails,
 * the recorder still works and only the file lines are dropped. Failures are logged once per
 * service, whether they come from opening or from writing.
 */
#include "engine/services/analytics_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/small_file.h"

namespace engine {

FileAnalyticsService::FileAnalyticsService(const std::filesystem::path& dataDirectory, Log* log,
                                           WallClock clock)
    : file_(dataDirectory / kAnalyticsFile), log_(log), clock_(std::move(clock)) {
  if (!clock_) clock_ = &FileAnalyticsService::NowUtc;
  // The result is not checked here; if the directory is still missing, the open below fails and
  // gets reported.
  std::error_code ec;
  std::filesystem::create_directories(dataDirectory, ec);
  // Only a regular file is appended to: a FIFO in its place would block the open for ever.
  std::string why;
  int fd = OpenRegularFile(file_, O_WRONLY | O_APPEND | O_CREAT, &why);
  if (fd >= 0) {
    // On success the stream owns the descriptor and fclose releases both. On failure it is still
    // ours to close, after errno has been read, since close may change it.
    out_ = fdopen(fd, "a");
    if (!out_) {
      why = std::strerror(errno);
      close(fd);
    }
  }
  if (!out_ && log_) {
    log_->Error(file_.string() + ": cannot be opened for analytics events: " + why);
    reportedFailure_ = true;
  }
}

FileAnalyticsService::~FileAnalyticsService() {
  if (out_) std::fclose(out_);
}

void FileAnalyticsService::LogEvent(std::string_view name) {
  RecordingAnalyticsService::LogEvent(name);
  Append(name, nullptr);
}

void FileAnalyticsService::LogEvent(std::string_view name, std::vector<Parameter> parameters) {
  // Written before the recorder call, because that call moves the list away.
  Append(name, &parameters);
  RecordingAnalyticsService::LogEvent(name, std::move(parameters));
}

void FileAnalyticsService::Append(std::string_view name, const std::vector<Parameter>* parameters) {
  if (!out_) return;
  // The ordered type keeps keys in insertion order; the plain json type would sort them.
  nlohmann::ordered_json line;
  line["time"] = clock_();
  // Names and values are kept as given; invalid UTF-8 is replaced rather than refused.
  line["name"] = std::string(name);
  if (parameters) {
    line["parameters"] = nlohmann::ordered_json::object();
    // A name that occurs twice keeps its first position and takes the later value, while the
    // recorder keeps both entries.
    for (const Parameter& p : *parameters) line["parameters"][p.name] = p.value;
  }
  std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  // One write and a flush per line: a crash loses at most the line being written.
  if (std::fwrite(text.data(), 1, text.size(), out_) != text.size() || std::fflush(out_) != 0) {
    if (!reportedFailure_ && log_)
      log_->Error(file_.string() +
                  ": analytics event could not be written: " + std::strerror(errno));
    reportedFailure_ = true;
  }
}

std::string FileAnalyticsService::NowUtc() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t secs = system_clock::to_time_t(now);
  // The part below one second: 1500 ms since the epoch gives 500, printed as ".500".
  auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&secs, &utc);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                static_cast<int>(millis));
  return buf;
}

}  // namespace engine
