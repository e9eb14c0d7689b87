/*
 * Does the file work that the tool's commands share: joining paths, reading whole files, replacing
 * a file in one step, and checking a data set before use. Failures come out as ToolError with text
 * for the user. For writing, LockForWriting comes first and RequireLockedSystemFile follows before
 * the first byte goes out, since the messages of both promise that nothing was written.
 */
#include "data_set.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>

#include "records/os_error.h"
#include "records/product_index.h"
#include "records/product_index_service.h"
#include "records/system_record.h"
#include "tool_error.h"

namespace kumro::datatool {

// An empty directory must become "./": with a bare "/" the file names would land in the root
// directory.
std::string DataSet::Prefix() const {
  if (dir.empty()) return "./";
  return dir.back() == '/' ? dir : dir + "/";
}

bool FileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

std::optional<std::string> ReadFileIfExists(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // Saved at once, because the stat in FileExists can overwrite errno before the message is
    // built.
    const int reason = errno;
    if (!FileExists(path)) return std::nullopt;
    throw ToolError("cannot read " + path + ": " + std::strerror(reason));
  }
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    throw ToolError(path + " is a directory");
  }
  // The whole file in as few reads as it takes (a file may still grow while
  // it is read: the reads go on to its end).
  std::string bytes;
  size_t done = 0;
  // One byte more than the reported size leaves room for the read that returns 0: a 680-byte file
  // gets a buffer of 681, is filled to 680, and ends without growing it. A reported size of 0
  // starts with 65536 bytes.
  bytes.resize(st.st_size > 0 ? static_cast<size_t>(st.st_size) + 1 : size_t{1} << 16);
  for (;;) {
    // A read into zero free bytes would return 0 and pass for the end of the file, so a full
    // buffer grows first.
    if (done == bytes.size()) bytes.resize(bytes.size() * 2);
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      throw ToolError("cannot read " + path);
    }
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  bytes.resize(done);
  return bytes;
}

std::string ReadFileOrStdin(const std::string& path) {
  if (path == "-") {
    return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  }
  auto bytes = ReadFileIfExists(path);
  if (!bytes) throw ToolError("cannot read " + path + ": no such file");
  return *bytes;
}

void WriteFileAtomically(const std::string& path, const std::string& bytes) {
  const std::string temp = path + ".new";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) throw ToolError("cannot write " + temp + ": " + std::strerror(errno));
  // Holds the first errno that went wrong. Once it is set, the later steps are skipped, apart from
  // close, and the temporary file is removed while the old file stays as it was.
  int failure = 0;
  // A file replaced keeps its permissions.
  struct stat st;
  if (::stat(path.c_str(), &st) == 0 && ::fchmod(fd, st.st_mode & 07777) != 0) failure = errno;
  size_t done = 0;
  while (failure == 0 && done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      failure = errno;
      break;
    }
    done += static_cast<size_t>(n);
  }
  // The data must reach the disk before the rename, or a crash could leave the name on an
  // incomplete file.
  if (failure == 0 && ::fsync(fd) != 0) failure = errno;
  if (::close(fd) != 0 && failure == 0) failure = errno;
  if (failure == 0 && ::rename(temp.c_str(), path.c_str()) != 0) failure = errno;
  if (failure != 0) {
    ::unlink(temp.c_str());
    throw ToolError("cannot write " + path + ": " + std::strerror(failure));
  }
}

void RequireDataSet(const DataSet& set, bool uses_products) {
  struct stat st;
  if (::stat(set.dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) throw ToolError("no directory " + set.dir);
  if (!FileExists(set.Path(kSystemFileName)))
    throw ToolError("no data set in " + set.dir + " (DSYS.FLE is missing; \"kumro-data init\" makes one)");
  // The accounts file stands first in kSuiteFiles, and its presence is what marks a suite data
  // set.
  if (uses_products && !set.suite() && FileExists(set.Path(kSuiteFiles[0].name)))
    throw ToolError(set.dir + " holds ACCOUNTS.FLE, so it is a suite data set: use --suite");
}

std::string LayoutHint(const DataSet& set, uint64_t length) {
  const size_t other = ProductRecordLength(set.suite() ? ProductLayout::kStandalone : ProductLayout::kSuite);
  // With 1280 bytes read as standalone, the length is no multiple of 68 but is ten times 128, so
  // --suite is suggested. Length 0 would fit both layouts and says nothing.
  if (length == 0 || length % other != 0) return "";
  return set.suite() ? " (it fits the standalone layout: leave out --suite)"
                     : " (it fits the suite layout: use --suite)";
}

std::string ReadProductFile(const DataSet& set) {
  const std::string path = set.Path(kProductFileName);
  auto bytes = ReadFileIfExists(path);
  // A missing file and an empty one look the same to the caller: no products.
  if (!bytes) return "";
  if (bytes->size() % set.product_length() != 0) {
    throw ToolError(path + " is " + std::to_string(bytes->size()) + " bytes, not a whole number of " +
                    std::to_string(set.product_length()) + "-byte records" + LayoutHint(set, bytes->size()) +
                    "; \"kumro-data check\" tells more, \"kumro-data repair\" mends a cut last record");
  }
  return *bytes;
}

DataSetLock LockForWriting(const DataSet& set) {
  DataSetLock lock;
  const std::string path = set.Path(kSystemFileName);
  if (!FileExists(path)) return lock;
  LockHolder holder;
  if (!lock.Take(path, false, &holder))
    throw ToolError(DataSetInUseText(DataSetDirectory(set.Prefix()), holder) +
                    "; nothing was written: run this command when that program has ended");
  return lock;
}

void RequireLockedSystemFile(const DataSetLock& lock) {
  try {
    lock.RequireStillNamed();
  } catch (const ProgramError& error) {
    throw ToolError(error.Explanation() + "; nothing was written");
  }
}

void RegisterProducts(const DataSet& set, const std::vector<std::pair<std::string, int>>& products) {
  ProductIndexService service(set.Prefix(), set.product_length());
  ProductIndexClient client(service);
  client.Open();
  // An index that did not load as valid is accepted only if its rebuilt form was saved.
  if (service.last_load() != ProductIndexService::LoadResult::kValid && !service.rebuilt_saved())
    throw ToolError("cannot write " + set.Path(kProductIndexFileName));
  for (const auto& [stock_no, record] : products) {
    const int reply = client.Add(stock_no, record);
    // The service answers an accepted add with the same record number. Any other reply stops the
    // loop, and adds already sent are not taken back.
    if (reply != record) {
      throw ToolError("the index service refused stock number " + stock_no + " at record " + std::to_string(record) +
                      ": " + set.Path(kProductIndexFileName) + " is not up to date");
    }
  }
  client.Close();
}

std::string DescribeProgramError(int code, int os_code) {
  std::string text;
  switch (code) {
    case kErrDiskFull:
      text = "disk full";
      break;
    case kErrDeviceIO:
      text = "device I/O error";
      break;
    case kErrDriveNotReady:
      text = "drive not ready";
      break;
    case kErrTooManyFiles:
      text = "too many open files";
      break;
    case kErrPermissionDenied:
      text = "permission denied";
      break;
    case kErrPathNotFound:
      text = "path not found";
      break;
    case kErrBadFileName:
      text = "bad file name";
      break;
    case kErrOverflow:
      text = "a number too large for its field";
      break;
    default:
      text = "error " + std::to_string(code);
      break;
  }
  // An os_code of 0 means there is no system error to name, so the parentheses are left out.
  if (os_code != 0) text += std::string(" (") + std::strerror(os_code) + ")";
  return text;
}

}  // namespace kumro::datatool
