/*
 * Replaces whole files through a temporary file, or writes in place where replacing would be
 * wrong. WriteFileAtomically chooses: it refuses a directory, sends devices, FIFOs and names of
 * open files to WriteInPlace, and hands the rest, with links resolved, to Replace.
 * OutputFileProblem makes the same choices in the same order without writing, so a change to one
 * belongs in the other too. Failures travel as text in the result, built from errno by Why.
 */
#include "engine/platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Bounds the walk in Resolve, so links that point at each other end it instead of looping for
// ever.
constexpr int kMaxLinks = 40;

std::string Why(int err) {
  return std::strerror(err);
}

fs::path FolderOf(const fs::path& file) {
  // A bare name such as "a.json" has an empty parent path, which open and stat would reject, so it
  // becomes ".".
  return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// Six letters or digits, as mkstemp makes: the settings store's clean-up knows that shape.
std::string RandomSuffix() {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  // The bounds are inclusive and sizeof counts the closing NUL: 62 characters give a sizeof of 63,
  // so the last index is 61, the '9'.
  std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
  std::string out;
  for (int i = 0; i < 6; ++i) out += kLetters[pick(random)];
  return out;
}

// 0 or the errno of the failed write.
int WriteAll(int fd, std::string_view content) {
  size_t done = 0;
  while (done < content.size()) {
    // write may take fewer bytes than asked, so the loop goes on from `done`. An interrupted call
    // is repeated, and a write of 0 bytes becomes EIO, since retrying it could spin without end.
    ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    done += static_cast<size_t>(n);
  }
  return 0;
}

// A link that lives in /proc names a file the process has open (/dev/stdout leads to
// /proc/self/fd/1): the file behind it may be a shell's redirection, so it is not replaced.
bool IsOpenFileLink(const fs::path& link) {
  std::error_code ec;
  // Only the folder is made canonical. Resolving the link itself would lead to the file behind it
  // and lose the sign that it sits in /proc.
  const std::string dir = fs::weakly_canonical(FolderOf(link), ec).string();
  return !ec && (dir == "/proc" || dir.rfind("/proc/", 0) == 0);
}

struct Resolved {
  fs::path target;
  bool openFile = false;  // a name of an open file, to be written in place
};

// Follows links one hop at a time rather than all at once, so that a /proc link in the middle of
// the chain is noticed. /dev/stdout is a link in /dev, and its next hop /proc/self/fd/1 is the one
// that stops the walk. A dangling link yields the missing file's name, which Replace then creates.
Resolved Resolve(const fs::path& file) {
  fs::path path = file;
  for (int hops = 0; hops < kMaxLinks; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(path, ec)) break;
    if (IsOpenFileLink(path)) return {path, true};
    fs::path next = fs::read_symlink(path, ec);
    if (ec) break;
    // A relative link counts from the folder that holds it: /a/link pointing to b.json gives
    // /a/b.json.
    path = next.is_absolute() ? next : FolderOf(path) / next;
  }
  return {path, false};
}

// Mode, content and flush are all done under the temporary name, so the rename exposes only a
// complete file. A failure before the rename leaves the target untouched and removes the temporary
// file.
FileWriteResult Replace(const fs::path& target, std::string_view content, NewFileAccess access) {
  FileWriteResult out;
  out.target = target;
  std::string tmp;
  int fd = -1;
  // O_EXCL with O_CREAT never follows a link at that name, nor opens a file planted there.
  const mode_t mode = access == NewFileAccess::Owner ? 0600 : 0666;
  for (int tries = 0; tries < 100 && fd < 0; ++tries) {
    // The temporary file must share the target's folder, because rename does not work across file
    // systems.
    tmp = target.string() + ".tmp-" + RandomSuffix();
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    // Only a name already taken is worth another try; other errors would come back with a new
    // suffix.
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    out.error = "creating a temporary file beside it: " + Why(errno);
    return out;
  }
  // `err` is passed in as a value because unlink may change errno. For the same reason the callers
  // that close the descriptor first save errno before doing so.
  auto fail = [&](const std::string& step, int err) {
    ::unlink(tmp.c_str());
    out.error = step + ": " + Why(err);
    return out;
  };
  // The new file keeps the old one's permissions.
  struct stat old;
  // The mask drops the file type bits: 0100644 becomes 0644. fchmod ignores the umask, so the old
  // mode is carried over exactly. When there is no old file, the mode given to open stands.
  if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode) &&
      ::fchmod(fd, old.st_mode & 07777) != 0) {
    int err = errno;
    ::close(fd);
    return fail("setting the temporary file's mode", err);
  }
  if (int err = WriteAll(fd, content); err != 0) {
    ::close(fd);
    return fail("writing the temporary file", err);
  }
  // Flushing has to come before the rename; otherwise a crash could leave the new name on a file
  // whose data had not reached the disk.
  if (::fsync(fd) != 0) {
    int err = errno;
    ::close(fd);
    return fail("flushing the temporary file", err);
  }
  if (::close(fd) != 0) return fail("closing the temporary file", errno);
  if (::rename(tmp.c_str(), target.c_str()) != 0)
    return fail("renaming the temporary file over it", errno);
  // The new content is already in place by now, so a failure here is a warning and not an error.
  if (std::string why = FlushFolder(FolderOf(target)); !why.empty())
    out.warning = "its folder could not be flushed: " + why;
  return out;
}

// A device, a FIFO or an open file's name: written as it is, never replaced.
FileWriteResult WriteInPlace(const fs::path& file, std::string_view content, NewFileAccess access,
                             bool allowRegular) {
  FileWriteResult out;
  out.target = file;
  // Not blocking in open: a FIFO nobody reads would wait for ever.
  int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    out.error = errno == ENXIO ? std::string("opening it: nothing reads from it")
                               : "opening it: " + Why(errno);
    return out;
  }
  struct stat st;
  // The caller's stat and this open are separate steps, so the type is checked again on the
  // descriptor itself. `allowRegular` is true only for a name of an open file, where a regular
  // file is expected and gets the content appended.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && !allowRegular) {
    ::close(fd);  // replaced by a regular file since it was looked at
    return Replace(Resolve(file).target, content, access);
  }
  int flags = ::fcntl(fd, F_GETFL);
  // Non-blocking mode was wanted for open alone. Left on, a full pipe would make write fail with
  // EAGAIN, which WriteAll reports as an error instead of waiting.
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  int err = WriteAll(fd, content);
  // An error from close counts only if the write succeeded, so the first cause is the one
  // reported.
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err != 0) out.error = "writing it: " + Why(err);
  return out;
}

}  // namespace

std::string FlushFolder(const fs::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Why(errno);
  // EINVAL and EROFS count as flushed.
  int err = ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS ? errno : 0;
  ::close(fd);
  return err != 0 ? Why(err) : "";
}

fs::path LinkTarget(const fs::path& file) {
  return Resolve(file).target;
}

FileWriteResult WriteFileAtomically(const fs::path& file, std::string_view content,
                                    NewFileAccess access) {
  struct stat st;
  // stat follows links, so a link to a device or FIFO is also written in place.
  if (::stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    if (S_ISDIR(st.st_mode)) return {"it is a directory", {}, file};
    return WriteInPlace(file, content, access, false);
  }
  Resolved resolved = Resolve(file);
  // /dev/stdout redirected to a regular file passes the check above and is caught here.
  if (resolved.openFile) return WriteInPlace(file, content, access, true);
  return Replace(resolved.target, content, access);
}

std::string OutputFileProblem(const fs::path& file) {
  auto writable = [](const fs::path& path) {
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
  };
  struct stat st;
  if (::stat(file.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return "is a directory";
    if (!S_ISREG(st.st_mode)) return writable(file) ? "" : "cannot be written: " + Why(errno);
  } else if (errno == ENOTDIR) {
    return "its folder is not a directory";
  } else if (errno != ENOENT) {
    // ENOENT alone falls through: the file, or the one its link names, may still be created.
    return Why(errno);
  }
  Resolved resolved = Resolve(file);
  if (resolved.openFile) return writable(file) ? "" : "cannot be written: " + Why(errno);
  const fs::path dir = FolderOf(resolved.target);
  if (::stat(dir.c_str(), &st) != 0) {
    if (errno == ENOENT) return "its folder does not exist";
    if (errno == ENOTDIR) return "its folder is not a directory";
    return "its folder cannot be reached: " + Why(errno);
  }
  if (!S_ISDIR(st.st_mode)) return "its folder is not a directory";
  // The existing file's own write permission is not asked for, since Replace swaps the folder's
  // entry, which takes write and search rights on the folder.
  if (::faccessat(AT_FDCWD, dir.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
    return "its folder cannot be written: " + Why(errno);
  return "";
}

bool IsSameFile(const fs::path& a, const fs::path& b) {
  struct stat sa, sb;
  // Device and inode also match two hard links to one file. If either name cannot be looked up,
  // the paths are compared after following links, and an error there counts as different.
  if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0)
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  std::error_code ea, eb;
  const fs::path ca = fs::weakly_canonical(LinkTarget(a), ea);
  const fs::path cb = fs::weakly_canonical(LinkTarget(b), eb);
  return !ea && !eb && ca == cb;
}

}  // namespace engine
