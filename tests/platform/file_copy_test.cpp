/*
 * Tests copying a file and asking whether one exists, on real files in a temporary directory.
 * CopyFile gives 0 when the copy is made, a small positive code when the source cannot be opened,
 * and -1 when the destination cannot be created or written. FileExists gives -1 for yes and 0 for
 * no. The helpers write and read whole files, set and read modification times, and count open
 * descriptors so that a handle left open after a failure shows up.
 */
#include "platform/file_copy.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "support/temp_dir.h"

namespace kumro {
namespace {

namespace fs = std::filesystem;

// A fresh directory per test, removed afterwards.
class FileRoutinesTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return dir_.File(name); }

  static void Write(const std::string& path, const std::string& bytes) {
    // Opening for output empties an existing file, so a test can write the same path again.
    std::ofstream out(path, std::ios::binary);
    out << bytes;
  }
  // Reads up to end of file. On a FIFO that means waiting until a writer has opened and closed it,
  // which the FIFO test relies on.
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  using FileTime = decltype(stat::st_mtim);
  // Sets the access and the modification time alike. A failed assertion leaves only this helper,
  // not the test that called it.
  static void SetModified(const std::string& path, time_t sec, long nsec) {
    const FileTime times[2] = {{sec, nsec}, {sec, nsec}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  }
  static FileTime Modified(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mtim;
  }
  // Listing the directory takes a descriptor of its own, which is counted too. The number is
  // therefore only good for comparing with another count made the same way.
  static size_t OpenDescriptors() {
    return static_cast<size_t>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator{}));
  }
  // Bytes of every value, NUL and CR LF included.
  static std::string Pattern(size_t size) {
    std::string s(size, '\0');
    // As 7 and 256 have no common factor, any 256 bytes in a row hold every value once; the first
    // byte is 3.
    for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>((i * 7 + 3) % 256);
    return s;
  }

  kumro::testing::TempDir dir_;
};

// With no data to transfer, the destination must still be created and given the source's time,
// down to the nanosecond.
TEST_F(FileRoutinesTest, EmptySourceGivesEmptyDestinationWithItsTime) {
  const std::string src = Path("ORDER.FLE"), dst = Path("copy");
  Write(src, "");
  SetModified(src, 981173106, 123456789);
  EXPECT_EQ(CopyFile(src, dst), 0);
  EXPECT_TRUE(fs::exists(dst));
  EXPECT_EQ(fs::file_size(dst), 0u);
  EXPECT_EQ(Modified(dst).tv_sec, 981173106);
  EXPECT_EQ(Modified(dst).tv_nsec, 123456789);
}

TEST_F(FileRoutinesTest, CopiesEveryByteAndTheTime) {
  // Around and across the 4096-byte transfer size.
  for (size_t size : {size_t{1}, size_t{4095}, size_t{4096}, size_t{8192}, size_t{10000}}) {
    const std::string src = Path("src"), dst = Path("dst");
    const std::string bytes = Pattern(size);
    Write(src, bytes);
    // The time depends on the size, so a time left on dst by the previous pass would not match.
    // The same two paths are used throughout, and each pass after the first copies over a shorter
    // file.
    SetModified(src, 700000000 + static_cast<time_t>(size), 0);
    EXPECT_EQ(CopyFile(src, dst), 0) << size;
    EXPECT_EQ(Read(dst), bytes) << size;
    EXPECT_EQ(Modified(dst).tv_sec, 700000000 + static_cast<time_t>(size));
    EXPECT_EQ(Read(src), bytes) << "source untouched";
  }
}

TEST_F(FileRoutinesTest, LongerDestinationIsTruncated) {
  const std::string src = Path("src"), dst = Path("dst");
  Write(src, "SHORT\r\n");
  Write(dst, std::string(5000, 'X'));
  EXPECT_EQ(CopyFile(src, dst), 0);
  // Without truncation 4993 of the 5000 X's would still follow the seven bytes copied.
  EXPECT_EQ(Read(dst), "SHORT\r\n");
}

// The code tells the causes apart: 2 when only the file is missing, 3 when the path to it cannot
// be followed, and 5 when the name is a directory.
TEST_F(FileRoutinesTest, SourceOpenFailuresGiveTheOldErrorCodes) {
  Write(Path("plain"), "x");
  fs::create_directory(Path("folder"));
  EXPECT_EQ(CopyFile(Path("missing"), Path("dst1")), 2);
  EXPECT_EQ(CopyFile(Path("plain/inside"), Path("dst2")), 3);     // a file used as a directory
  EXPECT_EQ(CopyFile(Path("nodir/ORDER.FLE"), Path("dst4")), 3);  // a directory that is not there
  EXPECT_EQ(CopyFile(Path("folder"), Path("dst3")), 5);
  // Nothing is created when the source cannot be opened.
  EXPECT_FALSE(fs::exists(Path("dst1")));
  EXPECT_FALSE(fs::exists(Path("dst2")));
  EXPECT_FALSE(fs::exists(Path("dst3")));
  EXPECT_FALSE(fs::exists(Path("dst4")));
}

TEST_F(FileRoutinesTest, UnreadableSourceIsAccessDenied) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads files without read permission";
  const std::string src = Path("locked");
  Write(src, "secret");
  fs::permissions(src, fs::perms::none);
  EXPECT_EQ(CopyFile(src, Path("dst")), 5);
  EXPECT_FALSE(fs::exists(Path("dst")));
}

// One destination has no parent directory and the other is itself a directory. The source is
// already open when either fails, so the descriptor count must return to what it was.
TEST_F(FileRoutinesTest, UncreatableDestinationIsMinusOne) {
  const std::string src = Path("src");
  Write(src, "DATA");
  fs::create_directory(Path("folder"));
  const size_t open_before = OpenDescriptors();
  EXPECT_EQ(CopyFile(src, Path("nowhere/dst")), -1);
  EXPECT_EQ(CopyFile(src, Path("folder")), -1);
  EXPECT_EQ(OpenDescriptors(), open_before) << "the source is closed again";
  EXPECT_EQ(Read(src), "DATA");
}

TEST_F(FileRoutinesTest, FailedWriteIsMinusOne) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  const std::string src = Path("src");
  Write(src, Pattern(10000));
  const size_t open_before = OpenDescriptors();
  // The Linux device /dev/full can be opened, but every write to it fails as if the disk were
  // full, so this reaches the write error and not the open error.
  EXPECT_EQ(CopyFile(src, "/dev/full"), -1);
  EXPECT_EQ(OpenDescriptors(), open_before) << "both files are closed again";
}

TEST_F(FileRoutinesTest, CopyOntoItselfIsRefusedAndKeepsTheData) {
  const std::string src = Path("ORDER.FLE");
  Write(src, "INVOICE");
  EXPECT_EQ(CopyFile(src, src), -1);
  // This is the same file under another spelling, so comparing the two names would not catch it.
  // The refusal must come before the destination is truncated, or the data would be gone.
  EXPECT_EQ(CopyFile(src, dir_.Prefix() + "./ORDER.FLE"), -1);
  EXPECT_EQ(Read(src), "INVOICE");
}

TEST_F(FileRoutinesTest, DestinationMayBeAFifo) {
  const std::string src = Path("src"), fifo = Path("printer");
  const std::string bytes = Pattern(10000);
  Write(src, bytes);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string received;
  // Opening a FIFO for writing waits for a reader, so the reading has to go on in a second thread
  // while the copy runs.
  std::thread reader([&] { received = Read(fifo); });
  EXPECT_EQ(CopyFile(src, fifo), 0);
  // Should the copy not have opened the FIFO, this releases the waiting reader.
  const int release = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
  if (release >= 0) ::close(release);
  // The received bytes may be looked at only after the join, since the thread writes them.
  reader.join();
  EXPECT_EQ(received, bytes);
}

// An empty file and a FIFO exist, while a directory, an empty name and a path that leads through a
// plain file do not.
TEST_F(FileRoutinesTest, FileExists) {
  Write(Path("DSYS.FLE"), "record");
  Write(Path("empty"), "");
  fs::create_directory(Path("folder"));
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
  EXPECT_EQ(FileExists(Path("DSYS.FLE")), -1);
  EXPECT_EQ(FileExists(Path("empty")), -1);
  EXPECT_EQ(FileExists(Path("fifo")), -1);  // answers at once, with no writer
  EXPECT_EQ(FileExists(Path("missing")), 0);
  EXPECT_EQ(FileExists(Path("DSYS.FLE/x")), 0);
  EXPECT_EQ(FileExists(Path("folder")), 0);
  EXPECT_EQ(FileExists(""), 0);
}

// A file counts as existing only when it can be read.
TEST_F(FileRoutinesTest, FileWithoutReadPermissionDoesNotExist) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads files without read permission";
  const std::string name = Path("locked");
  Write(name, "x");
  fs::permissions(name, fs::perms::none);
  EXPECT_EQ(FileExists(name), 0);
}

// Checks both routines when the process has no descriptor left: CopyFile gives 4, and FileExists
// gives 0 even though the file is there.
TEST_F(FileRoutinesTest, NoHandleLeft) {
  const std::string src = Path("src");
  Write(src, "x");
  // In a child, so the lowered limit does not reach the rest of the tests.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // dup returns the lowest free descriptor, and closing it frees it again. With 0, 1 and 2 open
    // that is 3, and a limit of 3 allows only descriptors below 3, so every further open fails.
    const int lowest_free = ::dup(0);
    ::close(lowest_free);
    const struct rlimit limit = {static_cast<rlim_t>(lowest_free), static_cast<rlim_t>(lowest_free)};
    // The child leaves through _exit, so it runs no destructors and does not remove the temporary
    // directory the parent still uses. Its exit status carries the result: 0 for success, 99 when
    // the limit could not be set, otherwise 10 plus the copy's code.
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) ::_exit(99);
    const int copied = CopyFile(src, src + ".copy");
    const int exists = FileExists(src);
    ::_exit(copied == 4 && exists == 0 ? 0 : 10 + copied);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace kumro
