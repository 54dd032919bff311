/*
 * Shares the levels out among forked workers, each of which writes one JSON line per level into
 * its own pipe; the parent reads the pipes in turn and puts the rows back by level index. One
 * worker, or a pipe or fork that fails, means the same measure runs in this process instead. An
 * error sent by a worker, or a level for which no row came back, makes the whole result an error.
 */
#include "app/measure_levels.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/text.h"

namespace app {

namespace {

using game::ContentError;
using game::LevelDifficulty;

// A pipe may take only part of the text, so each write goes on from what is done. A write
// interrupted by a signal is tried again; any other failure returns false.
bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Ends when every copy of the pipe's write end is closed, which is why the parent closes its own
// right after the fork. A read error ends it too, and the lines lost that way show up as levels
// not seen.
std::string ReadAll(int fd) {
  std::string out;
  char buffer[4096];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    out.append(buffer, static_cast<size_t>(n));
  }
  return out;
}

// One line per level: {"index": i, "row": {...}} or {"index": i, "error": "..."}.
[[noreturn]] void RunWorker(const game::GameContentRef& content,
                            const game::DifficultyOptions& options, int first, int step, int fd) {
  const int count = static_cast<int>(content->levels.size());
  // With 3 workers, the one starting at 1 takes levels 1, 4, 7 and so on, so no level is measured
  // twice and none is left out.
  for (int i = first; i < count; i += step) {
    nlohmann::json line{{"index", i}};
    auto d = game::MeasureDifficulty(content, i, options);
    if (d)
      line["row"] = d->ToJson();
    else
      line["error"] = {d.error().file, d.error().where, d.error().message};
    if (!WriteAll(fd, line.dump() + "\n")) break;
  }
  ::close(fd);
  ::_exit(0);
}

}  // namespace

void ReadWorkerOutput(std::string_view text, MeasuredRows& into) {
  const size_t count = into.rows.size();
  int lineNumber = 0;
  size_t start = 0;
  for (size_t end = text.find('\n'); end != std::string_view::npos;
       start = end + 1, end = text.find('\n', start)) {
    ++lineNumber;
    const std::string_view lineText = text.substr(start, end - start);
    // Parsing with exceptions off turns bad text into a value that is no object, so it gets index
    // -1 and fails the range test below.
    auto line = nlohmann::json::parse(lineText, nullptr, false);
    const bool indexed =
        line.is_object() && line.contains("index") && line["index"].is_number_integer();
    const std::int64_t index = indexed ? line["index"].get<std::int64_t>() : -1;
    std::optional<LevelDifficulty> row;
    std::optional<ContentError> levelError;
    if (index >= 0 && static_cast<size_t>(index) < count) {
      // An "error" is looked for before a "row", so a line with both counts as an error. One that
      // is not three strings leaves both results empty and is reported as a malformed line.
      if (auto e = line.find("error"); e != line.end()) {
        if (e->is_array() && e->size() == 3 &&
            std::all_of(e->begin(), e->end(), [](const auto& part) { return part.is_string(); }))
          levelError = ContentError{(*e)[0].get<std::string>(), (*e)[1].get<std::string>(),
                                    (*e)[2].get<std::string>()};
      } else if (auto r = line.find("row"); r != line.end()) {
        row = LevelDifficulty::FromJson(*r);
      }
    }
    if (!row && !levelError) {
      // Not what a worker writes: the measure cannot be trusted.
      if (!into.error)
        into.error = ContentError{"the difficulty measure",
                                  "line " + std::to_string(lineNumber) + " of a worker's output",
                                  "not a measured level: " + engine::Excerpt(lineText)};
      continue;
    }
    if (levelError) {
      if (!into.error) into.error = std::move(levelError);
      continue;
    }
    // If an index came twice, the later row would replace the earlier one.
    into.rows[static_cast<size_t>(index)] = std::move(*row);
    into.seen[static_cast<size_t>(index)] = true;
  }
}

int MeasureWorkers() {
  // Half the cores, from 1 to 4: 6 cores give 3 and 16 give 4. An unknown core count is reported
  // as 0 and gives 1.
  const unsigned cores = std::thread::hardware_concurrency();
  return static_cast<int>(std::clamp(cores / 2, 1u, 4u));
}

game::Result<std::vector<LevelDifficulty>> MeasureLevels(const game::GameContentRef& content,
                                                         const game::DifficultyOptions& options,
                                                         int workers) {
  const int count = static_cast<int>(content->levels.size());
  // No more workers than levels. The inner max keeps the upper bound at 1 for an empty list, which
  // then takes the single-process path and returns no rows.
  workers = std::clamp(workers, 1, std::max(1, count));
  std::vector<LevelDifficulty> rows(static_cast<size_t>(count));
  if (workers == 1) {
    for (int i = 0; i < count; ++i) {
      auto d = game::MeasureDifficulty(content, i, options);
      if (!d) return d.error();
      rows[static_cast<size_t>(i)] = std::move(d.value());
    }
    return rows;
  }

  std::fflush(nullptr);  // nothing buffered may be written twice by a child
  struct Worker {
    pid_t pid;
    int fd;
  };
  std::vector<Worker> started;
  for (int w = 0; w < workers; ++w) {
    int fds[2];
    if (::pipe(fds) != 0) break;
    pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      // Drops the read ends inherited from earlier workers, so the parent alone holds them. If it
      // closes one in the fallback below, that worker's next write fails instead of waiting on a
      // full pipe.
      for (const auto& s : started) ::close(s.fd);
      // Does not return: the child ends inside it, so it cannot go on with this loop and fork
      // workers of its own.
      RunWorker(content, options, w, workers, fds[1]);
    }
    ::close(fds[1]);
    if (pid < 0) {
      ::close(fds[0]);
      break;
    }
    started.push_back({pid, fds[0]});
  }
  if (started.size() != static_cast<size_t>(workers)) {
    // Could not start them all: reap what did start, and measure here instead.
    for (const auto& s : started) {
      ::close(s.fd);
      ::waitpid(s.pid, nullptr, 0);
    }
    // Asking for one worker takes the in-process path above, so this calls itself only once. Rows
    // the stopped workers had measured are dropped.
    return MeasureLevels(content, options, 1);
  }

  MeasuredRows measured(static_cast<size_t>(count));
  for (const auto& s : started) {
    // Read to the end before waiting: a worker blocked on a full pipe would not exit, and waiting
    // for it first would hang. Later workers keep running or block on their own pipes until their
    // turn.
    const std::string text = ReadAll(s.fd);
    ::close(s.fd);
    ::waitpid(s.pid, nullptr, 0);
    ReadWorkerOutput(text, measured);
  }
  // The first error in reading order, not by level: with 4 workers, an error at level index 4 from
  // worker 0 comes before one at index 1 from worker 1.
  if (measured.error) return *measured.error;
  // The workers' exit status is not looked at; one that ended early is recognized by its missing
  // rows.
  for (int i = 0; i < count; ++i)
    if (!measured.seen[static_cast<size_t>(i)])
      return ContentError{content->levels[static_cast<size_t>(i)]->file, "",
                          "the difficulty measure did not finish"};
  return std::move(measured.rows);
}

}  // namespace app
