// The one way the program writes a whole file (settings, consent answers, run reports, level
// tables, screenshots), so that a crash leaves either the old or the new content, never a mix,
// and so that nothing but the named file changes.
//
// - A name that exists and is no regular file (a device such as /dev/null, a FIFO, a terminal)
//   is written to directly, never replaced; so is a name in /proc that stands for an open file
//   (/dev/stdout, /dev/fd/N), which is appended to, as a shell's redirection expects.
// - Anything else goes to a temporary file beside the target, with a fresh random name created
//   exclusively (no link at that name is followed), which is flushed and renamed over the
//   target; then the directory is flushed.
// - A symlink is written through to the file it names, so the link keeps working.
// - An existing file keeps its mode; a new one gets `NewFileAccess`'s.
// - Missing folders are not created: the caller checks the target first (OutputFileProblem).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

enum class NewFileAccess {
  Everyone,  // 0666 less the umask, as any program's output
  Owner,     // 0600: the player's own data
};

struct FileWriteResult {
  // Empty when written, else the step that failed and why ("creating a temporary file in
  // /tmp/x: Permission denied"), without the target's name: callers name it once.
  std::string error;
  // Written, but its folder could not be flushed, so the rename may not survive a crash.
  std::string warning;
  // Where the content went: the file itself, or the file its link names.
  std::filesystem::path target;
  explicit operator bool() const { return error.empty(); }
};

FileWriteResult WriteFileAtomically(const std::filesystem::path& file, std::string_view content,
                                    NewFileAccess access = NewFileAccess::Everyone);

// `file`, or the file its chain of symlinks ends at (at most 40 links are followed).
std::filesystem::path LinkTarget(const std::filesystem::path& file);

// Why WriteFileAtomically could not write `file`, found before any work is done: "is a
// directory", "its folder does not exist", "its folder cannot be written: ..."; empty when it
// can be written (a FIFO may still lack a reader when the time comes).
std::string OutputFileProblem(const std::filesystem::path& file);

// Flushes a folder after a rename in it: empty, or why it could not be flushed. File systems
// that cannot flush a directory count as flushed (the rename is atomic there all the same).
std::string FlushFolder(const std::filesystem::path& dir);

// Whether two names lead to the same file, or would once it is written (links followed).
bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace engine
