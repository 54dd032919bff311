#include "engine/platform/small_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

SmallFile ReadSmallFile(const std::filesystem::path& file, size_t maxBytes) {
  SmallFile out;
  auto refuse = [&](std::string why) {
    out.status = SmallFile::Status::Refused;
    out.text.clear();
    out.error = std::move(why);
    return out;
  };
  struct stat st;
  if (stat(file.c_str(), &st) != 0) return errno == ENOENT ? out : refuse(std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return refuse("not a regular file");
  int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno == ENOENT ? out : refuse(std::strerror(errno));
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {  // replaced since the stat
    close(fd);
    return refuse("not a regular file");
  }
  char buffer[16384];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int err = errno;
      close(fd);
      return refuse(std::strerror(err));
    }
    if (n == 0) break;
    out.text.append(buffer, static_cast<size_t>(n));
    if (out.text.size() > maxBytes) {
      close(fd);
      return refuse("larger than " + std::to_string(maxBytes / 1024) + " KiB");
    }
  }
  close(fd);
  out.status = SmallFile::Status::Read;
  return out;
}

}  // namespace engine
