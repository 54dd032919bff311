// The one file writer: what it replaces, what it writes in place, what it refuses up front.
#include "engine/platform/atomic_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::FileWriteResult;
using engine::NewFileAccess;
using engine::OutputFileProblem;
using engine::WriteFileAtomically;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

// Writes real files in a TempDir that each test makes for itself, then checks what
// WriteFileAtomically, OutputFileProblem and IsSameFile made of them. After a write the tests
// compare the content and often the folder's sorted listing, where a temporary file left behind
// would show up as an extra name. Pipes and FIFOs are read back through Drain. The up-front check
// runs over a table of targets, and once more in a child process that has given up root.
std::vector<std::string> FilesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  // directory_iterator promises no order, and ElementsAre compares position by position.
  std::sort(names.begin(), names.end());
  return names;
}

// Reads until read() returns 0 or fails. A blocking pipe returns 0 only once its write ends are
// closed, so callers close theirs first or this would wait forever.
std::string Drain(int fd) {
  std::string out;
  char buf[4096];
  for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
  return out;
}

TEST(AtomicFile, ALinkPlantedAtTheOldTemporaryNameIsNotFollowed) {
  TempDir dir;
  WriteBytes(dir.path() / "victim", "keep");
  // A writer that opened "r.json.tmp" as its temporary file would follow this link and overwrite
  // the victim.
  fs::create_symlink(dir.path() / "victim", dir.path() / "r.json.tmp");
  FileWriteResult written = WriteFileAtomically(dir.path() / "r.json", "new");
  ASSERT_TRUE(written) << written.error;
  EXPECT_EQ(ReadBytes(dir.path() / "victim"), "keep");
  EXPECT_EQ(ReadBytes(dir.path() / "r.json"), "new");
  // The planted link is still there under its name, and no other temporary file remains beside it.
  EXPECT_THAT(FilesIn(dir.path()), ElementsAre("r.json", "r.json.tmp", "victim"));
}

TEST(AtomicFile, ALinkIsWrittenThroughAndModesAreKeptOrChosen) {
  TempDir dir;
  fs::create_directory(dir.path() / "real");
  WriteBytes(dir.path() / "real" / "out.json", "old");
  // 0640 is neither of the modes that new files get further down (0644 and 0600), so a kept mode
  // can be told from a chosen one.
  chmod((dir.path() / "real" / "out.json").c_str(), 0640);
  // The link's text is relative, so it has to be resolved against the folder that holds the link,
  // not against the working directory.
  fs::create_symlink("real/out.json", dir.path() / "out.json");
  FileWriteResult written = WriteFileAtomically(dir.path() / "out.json", "new");
  ASSERT_TRUE(written) << written.error;
  EXPECT_EQ(written.target, dir.path() / "real" / "out.json");
  EXPECT_TRUE(fs::is_symlink(dir.path() / "out.json"));
  EXPECT_EQ(ReadBytes(dir.path() / "real" / "out.json"), "new");
  EXPECT_THAT(FilesIn(dir.path() / "real"), ElementsAre("out.json"));

  // A failed stat gives 0, which matches none of the expected modes, so a missing file fails the
  // comparison. The mask drops the file type bits and keeps the permissions.
  auto mode = [](const fs::path& p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0u;
  };
  EXPECT_EQ(mode(dir.path() / "real" / "out.json"), 0640u);
  // The umask belongs to the whole process. Fixing it at 022 makes the shared file's mode
  // predictable, 0666 less 022 being 0644, whatever the caller's shell had set; the former mask
  // returns once both files exist.
  const mode_t mask = umask(022);
  ASSERT_TRUE(WriteFileAtomically(dir.path() / "shared", "x"));
  ASSERT_TRUE(WriteFileAtomically(dir.path() / "private", "x", NewFileAccess::Owner));
  umask(mask);
  EXPECT_EQ(mode(dir.path() / "shared"), 0644u);
  EXPECT_EQ(mode(dir.path() / "private"), 0600u);
}

TEST(AtomicFile, AMissingFolderIsNotMade) {
  TempDir dir;
  FileWriteResult written = WriteFileAtomically(dir.path() / "none" / "r.json", "x");
  EXPECT_FALSE(written);
  // The error names the step that failed, followed by the system's own reason.
  EXPECT_THAT(written.error, HasSubstr("creating a temporary file beside it: No such file"));
  EXPECT_FALSE(fs::exists(dir.path() / "none"));
}

// What is no regular file stays what it is: a device, a FIFO, the name of an open file.
TEST(AtomicFile, ADeviceNodeIsWrittenToAndStaysADevice) {
  TempDir dir;
  const fs::path null = dir.path() / "null";
  // Device 1, 3 is the null device on Linux, so the text written to it is discarded.
  if (mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
    GTEST_SKIP() << "making a device node needs privileges";
  ASSERT_TRUE(WriteFileAtomically(null, "report"));
  struct stat st;
  // lstat does not follow links, so a regular file or a link put in the node's place would be
  // noticed.
  ASSERT_EQ(lstat(null.c_str(), &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
  EXPECT_EQ(st.st_rdev, makedev(1, 3));
  EXPECT_THAT(FilesIn(dir.path()), ElementsAre("null"));
}

TEST(AtomicFile, AFifoIsWrittenToWhenReadAndRefusedAtOnceWhenNot) {
  TempDir dir;
  const fs::path fifo = dir.path() / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Without a reader, a plain blocking open for writing would wait here and hang the test; the
  // writer has to report it instead.
  FileWriteResult unread = WriteFileAtomically(fifo, "report");
  EXPECT_EQ(unread.error, "opening it: nothing reads from it");

  // With O_NONBLOCK the read end opens at once although there is no writer yet. It has to be open
  // before the write, which runs on this same thread.
  int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  FileWriteResult written = WriteFileAtomically(fifo, "report");
  EXPECT_TRUE(written) << written.error;
  // The few bytes fit in the FIFO's buffer, so the write finishes before anything is read.
  EXPECT_EQ(Drain(reader), "report");
  close(reader);
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_THAT(FilesIn(dir.path()), ElementsAre("fifo"));
}

// A link to /proc/self/fd/N stands in for /dev/stdout: a pipe behind it gets the text, a file
// behind it (a shell's "> file" or ">> file") is appended to, never replaced.
TEST(AtomicFile, AnOpenFilesNameIsWrittenInPlaceAsStandardOutputIs) {
  TempDir dir;
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const fs::path toPipe = dir.path() / "stdout";
  fs::create_symlink("/proc/self/fd/" + std::to_string(pipeEnds[1]), toPipe);
  EXPECT_TRUE(WriteFileAtomically(toPipe, "to the pipe"));
  // Drain sees the end of the pipe only after this last write end is closed.
  close(pipeEnds[1]);
  EXPECT_EQ(Drain(pipeEnds[0]), "to the pipe");
  close(pipeEnds[0]);
  EXPECT_TRUE(fs::is_symlink(toPipe));

  const fs::path log = dir.path() / "log";
  WriteBytes(log, "earlier\n");
  struct stat before, after;
  ASSERT_EQ(stat(log.c_str(), &before), 0);
  // Opening /proc/self/fd/N again on Linux gives a regular file a new offset and does not inherit
  // O_APPEND, so a writer that reopens the name must itself write at the end to keep the earlier
  // line.
  int appended = open(log.c_str(), O_WRONLY | O_APPEND);
  const fs::path toFile = dir.path() / "redirected";
  fs::create_symlink("/proc/self/fd/" + std::to_string(appended), toFile);
  EXPECT_TRUE(WriteFileAtomically(toFile, "report\n"));
  close(appended);
  EXPECT_EQ(ReadBytes(log), "earlier\nreport\n");
  ASSERT_EQ(stat(log.c_str(), &after), 0);
  // A replacement renamed over the log would have another inode, and the shell's descriptor would
  // still point to the old one.
  EXPECT_EQ(after.st_ino, before.st_ino) << "the shell's file is the one written";
  EXPECT_TRUE(fs::is_symlink(toFile));
  EXPECT_THAT(FilesIn(dir.path()), ElementsAre("log", "redirected", "stdout"));
}

// One row of the table: make builds the scene in an empty folder and returns the path to judge,
// and problem is the exact message expected, empty when the path can be written.
struct Target {
  const char* what;
  std::function<fs::path(const fs::path& dir)> make;
  std::string problem;
};

class OutputTarget : public ::testing::TestWithParam<Target> {};

// GoogleTest finds this by the argument's type and prints the row's name on a failure instead of
// the struct's raw bytes.
void PrintTo(const Target& t, std::ostream* os) {
  *os << t.what;
}

TEST_P(OutputTarget, IsJudgedBeforeAnythingIsWritten) {
  TempDir dir;
  const fs::path file = GetParam().make(dir.path());
  // Taken after make, which may itself create files, so that only changes by the check count.
  const auto before = FilesIn(dir.path());
  EXPECT_EQ(OutputFileProblem(file), GetParam().problem);
  EXPECT_EQ(FilesIn(dir.path()), before) << "the check writes nothing";
}

// The last argument turns each row's name into the test's suffix, so the names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, OutputTarget,
    ::testing::Values(Target{"new_file", [](const fs::path& d) { return d / "r.json"; }, ""},
                      Target{"existing_read_only_file",
                             [](const fs::path& d) {
                               WriteBytes(d / "r.json", "old");
                               // Replacing a file by rename needs write permission on its folder,
                               // not on the file, so a read-only file is no problem.
                               chmod((d / "r.json").c_str(), 0444);
                               return d / "r.json";
                             },
                             ""},
                      Target{"fifo",
                             [](const fs::path& d) {
                               // Nobody reads this FIFO, yet the check accepts it; a missing
                               // reader is reported only by the write itself.
                               mkfifo((d / "fifo").c_str(), 0600);
                               return d / "fifo";
                             },
                             ""},
                      Target{"directory", [](const fs::path& d) { return d; }, "is a directory"},
                      Target{"missing_folder",
                             [](const fs::path& d) { return d / "none" / "r.json"; },
                             "its folder does not exist"},
                      Target{"file_as_folder",
                             [](const fs::path& d) {
                               WriteBytes(d / "plain", "");
                               return d / "plain" / "r.json";
                             },
                             "its folder is not a directory"},
                      Target{"dangling_link_into_a_missing_folder",
                             [](const fs::path& d) {
                               // The link's own folder exists, but the folder it points into does
                               // not, and that is the one judged.
                               fs::create_symlink(d / "none" / "r.json", d / "link");
                               return d / "link";
                             },
                             "its folder does not exist"}),
    [](const auto& target) { return std::string(target.param.what); });

// Root writes into any folder, so the check is made as the user nobody where that is root.
TEST(OutputTarget, AFolderThatCannotBeWrittenIsNamed) {
  TempDir dir;
  fs::create_directory(dir.path() / "ro");
  // The user nobody needs search permission on the outer folder to reach "ro" at all; otherwise
  // the refusal would come from the wrong folder.
  chmod(dir.path().c_str(), 0755);
  chmod((dir.path() / "ro").c_str(), 0555);
  // Giving up root for all three ids cannot be undone, so it happens in a child and the test
  // process keeps its rights.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group goes first, because after the user id has changed the process may no longer change
    // its group. Exit code 3 marks a failed switch, 1 a wrong message.
    if (geteuid() == 0 &&
        (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0))
      _exit(3);
    const std::string problem = OutputFileProblem(dir.path() / "ro" / "r.json");
    // _exit skips destructors and exit handlers, so the child does not remove the folder the
    // parent still uses.
    _exit(problem == "its folder cannot be written: Permission denied" ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child killed by a signal has no exit code to compare.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(OutputTarget, NamesOfOneFileAreTheSameFile) {
  TempDir dir;
  fs::create_directory(dir.path() / "data");
  const fs::path settings = dir.path() / "data" / "settings.json";
  // Neither name exists yet, so there is no inode to compare and the "." has to be resolved in the
  // path itself.
  EXPECT_TRUE(engine::IsSameFile(dir.path() / "data" / "." / "settings.json", settings))
      << "before it exists";
  WriteBytes(settings, "{}");
  fs::create_symlink(settings, dir.path() / "link");
  EXPECT_TRUE(engine::IsSameFile(dir.path() / "link", settings));
  EXPECT_FALSE(engine::IsSameFile(dir.path() / "data" / "other.json", settings));
}

}  // namespace
