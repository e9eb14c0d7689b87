#include "invoice/finished_invoice.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kumro {

namespace {

constexpr char kFormFeed = '\f';

// The last line's form feed and line end, and the byte before them.
constexpr size_t kTailBytes = 4;

}  // namespace

bool EndsWithClosingFormFeed(std::string_view text) {
  if (text.ends_with("\r\n")) {
    text.remove_suffix(2);
  } else if (text.ends_with('\n')) {
    text.remove_suffix(1);
  }
  if (!text.ends_with(kFormFeed)) return false;
  text.remove_suffix(1);
  // The form feed is a line of its own: the file starts with it or a line ends before it.
  return text.empty() || text.ends_with('\n');
}

bool HoldsFinishedInvoice(const std::string& path) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  std::string tail;
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    const off_t size = st.st_size;
    const off_t start = size > static_cast<off_t>(kTailBytes) ? size - static_cast<off_t>(kTailBytes) : 0;
    tail.resize(static_cast<size_t>(size - start));
    size_t got = 0;
    while (got < tail.size()) {
      const ssize_t n = ::pread(fd, tail.data() + got, tail.size() - got, start + static_cast<off_t>(got));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    // Four bytes keep at least one byte before the form feed, so a cut tail
    // never passes for a file that starts with it.
    if (got != tail.size()) tail.clear();
  }
  ::close(fd);
  return EndsWithClosingFormFeed(tail);
}

bool OrderUnfinished(const InvoiceState& invoice, const std::string& order_file) {
  if (invoice.file.IsOpen()) return true;
  struct stat info;
  if (::stat(order_file.c_str(), &info) != 0) return false;
  return !HoldsFinishedInvoice(order_file);
}

}  // namespace kumro
