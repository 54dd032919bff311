/*
 * Opens and reads files, refusing those that are not regular or are too large. OpenRegularFile
 * checks the path, opens it and checks the descriptor again; ReadSmallFile builds on it and sorts
 * the outcome into Read, Missing or Refused. A refusal decided here has systemError 0, while one
 * by the system carries its errno, so callers can treat the two differently.
 */
#include "engine/platform/small_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

std::string KindProblem(mode_t mode) {
  return S_ISDIR(mode) ? "a directory, not a file" : "not a regular file";
}

// 16777216 bytes gives "16 MiB"; 1572864 is not a whole number of MiB and gives "1536 KiB".
std::string SizeText(size_t bytes) {
  constexpr size_t kMiB = 1024 * 1024;
  return bytes % kMiB == 0 ? std::to_string(bytes / kMiB) + " MiB"
                           : std::to_string(bytes / 1024) + " KiB";
}

}  // namespace

int OpenRegularFile(const std::filesystem::path& file, int flags, std::string* error, bool* missing,
                    int* systemError) {
  auto refuse = [&](std::string why, bool absent, int err = 0) {
    if (error) *error = std::move(why);
    if (missing) *missing = absent;
    if (systemError) *systemError = err;
    return -1;
  };
  auto refuseErrno = [&] { return refuse(std::strerror(errno), errno == ENOENT, errno); };
  // Looked at before it is opened: opening a device may itself do something.
  struct stat st;
  if (stat(file.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return refuse(KindProblem(st.st_mode), false);
  } else if (errno != ENOENT || !(flags & O_CREAT)) {
    // Only a missing file opened with O_CREAT goes on, since open will then make it.
    return refuseErrno();
  }
  // Not blocking in open, in case it was replaced by a FIFO since.
  int fd = open(file.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
  if (fd < 0) return refuseErrno();
  // The path may have changed since stat, so the descriptor itself is checked.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return refuse("not a regular file", false);
  }
  int now = fcntl(fd, F_GETFL);
  if (now >= 0) fcntl(fd, F_SETFL, now & ~O_NONBLOCK);
  if (missing) *missing = false;
  if (systemError) *systemError = 0;
  return fd;
}

SmallFile ReadSmallFile(const std::filesystem::path& file, size_t maxBytes) {
  SmallFile out;
  std::string why;
  bool missing = false;
  int fd = OpenRegularFile(file, O_RDONLY, &why, &missing, &out.systemError);
  if (fd < 0) {
    if (missing) return out;
    out.status = SmallFile::Status::Refused;
    out.error = std::move(why);
    return out;
  }
  auto refuse = [&](std::string reason, int err = 0) {
    close(fd);
    out.status = SmallFile::Status::Refused;
    out.text.clear();
    out.error = std::move(reason);
    out.systemError = err;
    return out;
  };
  // A file known to be too big is not read at all; one that grows while read is cut off below.
  struct stat st;
  if (fstat(fd, &st) == 0 && static_cast<uintmax_t>(st.st_size) > maxBytes)
    return refuse("larger than " + SizeText(maxBytes));
  char buffer[16384];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    // The arguments are evaluated before refuse closes the descriptor, so close cannot alter the
    // errno reported.
    if (n < 0) return refuse(std::strerror(errno), errno);
    if (n == 0) break;
    out.text.append(buffer, static_cast<size_t>(n));
    // Exactly maxBytes is accepted. The text passes the limit by at most one buffer before it is
    // dropped.
    if (out.text.size() > maxBytes) return refuse("larger than " + SizeText(maxBytes));
  }
  close(fd);
  out.status = SmallFile::Status::Read;
  return out;
}

}  // namespace engine
