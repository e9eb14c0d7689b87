#include "invoice/unprinted_invoice.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "invoice/invoice_number.h"
#include "records/os_error.h"

namespace kumro {

namespace {

// The number ORDER.UNP holds: right-aligned in five places, then the line's end.
constexpr size_t kNumberWidth = 5;

std::optional<int> MarkedNumber(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text(16, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.size() != kNumberWidth + 2 || !text.ends_with("\r\n")) return std::nullopt;
  text.resize(kNumberWidth);
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  int number = 0;
  for (const char c : std::string_view(text).substr(first)) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  return number;
}

}  // namespace

std::string UnprintedMarkPath(const std::string& order_file) {
  // Beside ORDER.FLE, wherever that is.
  const size_t slash = order_file.rfind('/');
  return (slash == std::string::npos ? std::string() : order_file.substr(0, slash + 1)) + kUnprintedFileName;
}

void MarkInvoiceUnprinted(const std::string& order_file, int number) {
  const std::string path = UnprintedMarkPath(order_file);
  char text[16];
  std::snprintf(text, sizeof text, "%*d\r\n", static_cast<int>(kNumberWidth), number);
  const size_t length = std::strlen(text);
  int fd;
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) RaiseOsError(errno, kLocOrderFile, path);
  // One write of the whole text over the old one, which has the same length:
  // the file holds the old number or the new one, never a part. A file just
  // made, or one left with other bytes, reads as no mark until it is whole.
  ssize_t n;
  do {
    n = ::pwrite(fd, text, length, 0);
  } while (n < 0 && errno == EINTR);
  int failure = n < 0 ? errno : (static_cast<size_t>(n) != length ? ENOSPC : 0);
  if (failure == 0 && ::ftruncate(fd, static_cast<off_t>(length)) != 0) failure = errno;
  if (::close(fd) != 0 && failure == 0) failure = errno;
  if (failure != 0) RaiseOsError(failure, kLocOrderFile, path);
}

void ClearUnprintedMark(const std::string& order_file) { ::unlink(UnprintedMarkPath(order_file).c_str()); }

std::optional<int> UnprintedInvoice(const std::string& order_file) {
  const auto marked = MarkedNumber(UnprintedMarkPath(order_file));
  if (!marked) return std::nullopt;
  const auto finished = FinishedInvoiceNumber(order_file);
  if (!finished || *finished != *marked) return std::nullopt;
  return finished;
}

std::string NotPrintedText(int number) {
  return "INVOICE " + std::to_string(number) + " WAS NOT PRINTED - CHOICE 2 OF THE MENU PRINTS IT";
}

void DropStaleUnprintedMark(const std::string& order_file) {
  const std::string path = UnprintedMarkPath(order_file);
  if (::access(path.c_str(), F_OK) != 0) return;
  if (!UnprintedInvoice(order_file)) ::unlink(path.c_str());
}

}  // namespace kumro
