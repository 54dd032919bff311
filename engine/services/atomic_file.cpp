/*
 * Replaces a file in one step by filling a ".tmp" neighbour and renaming it into place. The order
 * matters: the data is flushed before the rename, so the new name cannot point at content that is
 * not yet on disk, and the directory is flushed afterwards.
 */
#include "engine/services/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content,
                         std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = file.string() + ": " + what + ": " + std::strerror(errno);
    return false;
  };
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::filesystem::path temp = file;
  // Being in the same directory keeps both names on one file system, which rename needs.
  temp += ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return fail("cannot create " + temp.string());
  size_t written = 0;
  // write may take only part of the data, so the loop continues from the count so far; an
  // interrupted call is simply repeated.
  while (written < content.size()) {
    ssize_t n = ::write(fd, content.data() + written, content.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      ::unlink(temp.c_str());
      return fail("cannot write");
    }
    written += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    ::unlink(temp.c_str());
    return fail("cannot flush");
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    ::unlink(temp.c_str());
    return fail("cannot replace");
  }
  // Makes the rename itself durable. This is best effort: the new content is already in place, so
  // a failure here is not reported.
  std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : ".";
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

}  // namespace engine
