/*
 * Checks RandomFile on real files in a scratch directory: fixed-length records numbered from 1,
 * found by number times length. The tests compare what Read and Write do with the raw file
 * contents, above all at the end of the file, where records may be missing or incomplete. The rest
 * covers ownership of the open file and the way system errors become ProgramError codes, with a
 * full device and a file size limit as the means to make writes fail.
 */
#include "records/random_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <limits>

#include "records/os_error.h"
#include "records_test_util.h"

namespace kumro {
namespace {

using test::ReadWholeFile;
using test::WriteWholeFile;
using testing::TempDir;

TEST(RandomFile, OpenCreatesAMissingFile) {
  TempDir dir;
  RandomFile file(dir.File("NEW.FLE"), 16);
  EXPECT_TRUE(file.IsOpen());
  EXPECT_TRUE(std::filesystem::exists(dir.File("NEW.FLE")));
  EXPECT_EQ(file.Length(), 0u);
  EXPECT_EQ(file.RecordCount(), 0);
}

TEST(RandomFile, RecordNIsAtNMinusOneTimesLength) {
  TempDir dir;
  WriteWholeFile(dir.File("A.FLE"), "AAAABBBBCCCC");
  RandomFile file(dir.File("A.FLE"), 4);
  EXPECT_EQ(file.Read(1), "AAAA");
  EXPECT_EQ(file.Read(3), "CCCC");
  // Record 2 covers bytes 4-7. The neighbours must stay, so neither opening nor writing may
  // truncate the file.
  file.Write(2, "bbbb");
  EXPECT_EQ(ReadWholeFile(dir.File("A.FLE")), "AAAAbbbbCCCC");
}

TEST(RandomFile, ReadingPastTheEndGivesNoData) {
  TempDir dir;
  WriteWholeFile(dir.File("A.FLE"), "AAAA");
  RandomFile file(dir.File("A.FLE"), 4);
  // Record 2 would start exactly at the end of the file, record 1000 far beyond it; both give an
  // empty string, not an error.
  EXPECT_EQ(file.Read(2), "");
  EXPECT_EQ(file.Read(1000), "");
}

TEST(RandomFile, WritingPastTheEndExtendsWithZeros) {
  TempDir dir;
  RandomFile file(dir.File("A.FLE"), 4);
  // Record 3 starts at byte 8 of an empty file, so records 1 and 2 come into being as zeros and
  // count as records.
  file.Write(3, "WXYZ");
  EXPECT_EQ(ReadWholeFile(dir.File("A.FLE")), std::string(8, '\0') + "WXYZ");
  EXPECT_EQ(file.Read(1), std::string(4, '\0'));
  EXPECT_EQ(file.RecordCount(), 3);
}

TEST(RandomFile, ShortRecordBytesArePaddedWithZeros) {
  TempDir dir;
  RandomFile file(dir.File("A.FLE"), 4);
  file.Write(1, "AB");
  // The explicit length is needed, as a plain literal would end at the first zero byte.
  EXPECT_EQ(ReadWholeFile(dir.File("A.FLE")), std::string("AB\0\0", 4));
  EXPECT_PROGRAM_ERROR(file.Write(1, "ABCDE"), kErrFieldOverflow);
}

TEST(RandomFile, PartialLastRecordReadsWhatIsThere) {
  TempDir dir;
  WriteWholeFile(dir.File("A.FLE"), "AAAABBBBCC");
  RandomFile file(dir.File("A.FLE"), 4);
  EXPECT_EQ(file.Read(3), "CC");
  EXPECT_EQ(file.Read(4), "");
  // Writing the record makes it whole.
  file.Write(3, "cccc");
  EXPECT_EQ(ReadWholeFile(dir.File("A.FLE")), "AAAABBBBcccc");
}

TEST(RandomFile, RecordCountRoundsAndExactCountDoesNot) {
  struct Case {
    size_t length;
    long rounded;
    double exact;
  };
  // Record length 4.
  const Case cases[] = {{0, 0, 0.0}, {4, 1, 1.0}, {9, 2, 2.25}, {10, 3, 2.5}, {11, 3, 2.75}, {12, 3, 3.0}};
  TempDir dir;
  // Halves round up here: 10 / 4 = 2.5 counts as 3, where rounding to even would give 2. Quarters
  // are exact in binary, so the doubles can be compared for equality.
  for (const Case& c : cases) {
    WriteWholeFile(dir.File("A.FLE"), std::string(c.length, 'x'));
    RandomFile file(dir.File("A.FLE"), 4);
    EXPECT_EQ(file.RecordCount(), c.rounded) << c.length;
    EXPECT_EQ(file.ExactCount(), c.exact) << c.length;
  }
}

TEST(RandomFile, BadRecordNumbersAndClosedFiles) {
  TempDir dir;
  RandomFile file(dir.File("A.FLE"), 4);
  EXPECT_PROGRAM_ERROR(file.Read(0), kErrBadRecordNumber);
  EXPECT_PROGRAM_ERROR(file.Write(-1, "AAAA"), kErrBadRecordNumber);
  // Multiplying this number by the record length would overflow, so it has to be refused before an
  // offset is used.
  EXPECT_PROGRAM_ERROR(file.Read(std::numeric_limits<long>::max()), kErrBadRecordNumber);
  file.Close();
  EXPECT_FALSE(file.IsOpen());
  file.Close();  // closing twice is harmless
  EXPECT_PROGRAM_ERROR(file.Read(1), kErrBadFileNumber);
}

TEST(RandomFile, MovesOwnership) {
  TempDir dir;
  RandomFile first(dir.File("A.FLE"), 4);
  RandomFile second = std::move(first);
  // The source gives up the file, so its destructor cannot close what the new owner is using.
  EXPECT_FALSE(first.IsOpen());
  second.Write(1, "ABCD");
  RandomFile third;
  third = std::move(second);
  EXPECT_EQ(third.Read(1), "ABCD");
  EXPECT_EQ(third.path(), dir.File("A.FLE"));
}

TEST(RandomFile, OpenFailuresBecomeProgramErrors) {
  TempDir dir;
  // Opening creates a missing file but not a missing directory.
  EXPECT_PROGRAM_ERROR(RandomFile(dir.File("NO-SUCH-DIR/A.FLE"), 4), kErrPathNotFound);
  std::filesystem::create_directory(dir.File("SUB"));
  EXPECT_PROGRAM_ERROR(RandomFile(dir.File("SUB"), 4), kErrDeviceIO);  // a directory is no file
}

TEST(RandomFile, FullDiskIsError61) {
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  RandomFile file("/dev/full", 4);
  try {
    // The failure must surface in Write itself, not later at Close. The try block is written out
    // because the macro compares the code but not the device code.
    file.Write(1, "ABCD");
    ADD_FAILURE() << "write to a full device succeeded";
  } catch (const ProgramError& e) {
    EXPECT_EQ(e.code(), kErrDiskFull);
    EXPECT_EQ(e.device_code(), ENOSPC);
  }
}

// Writes 16 bytes under a file size limit of 10 and exits with the error code.
// The child removes its scratch directory itself, as it skips the destructors.
[[noreturn]] void WriteOverSizeLimit(const std::string& path) {
  // By default this signal ends the process; ignored, it lets the write fail with EFBIG instead.
  std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limit;
  // The limit holds for the whole process, which is why this runs in a child.
  limit.rlim_cur = limit.rlim_max = 10;
  ::setrlimit(RLIMIT_FSIZE, &limit);
  int code = 0;
  {
    // The inner block closes the file before its directory is removed.
    RandomFile file(path, 16);
    try {
      file.Write(1, std::string(16, 'x'));
    } catch (const ProgramError& e) {
      code = e.code();
    }
  }
  // The error_code form does not throw, so a failed cleanup cannot replace the exit code.
  std::error_code ec;
  std::filesystem::remove_all(std::filesystem::path(path).parent_path(), ec);
  std::_Exit(code);
}

TEST(RandomFileDeathTest, ShortWriteIsAnError) {
  // The size limit lets the first write stop short, 10 of 16 bytes; the rest
  // then fails with EFBIG, which counts as a full disk.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // In threadsafe style the child starts the test program anew and reaches this line itself, so it
  // has a TempDir of its own.
  TempDir dir;
  EXPECT_EXIT(WriteOverSizeLimit(dir.File("A.FLE")), ::testing::ExitedWithCode(kErrDiskFull), "");
}

TEST(OsError, ErrnoToProgramCode) {
  struct Case {
    int os_errno;
    int code;
  };
  // Plain numbers, so that a changed constant shows up here as well.
  const Case cases[] = {{ENOSPC, 61},       {EDQUOT, 61}, {EFBIG, 61},  {EIO, 57},   {ENOMEDIUM, 71}, {EMFILE, 75},
                        {ENFILE, 75},       {EACCES, 70}, {EPERM, 70},  {EROFS, 70}, {ENOENT, 76},    {ENOTDIR, 76},
                        {ENAMETOOLONG, 64}, {EISDIR, 57}, {EINVAL, 57}, {EBADF, 57}};
  for (const Case& c : cases) EXPECT_EQ(ErrorCodeForErrno(c.os_errno), c.code) << c.os_errno;
  try {
    RaiseOsError(EMFILE);
    FAIL();
  } catch (const ProgramError& e) {
    EXPECT_EQ(e.code(), 75);
    EXPECT_EQ(e.location(), kLocFiles);
    EXPECT_EQ(e.device_code(), EMFILE);
  }
}

}  // namespace
}  // namespace kumro
