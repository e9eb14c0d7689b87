/*
 * Cuts a product file back to whole records while keeping the bytes that are cut off.
 * RepairDataSet works out the whole length, CreateSideFile reserves a new name, and WriteSideFile
 * saves and syncs the tail before CutFile shortens the product file. The old index is then removed
 * and the products are registered again. Failures end the run as ToolError, and those raised
 * before the cut leave the product file as it was.
 */
#include "repair.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "records/product_index_service.h"
#include "tool_error.h"

namespace kumro::datatool {
namespace {

std::string Reason(int os_errno) { return std::strerror(os_errno); }

// Writes all of `bytes` to the new side file and makes them durable before
// anything is cut from the product file.
void WriteSideFile(const std::string& path, std::string_view bytes) {
  // There is no O_CREAT here: the file must already exist under the name CreateSideFile reserved.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) throw ToolError("cannot write " + path + ": " + Reason(errno));
  int failure = 0;
  size_t done = 0;
  while (failure == 0 && done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno != EINTR) failure = errno;
      continue;
    }
    // One write may take fewer bytes than asked, so the next one goes on from here; an interrupted
    // call is repeated from the same place.
    done += static_cast<size_t>(n);
  }
  if (failure == 0 && ::fsync(fd) != 0) failure = errno;
  // The descriptor is closed even after a failure, but a close error is reported only when nothing
  // failed before it.
  if (::close(fd) != 0 && failure == 0) failure = errno;
  if (failure != 0) {
    ::unlink(path.c_str());
    throw ToolError("cannot write " + path + ": " + Reason(failure) + "; nothing was changed");
  }
}

// Bytes past `length` are gone after this, so the caller must have saved them first.
void CutFile(const std::string& path, uint64_t length) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) throw ToolError("cannot open " + path + ": " + Reason(errno));
  int failure = 0;
  if (::ftruncate(fd, static_cast<off_t>(length)) != 0) failure = errno;
  if (failure == 0 && ::fsync(fd) != 0) failure = errno;
  if (::close(fd) != 0 && failure == 0) failure = errno;
  if (failure != 0) throw ToolError("cannot cut " + path + ": " + Reason(failure));
}

}  // namespace

std::string CreateSideFile(const std::string& path) {
  for (int n = 1; n < 1000; ++n) {
    std::string name = path + ".cut" + (n == 1 ? "" : "." + std::to_string(n));
    // O_EXCL makes the test for a free name and the creation one step, so a file made by another
    // process in between is not taken over.
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      return name;
    }
    if (errno != EEXIST) throw ToolError("cannot make " + name + ": " + Reason(errno) + "; nothing was changed");
  }
  throw ToolError("cannot find a free name for the cut bytes of " + path + " (" + path + ".cut ... are all taken)");
}

RepairResult RepairDataSet(const DataSet& set) {
  RequireDataSet(set);
  const std::string path = set.Path(kProductFileName);
  const auto bytes = ReadFileIfExists(path);
  RepairResult result;
  if (!bytes) return result;
  result.old_length = bytes->size();
  const size_t record_length = set.product_length();
  // Integer division drops the partial record: with 128-byte records, 1000 bytes give 7 * 128 =
  // 896, and the last 104 go to the side file.
  result.new_length = bytes->size() / record_length * record_length;
  if (result.new_length != result.old_length) {
    // A file that fits the other layout is most likely read with the wrong
    // one; cutting it would throw good records away.
    const std::string hint = LayoutHint(set, bytes->size());
    if (!hint.empty())
      throw ToolError(path + " is not a whole number of " + std::to_string(record_length) + "-byte records" + hint +
                      "; nothing was changed");
    result.side_file = CreateSideFile(path);
    WriteSideFile(result.side_file, std::string_view(*bytes).substr(result.new_length));
    CutFile(path, result.new_length);
    // The index is made anew from the records now on file.
    if (::unlink(set.Path(kProductIndexFileName).c_str()) != 0 && errno != ENOENT)
      throw ToolError("cannot remove " + set.Path(kProductIndexFileName) + ": " + Reason(errno));
  }
  // This also runs when the file was already whole; only a missing product file returns earlier,
  // with both lengths 0.
  RegisterProducts(set, {});
  return result;
}

}  // namespace kumro::datatool
