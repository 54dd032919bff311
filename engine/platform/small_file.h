// Reading a small file of the player's (a settings or answers file in the data directory)
// without the ways it can hurt the start: only a regular file is opened (a FIFO would block
// the open for ever), and at most `maxBytes` are read.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

struct SmallFile {
  enum class Status { Read, Missing, Refused };
  Status status = Status::Missing;
  std::string text;   // Read: the whole file
  std::string error;  // Refused: why ("not a regular file", "larger than 1 MiB", strerror)
};

SmallFile ReadSmallFile(const std::filesystem::path& file, size_t maxBytes = 1024 * 1024);

}  // namespace engine
