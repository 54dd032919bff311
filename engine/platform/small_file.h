// Opening a file the program reads or appends to (a settings or answers file in the data
// directory, a script, a level, a sprite, a sound, the analytics log) without the ways it can
// hurt a run: only a regular file is opened (a FIFO would block the open for ever, a device
// such as /dev/zero never ends), and at most `maxBytes` are read.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

struct SmallFile {
  enum class Status { Read, Missing, Refused };
  Status status = Status::Missing;
  std::string text;     // Read: the whole file
  std::string error;    // Refused: why ("not a regular file", "larger than 1 MiB", strerror)
  int systemError = 0;  // Refused by the system (no permission...): its errno
};

SmallFile ReadSmallFile(const std::filesystem::path& file, size_t maxBytes = 1024 * 1024);

// Opens `file` with `flags` (O_RDONLY, or O_WRONLY | O_APPEND | O_CREAT, ...; O_CLOEXEC is
// added) only when it is a regular file or, with O_CREAT, missing: the descriptor, or -1 with
// `error` saying why ("not a regular file", "a directory, not a file", strerror) and
// `missing` set when there is no such file, `systemError` to the errno of a refusal by the
// system. The descriptor blocks as usual.
int OpenRegularFile(const std::filesystem::path& file, int flags, std::string* error,
                    bool* missing = nullptr, int* systemError = nullptr);

}  // namespace engine
