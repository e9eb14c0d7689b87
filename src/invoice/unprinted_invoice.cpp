#include "invoice/unprinted_invoice.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>

#include "app/file_set.h"
#include "app/program.h"
#include "invoice/invoice_number.h"
#include "records/os_error.h"

namespace kumro {

namespace {

// The number ORDER.UNP holds: digits, then the line's end.
std::optional<int> MarkedNumber(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text(16, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.ends_with("\r\n")) text.resize(text.size() - 2);
  if (text.empty() || text.size() > 5) return std::nullopt;
  int number = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  return number;
}

void WriteWhole(const std::string& path, const std::string& bytes) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) RaiseOsError(errno, kLocOrderFile, path);
  size_t put = 0;
  while (put < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + put, bytes.size() - put);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int failure = errno;
      ::close(fd);
      ::unlink(path.c_str());
      RaiseOsError(failure, kLocOrderFile, path);
    }
    put += static_cast<size_t>(n);
  }
  if (::close(fd) != 0) {
    const int failure = errno;
    ::unlink(path.c_str());
    RaiseOsError(failure, kLocOrderFile, path);
  }
}

}  // namespace

std::string UnprintedMarkPath(const Program& program) {
  // Beside ORDER.FLE, wherever that is.
  const std::string order = OrderFilePath(program);
  const size_t slash = order.rfind('/');
  return (slash == std::string::npos ? std::string() : order.substr(0, slash + 1)) + kUnprintedFileName;
}

void MarkInvoiceUnprinted(const Program& program, int number) {
  const std::string path = UnprintedMarkPath(program);
  const std::string temp = path + ".new";
  WriteWhole(temp, std::to_string(number) + "\r\n");
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int failure = errno;
    ::unlink(temp.c_str());
    RaiseOsError(failure, kLocOrderFile, path);
  }
}

void ClearUnprintedMark(const Program& program) { ::unlink(UnprintedMarkPath(program).c_str()); }

std::optional<int> UnprintedInvoice(const Program& program) {
  const auto marked = MarkedNumber(UnprintedMarkPath(program));
  if (!marked) return std::nullopt;
  const auto finished = FinishedInvoiceNumber(OrderFilePath(program));
  if (!finished || *finished != *marked) return std::nullopt;
  return finished;
}

std::string NotPrintedText(int number) {
  return "INVOICE " + std::to_string(number) + " WAS NOT PRINTED - CHOICE 2 OF THE MENU PRINTS IT";
}

void DropStaleUnprintedMark(const Program& program) {
  const std::string path = UnprintedMarkPath(program);
  if (::access(path.c_str(), F_OK) != 0) return;
  if (!UnprintedInvoice(program)) ::unlink(path.c_str());
}

}  // namespace kumro
