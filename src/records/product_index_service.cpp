#include "records/product_index_service.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>

#include "records/product_record.h"
#include "records/record_fields.h"
#include "text/number_text.h"

namespace kumro {

namespace {

// PRODUCT.IDX: a header (IndexHeader), then one kEntrySize-byte entry per
// stock number in stock-number order: the stock number's bytes, then the
// record number as a little-endian uint32 at kEntryRecordAt.

// The first eight bytes of every PRODUCT.IDX whatever its format version: they
// tell a product index from any other file. The "1" is of the first format and
// stays, so that every index ever written still reads.
constexpr std::array<uint8_t, 8> kProductIndexSignature = {'K', 'M', 'R', 'P', 'I', 'D', 'X', '1'};
// The first format (no stamp, an FNV-1a 64 checksum) is still read; it is
// checked against the whole of PRODUCT.FLE like an index without a stamp.
constexpr uint32_t kFirstVersion = 1;
constexpr uint32_t kCurrentVersion = 2;
// The header's flag: the stamp is of a PRODUCT.FLE the whole index was checked
// against or built from, at least kSettledNs after its last change.
constexpr uint32_t kStampTrusted = 1;

// The header of PRODUCT.IDX, all numbers little-endian; its last field is the
// checksum of the bytes before it and of the entries (Checksum below, FNV-1a 64
// byte by byte in the first format).
struct IndexHeader {
  std::array<uint8_t, 8> signature{};
  uint32_t version = 0;
  uint32_t record_length = 0;   // of PRODUCT.FLE
  uint64_t product_length = 0;  // PRODUCT.FLE's length when the index was written
  uint32_t count = 0;           // of the entries
  uint32_t flags = 0;
  // The stamp of PRODUCT.FLE as the index was written; the times in
  // nanoseconds since the epoch.
  uint64_t device = 0;
  uint64_t inode = 0;
  uint64_t modified_ns = 0;
  uint64_t changed_ns = 0;
  uint64_t checksum = 0;

  template <class Self, class Io>
  static constexpr void MapFields(Self& h, Io& io) {
    io.Bytes(h.signature, 0);
    io.Uint32(h.version, 8);
    io.Uint32(h.record_length, 12);
    io.Uint64(h.product_length, 16);
    io.Uint32(h.count, 24);
    if (h.version == kFirstVersion) {
      io.Uint64(h.checksum, 32);  // 28-31 zero, not read
      return;
    }
    io.Uint32(h.flags, 28);
    io.Uint64(h.device, 32);
    io.Uint64(h.inode, 40);
    io.Uint64(h.modified_ns, 48);
    io.Uint64(h.changed_ns, 56);
    io.Uint64(h.checksum, 64);
  }
};

// How far the fields of a header reach: its size, and where its last field,
// the checksum, lies.
struct HeaderExtent {
  size_t size = 0;
  size_t checksum_at = 0;

  template <size_t N>
  constexpr void Bytes(const std::array<uint8_t, N>&, size_t offset) {
    Reach(offset, N);
  }
  constexpr void Uint32(const uint32_t&, size_t offset) { Reach(offset, 4); }
  constexpr void Uint64(const uint64_t&, size_t offset) { Reach(offset, 8); }
  constexpr void Reach(size_t offset, size_t width) {
    if (offset + width <= size) return;
    size = offset + width;
    checksum_at = offset;
  }
};

constexpr HeaderExtent ExtentOf(uint32_t version) {
  IndexHeader header;
  header.version = version;
  HeaderExtent extent;
  IndexHeader::MapFields(std::as_const(header), extent);
  return extent;
}

constexpr size_t kHeaderSize = ExtentOf(kCurrentVersion).size;
constexpr size_t kChecksumAt = ExtentOf(kCurrentVersion).checksum_at;
constexpr size_t kFirstHeaderSize = ExtentOf(kFirstVersion).size;

// The stock number of a record (kProdStockNoOffset, kProdStockNoWidth of the
// record layout) is kept as one 64-bit key.
static_assert(kProdStockNoWidth == sizeof(uint64_t));

constexpr size_t kEntryRecordAt = kProdStockNoWidth;
constexpr size_t kEntrySize = kEntryRecordAt + 4;

constexpr uint64_t kMaxIndexFileSize = 64u << 20;
// A file timestamp is only as fine as the file system's clock tick (a jiffy,
// a second, two on FAT): a change within the tick of the stamped one would
// leave the times as they were. A stamp is trusted only when the file had not
// changed for this long when it was taken, so any later change shows.
constexpr int64_t kSettledNs = 2'000'000'000;

constexpr int32_t kFailed = -99;

uint64_t Fnv1a(const unsigned char* p, size_t n, uint64_t h = 1469598103934665603ull) {
  for (size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
  return h;
}

uint64_t GetLe(const unsigned char* p, int bytes);

// The checksum of the current format: FNV-1a taken a 64-bit word at a time in
// four lanes, each product folded down, so a full index is summed in a few
// tens of microseconds rather than byte by byte. It finds damage, not intent.
class Checksum {
 public:
  // Out of line: inlined into a caller, GCC makes the four lanes SSE2 64-bit
  // multiplies, built of 32-bit ones and slower than four plain ones.
  [[gnu::noinline]] void Add(const unsigned char* p, size_t n) {
    length_ += n;
    while (n > 0) {
      if (pending_ == 0 && n >= sizeof buffer_) {
        Lanes(p);
        p += sizeof buffer_;
        n -= sizeof buffer_;
        continue;
      }
      const size_t take = std::min(n, sizeof buffer_ - pending_);
      std::memcpy(buffer_ + pending_, p, take);
      pending_ += take;
      p += take;
      n -= take;
      if (pending_ == sizeof buffer_) {
        Lanes(buffer_);
        pending_ = 0;
      }
    }
  }
  uint64_t Value() const {
    uint64_t h = Fnv1a(buffer_, pending_, Mix(length_ ^ kBasis));
    for (uint64_t lane : lanes_) h = Mix(h ^ lane);
    return h;
  }

 private:
  static constexpr uint64_t kBasis = 1469598103934665603ull;
  static uint64_t Mix(uint64_t h) {
    h *= 1099511628211ull;
    return h ^ (h >> 32);
  }
  void Lanes(const unsigned char* p) {
    for (size_t i = 0; i < 4; ++i) lanes_[i] = Mix(lanes_[i] ^ GetLe(p + 8 * i, 8));
  }
  uint64_t lanes_[4] = {kBasis, kBasis + 1, kBasis + 2, kBasis + 3};
  unsigned char buffer_[32] = {};
  size_t pending_ = 0;
  uint64_t length_ = 0;
};

uint64_t GetLe(const unsigned char* p, int bytes) {
  uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
  return v;
}

uint64_t KeyFromBytes(const unsigned char* p8) {
  uint64_t k = 0;
  for (size_t i = 0; i < kProdStockNoWidth; ++i) k = (k << 8) | p8[i];
  return k;
}

void KeyToBytes(uint64_t key, unsigned char* p8) {
  for (size_t i = 0; i < kProdStockNoWidth; ++i)
    p8[i] = static_cast<unsigned char>(key >> (8 * (kProdStockNoWidth - 1 - i)));
}

// The stock number of a request: its 8 characters, blank-padded when short.
uint64_t KeyFromText(std::string_view text) {
  unsigned char bytes[kProdStockNoWidth];
  for (size_t i = 0; i < kProdStockNoWidth; ++i) bytes[i] = i < text.size() ? static_cast<unsigned char>(text[i]) : ' ';
  return KeyFromBytes(bytes);
}

// A stock number of blanks and zero bytes only is no stock number.
// (A blank, 0x20, and a zero byte differ only in the blank's bit.)
bool BlankKey(uint64_t key) { return (key & ~0x2020202020202020ull) == 0; }

std::string Reply(long value) {
  // Right-justified in 8 characters.
  char text[9];
  char* p = text + 8;
  *p = '\0';
  const bool negative = value < 0;
  unsigned long magnitude = negative ? 0ul - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  do {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0 && p > text);
  if (negative && p > text) *--p = '-';
  while (p > text) *--p = ' ';
  return std::string(text, 8);
}

int64_t Nanoseconds(const timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

}  // namespace

int64_t ProductIndexService::SystemClock() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return Nanoseconds(now);
}

ProductIndexService::Stamp ProductIndexService::StampOf(const struct stat& st) const {
  Stamp stamp;
  stamp.device = static_cast<uint64_t>(st.st_dev);
  stamp.inode = static_cast<uint64_t>(st.st_ino);
  stamp.length = static_cast<uint64_t>(st.st_size);
  stamp.modified_ns = Nanoseconds(st.st_mtim);
  stamp.changed_ns = Nanoseconds(st.st_ctim);
  const int64_t now_ns = clock_();
  stamp.settled = now_ns - stamp.modified_ns >= kSettledNs && now_ns - stamp.changed_ns >= kSettledNs;
  return stamp;
}

namespace {

const std::string& FailedReply() {
  static const std::string reply = Reply(kFailed);
  return reply;
}

const std::string& DoneReply() {
  static const std::string reply = Reply(0);
  return reply;
}

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(path, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

bool ReadAll(int fd, unsigned char* p, size_t n, off_t at, size_t* got) {
  size_t done = 0;
  while (done < n) {
    ssize_t r = ::pread(fd, p + done, n - done, at + static_cast<off_t>(done));
    if (r < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (r == 0) break;
    done += static_cast<size_t>(r);
  }
  *got = done;
  return true;
}

bool WriteAll(int fd, const unsigned char* p, size_t n) {
  size_t done = 0;
  while (done < n) {
    ssize_t w = ::write(fd, p + done, n - done);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (w == 0) return false;
    done += static_cast<size_t>(w);
  }
  return true;
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  bool ok() const { return fd_ >= 0; }
  // Closes now and tells whether the close went well.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

namespace {

// The stock number and status of one record from the bytes present; bytes
// past the end of the file read as the blank record's blanks.
// The same for a record whose stock number and status are all there.
inline void WholeRecordKey(const unsigned char* record, uint64_t* key, bool* live) {
  static_assert(kProdStatusOffset < kProdStockNoOffset);
  uint64_t bytes;
  std::memcpy(&bytes, record + kProdStockNoOffset, sizeof bytes);
  *key = std::endian::native == std::endian::little ? __builtin_bswap64(bytes) : bytes;
  *live = record[kProdStatusOffset] != 'D' && !BlankKey(*key);
}

void RecordKey(const unsigned char* record, size_t present, uint64_t* key, bool* live) {
  if (present >= kProdStockNoOffset + kProdStockNoWidth) {
    WholeRecordKey(record, key, live);
    return;
  }
  unsigned char stock[kProdStockNoWidth];
  for (size_t i = 0; i < kProdStockNoWidth; ++i)
    stock[i] = kProdStockNoOffset + i < present ? record[kProdStockNoOffset + i] : ' ';
  const unsigned char status = kProdStatusOffset < present ? record[kProdStatusOffset] : ' ';
  *key = KeyFromBytes(stock);
  *live = status != 'D' && !BlankKey(*key);
}

}  // namespace

ProductIndexService::ProductIndexService(std::string prefix, size_t product_record_length, Clock clock)
    : prefix_(std::move(prefix)),
      record_length_(product_record_length),
      clock_(std::move(clock)),
      product_path_(prefix_ + "PRODUCT.FLE"),
      index_path_(prefix_ + kProductIndexFileName) {}

uint64_t ProductIndexService::Entry::Key() const {
  uint64_t key;
  std::memcpy(&key, stock.data(), sizeof key);
  if constexpr (std::endian::native == std::endian::little) key = __builtin_bswap64(key);
  return key;
}

ProductIndexService::Entry ProductIndexService::Entry::Of(uint64_t key, uint32_t record) {
  Entry entry;
  KeyToBytes(key, entry.stock.data());
  entry.record = record;
  return entry;
}

namespace {

// The file's bytes of the entries are their bytes in memory where the machine
// is little-endian; elsewhere each record number is turned about.
constexpr bool kEntriesAsInFile = std::endian::native == std::endian::little;

template <class Entries>
void TurnRecordNumbers(Entries* entries, size_t n) {
  if constexpr (!kEntriesAsInFile) {
    for (size_t i = 0; i < n; ++i) entries[i].record = __builtin_bswap32(entries[i].record);
  }
}

// Hands the entries to `take` as the file's bytes, a piece at a time; false
// as soon as `take` does.
template <class Entry, class Take>
bool ForEachFilePiece(const std::vector<Entry>& entries, Take take) {
  if constexpr (kEntriesAsInFile) {
    return take(reinterpret_cast<const unsigned char*>(entries.data()), entries.size() * sizeof(Entry));
  } else {
    constexpr size_t kPiece = 4096;
    std::vector<Entry> piece;
    for (size_t at = 0; at < entries.size(); at += kPiece) {
      const size_t n = std::min(kPiece, entries.size() - at);
      piece.assign(entries.begin() + static_cast<ptrdiff_t>(at), entries.begin() + static_cast<ptrdiff_t>(at + n));
      TurnRecordNumbers(piece.data(), n);
      if (!take(reinterpret_cast<const unsigned char*>(piece.data()), n * sizeof(Entry))) return false;
    }
    return true;
  }
}

enum class RecordsRead { kAll, kStopped, kUnreadable };

// Hands every record of PRODUCT.FLE, open as fd with the given length, to
// `take` as its record number (from 1), stock number and whether it is
// indexed (a stock number and not deleted), reading a block of records at a
// time into one small buffer; a record cut short reads as blanks where its
// bytes are missing. Stops when `take` answers false.
template <class Take>
RecordsRead ForEachProductRecord(int fd, uint64_t length, size_t record_length, Take take) {
  if (length == 0) return RecordsRead::kAll;
  const size_t records = static_cast<size_t>((length + record_length - 1) / record_length);
  const size_t per_block = std::max<size_t>(1, (32u << 10) / record_length);
  std::vector<unsigned char> block(per_block * record_length);
  for (size_t first = 0; first < records; first += per_block) {
    const size_t count = std::min(per_block, records - first);
    size_t got = 0;
    if (!ReadAll(fd, block.data(), count * record_length, static_cast<off_t>(first * record_length), &got))
      return RecordsRead::kUnreadable;
    for (size_t i = 0; i < count; ++i) {
      const size_t at = i * record_length;
      const size_t present = got > at ? std::min(record_length, got - at) : 0;
      uint64_t key;
      bool live;
      if (present >= kProdStockNoOffset + kProdStockNoWidth)
        WholeRecordKey(block.data() + at, &key, &live);
      else
        RecordKey(block.data() + at, present, &key, &live);
      if (!take(first + i + 1, key, live)) return RecordsRead::kStopped;
    }
  }
  return RecordsRead::kAll;
}

}  // namespace

std::vector<ProductIndexService::Entry>::iterator ProductIndexService::Find(uint64_t key) {
  return std::lower_bound(entries_.begin(), entries_.end(), key,
                          [](const Entry& e, uint64_t k) { return e.Key() < k; });
}

struct ProductIndexService::StoredIndex {
  enum class State { kMissing, kUnreadable, kDamaged, kRead } state = State::kMissing;
  uint32_t record_length = 0;
  uint64_t product_length = 0;
  bool trusted = false;  // the stamp may stand in for checking PRODUCT.FLE
  Stamp stamp;
};

ProductIndexService::StoredIndex ProductIndexService::ReadStoredIndex(const std::string& path,
                                                                      std::vector<Entry>* entries) {
  entries->clear();
  StoredIndex stored;
  Descriptor fd(OpenRetrying(path.c_str(), O_RDONLY));
  if (!fd.ok()) {
    stored.state = errno == ENOENT ? StoredIndex::State::kMissing : StoredIndex::State::kUnreadable;
    return stored;
  }
  struct stat st;
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    stored.state = StoredIndex::State::kUnreadable;
    return stored;
  }
  const auto size = static_cast<uint64_t>(st.st_size);
  stored.state = StoredIndex::State::kDamaged;
  if (size < kFirstHeaderSize || size > kMaxIndexFileSize) return stored;
  // The fields of a header of either version, read from the bytes there are
  // (the rest zero) and then checked for the version they say.
  unsigned char h[kHeaderSize] = {};
  size_t got = 0;
  if (!ReadAll(fd.get(), h, std::min<uint64_t>(size, kHeaderSize), 0, &got)) {
    stored.state = StoredIndex::State::kUnreadable;
    return stored;
  }
  IndexHeader header;
  const FieldReader reader(std::string_view(reinterpret_cast<const char*>(h), sizeof h));
  IndexHeader::MapFields(header, reader);
  if (header.signature != kProductIndexSignature) return stored;
  if (header.version != kFirstVersion && header.version != kCurrentVersion) return stored;
  const HeaderExtent extent = ExtentOf(header.version);
  if (got < extent.size || extent.size + uint64_t{header.count} * kEntrySize != size) return stored;
  stored.record_length = header.record_length;
  stored.product_length = header.product_length;
  stored.trusted = (header.flags & kStampTrusted) != 0;
  stored.stamp.device = header.device;
  stored.stamp.inode = header.inode;
  stored.stamp.length = header.product_length;
  stored.stamp.modified_ns = static_cast<int64_t>(header.modified_ns);
  stored.stamp.changed_ns = static_cast<int64_t>(header.changed_ns);

  // The first format sums with FNV-1a byte by byte.
  const bool first_format = header.version == kFirstVersion;
  uint64_t first_sum = 0;
  Checksum sum;
  auto add = [&](const unsigned char* p, size_t n) {
    if (first_format)
      first_sum = Fnv1a(p, n, first_sum);
    else
      sum.Add(p, n);
  };
  if (first_format)
    first_sum = Fnv1a(h, extent.checksum_at);
  else
    sum.Add(h, extent.checksum_at);

  // The entries straight into their places, a block at a time, checked and
  // summed as they are read.
  static_assert(sizeof(Entry) == kEntrySize && offsetof(Entry, record) == kEntryRecordAt);
  entries->resize(header.count);
  constexpr size_t kBlock = 4096;
  for (size_t first = 0; first < header.count; first += kBlock) {
    const size_t n = std::min<size_t>(kBlock, header.count - first);
    Entry* at = entries->data() + first;
    const size_t want = n * kEntrySize;
    if (!ReadAll(fd.get(), reinterpret_cast<unsigned char*>(at), want,
                 static_cast<off_t>(extent.size + first * kEntrySize), &got)) {
      entries->clear();
      stored.state = StoredIndex::State::kUnreadable;
      return stored;
    }
    if (got != want) break;
    add(reinterpret_cast<const unsigned char*>(at), want);
    TurnRecordNumbers(at, n);
    if (!EntriesInOrder(at, n, first == 0 ? nullptr : at - 1)) break;
    if (first + n == header.count && (first_format ? first_sum : sum.Value()) == header.checksum) {
      stored.state = StoredIndex::State::kRead;
      return stored;
    }
  }
  if (header.count == 0 && (first_format ? first_sum : sum.Value()) == header.checksum) {
    stored.state = StoredIndex::State::kRead;
    return stored;
  }
  entries->clear();
  return stored;
}

// Whether n entries (after `before`, when there is one) each name a record,
// hold a stock number and come in stock-number order, each once.
bool ProductIndexService::EntriesInOrder(const Entry* entries, size_t n, const Entry* before) {
  uint64_t previous = before != nullptr ? before->Key() : 0;
  for (size_t i = 0; i < n; ++i) {
    const uint64_t key = entries[i].Key();
    const uint32_t record = entries[i].record;
    if (record < 1 || record > INT32_MAX || BlankKey(key)) return false;
    if ((before != nullptr || i > 0) && previous >= key) return false;
    previous = key;
  }
  return true;
}

// Its stamp, when the file opened is a regular file that can be looked at.
bool ProductIndexService::StampOpenFile(int fd, Stamp* stamp) const {
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  *stamp = StampOf(st);
  return true;
}

// The stored index carries a trusted stamp and PRODUCT.FLE still has it: the
// very file, unchanged since an index checked against the whole of it was
// written, so nothing in it needs reading.
bool ProductIndexService::StampStillHolds(const StoredIndex& stored, const Stamp& stamp) const {
  return stored.state == StoredIndex::State::kRead && stored.trusted && stored.record_length == record_length_ &&
         stored.stamp.Same(stamp);
}

// The stored index was written for PRODUCT.FLE at its record length and its
// length now.
bool ProductIndexService::WrittenFor(const StoredIndex& stored, uint64_t product_length) const {
  return stored.state == StoredIndex::State::kRead && stored.record_length == record_length_ &&
         stored.product_length == product_length;
}

// Whether the entries are the index PRODUCT.FLE gives, found as its records
// are read: each record with a stock number, not deleted, must be indexed
// under it, unless a lower record already holds that stock number, and every
// entry must have been met so. No copy of the file's stock numbers is kept.
ProductIndexService::CheckResult ProductIndexService::CheckAgainstProductFile(int fd, uint64_t length) const {
  size_t met = 0;
  size_t next = 0;  // where the next record's entry is when the file runs in stock-number order
  const RecordsRead read =
      ForEachProductRecord(fd, length, record_length_, [&](size_t record, uint64_t key, bool live) {
        if (!live) return true;
        size_t at = next;
        if (at >= entries_.size() || entries_[at].Key() != key) {
          const auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                                           [](const Entry& e, uint64_t k) { return e.Key() < k; });
          if (it == entries_.end() || it->Key() != key) return false;
          at = static_cast<size_t>(it - entries_.begin());
        }
        if (entries_[at].record == record) {
          ++met;
          next = at + 1;
          return true;
        }
        // A repeated stock number: the lower record is the one indexed.
        return entries_[at].record < record;
      });
  if (read == RecordsRead::kUnreadable) return CheckResult::kUnreadable;
  return read == RecordsRead::kAll && met == entries_.size() ? CheckResult::kMatches : CheckResult::kDiffers;
}

namespace {

// Builds the entries in order of stock number, then record number (so that
// the first of each stock number is the lower record), in place, as they
// come in record order. A product file kept in stock-number order but for a
// few products, added since or given another stock number, gives one ordered
// run once those few are taken out: they are set aside as they come, sorted
// and merged back in from the end. Entries in no such order are sorted
// outright.
template <class Entry>
class OrderedEntries {
 public:
  OrderedEntries(std::vector<Entry>* entries, size_t expected) : entries_(entries), most_aside_(4096 + expected / 16) {}

  void Add(const Entry& x) {
    std::vector<Entry>& e = *entries_;
    if (unordered_ || e.empty() || !Before(x, e.back())) {
      repeats_ = repeats_ || (!e.empty() && e.back().Key() == x.Key());
      e.push_back(x);
      return;
    }
    repeats_ = true;  // not looked for further: the merge can bring them together
    // Either the last few of the run are the strays (a high stock number
    // amid lower ones), or this entry is.
    const size_t run = e.size();
    size_t above = 1;
    while (above < kLookBack && above < run && Before(x, e[run - 1 - above])) ++above;
    if (above < kLookBack && (above == run || !Before(x, e[run - 1 - above]))) {
      aside_.insert(aside_.end(), e.end() - static_cast<ptrdiff_t>(above), e.end());
      e.resize(run - above);
      e.push_back(x);
    } else {
      aside_.push_back(x);
    }
    if (aside_.size() > most_aside_) unordered_ = true;
  }

  void Finish() {
    std::vector<Entry>& e = *entries_;
    if (unordered_) {
      e.insert(e.end(), aside_.begin(), aside_.end());
      std::sort(e.begin(), e.end(), Before);
    } else if (!aside_.empty()) {
      std::sort(aside_.begin(), aside_.end(), Before);
      size_t r = e.size();
      e.resize(r + aside_.size());
      size_t w = e.size();
      size_t a = aside_.size();
      while (a > 0) {
        if (r > 0 && Before(aside_[a - 1], e[r - 1]))
          e[--w] = e[--r];
        else
          e[--w] = aside_[--a];
      }
    }
    if (repeats_)
      e.erase(std::unique(e.begin(), e.end(), [](const Entry& a, const Entry& b) { return a.Key() == b.Key(); }),
              e.end());
  }

 private:
  static bool Before(const Entry& a, const Entry& b) {
    const uint64_t ka = a.Key();
    const uint64_t kb = b.Key();
    return ka != kb ? ka < kb : a.record < b.record;
  }
  static constexpr size_t kLookBack = 8;
  std::vector<Entry>* entries_;
  std::vector<Entry> aside_;
  size_t most_aside_;
  bool unordered_ = false;
  bool repeats_ = false;
};

}  // namespace

// The index of every record with a stock number, not deleted, the lower
// record number for a repeated stock number, built in place as the records
// are read (in the room the entries had before). False when PRODUCT.FLE could not
// be read, the entries then empty.
bool ProductIndexService::BuildFromProductFile(int fd, uint64_t length) {
  const auto records = static_cast<size_t>((length + record_length_ - 1) / record_length_);
  entries_.clear();
  entries_.reserve(records);
  OrderedEntries<Entry> ordered(&entries_, records);
  const RecordsRead read =
      ForEachProductRecord(fd, length, record_length_, [&](size_t record, uint64_t key, bool live) {
        if (live) ordered.Add(Entry::Of(key, static_cast<uint32_t>(record)));
        return true;
      });
  if (read != RecordsRead::kAll) {
    entries_.clear();
    return false;
  }
  ordered.Finish();
  return true;
}

// The index just checked against the whole of PRODUCT.FLE gets the file's
// stamp, once the file has settled, so that the next opening can skip that.
void ProductIndexService::SaveTrustedStamp(const StoredIndex& stored, const Stamp& stamp) {
  if (stamp.settled && (!stored.trusted || !stored.stamp.Same(stamp))) Save(stamp, true);
}

// Why a stored index that was not right had to be rebuilt.
ProductIndexService::LoadResult ProductIndexService::RebuildReason(const StoredIndex& stored) {
  switch (stored.state) {
    case StoredIndex::State::kMissing:
      return LoadResult::kMissing;
    case StoredIndex::State::kUnreadable:
      return LoadResult::kUnreadable;
    case StoredIndex::State::kDamaged:
      return LoadResult::kDamaged;
    case StoredIndex::State::kRead:
      break;
  }
  return LoadResult::kOutOfStep;
}

void ProductIndexService::Load() {
  entries_.clear();
  has_position_ = false;
  rebuilt_saved_ = false;

  Descriptor product(OpenRetrying(product_path_.c_str(), O_RDONLY));
  // A product file not created yet is an empty one.
  const bool no_product_file = !product.ok() && errno == ENOENT;
  Stamp stamp;
  const bool stamped = product.ok() && StampOpenFile(product.get(), &stamp);
  const StoredIndex stored = ReadStoredIndex(index_path_, &entries_);
  if (stamped && StampStillHolds(stored, stamp)) {
    last_load_ = LoadResult::kValid;
    return;
  }
  if (!stamped && !no_product_file) {
    // Nothing to check against or rebuild from: use the stored index if it
    // reads, else serve an empty one; the program's own reading of the
    // product file reports the failure.
    last_load_ = LoadResult::kUnreadable;
    return;
  }
  const int fd = stamped ? product.get() : -1;
  const uint64_t length = stamped ? stamp.length : 0;
  if (WrittenFor(stored, length)) {
    const CheckResult check = CheckAgainstProductFile(fd, length);
    if (check == CheckResult::kUnreadable) {
      last_load_ = LoadResult::kUnreadable;
      return;
    }
    if (check == CheckResult::kMatches) {
      if (product.ok()) product.Close();
      last_load_ = LoadResult::kValid;
      SaveTrustedStamp(stored, stamp);
      return;
    }
  }
  if (!BuildFromProductFile(fd, length)) {
    // As when the file cannot be looked at: the stored index, if it reads.
    ReadStoredIndex(index_path_, &entries_);
    last_load_ = LoadResult::kUnreadable;
    return;
  }
  if (product.ok()) product.Close();
  last_load_ = RebuildReason(stored);
  // A rebuilt index that cannot be written is still served; the next opening
  // rebuilds it again.
  rebuilt_saved_ = Save(stamp, true);
}

// The header of PRODUCT.IDX in the current format for the entries and a stamp
// of PRODUCT.FLE, its checksum taken over the entries as they are written.
std::string ProductIndexService::HeaderBytes(const Stamp& stamp, bool checked) const {
  std::string bytes(kHeaderSize, '\0');
  IndexHeader header;
  header.signature = kProductIndexSignature;
  header.version = kCurrentVersion;
  header.record_length = static_cast<uint32_t>(record_length_);
  header.product_length = stamp.length;
  header.count = static_cast<uint32_t>(entries_.size());
  header.flags = checked && stamp.settled ? kStampTrusted : 0;
  header.device = stamp.device;
  header.inode = stamp.inode;
  header.modified_ns = static_cast<uint64_t>(stamp.modified_ns);
  header.changed_ns = static_cast<uint64_t>(stamp.changed_ns);
  FieldWriter writer(bytes);
  IndexHeader::MapFields(header, writer);
  // Then once more with the checksum of the bytes before it and the entries.
  Checksum sum;
  sum.Add(reinterpret_cast<const unsigned char*>(bytes.data()), kChecksumAt);
  ForEachFilePiece(entries_, [&](const unsigned char* p, size_t n) {
    sum.Add(p, n);
    return true;
  });
  header.checksum = sum.Value();
  IndexHeader::MapFields(header, writer);
  return bytes;
}

bool ProductIndexService::Save(const Stamp& stamp, bool checked) {
  const std::string header = HeaderBytes(stamp, checked);
  const std::string temp_path = index_path_ + ".new";
  Descriptor fd(OpenRetrying(temp_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666));
  if (!fd.ok()) return false;
  // An index checked against or built from the whole product file is not
  // flushed: it holds nothing PRODUCT.FLE does not, and whatever a crash
  // leaves of it (no file, a cut or unsummed one, the index it replaced) is
  // found out at the next opening and built again. A change is flushed.
  const bool flush = !checked;
  const bool written =
      WriteAll(fd.get(), reinterpret_cast<const unsigned char*>(header.data()), header.size()) &&
      ForEachFilePiece(entries_, [&](const unsigned char* p, size_t n) { return WriteAll(fd.get(), p, n); }) &&
      (!flush || ::fsync(fd.get()) == 0) && fd.Close();
  if (!written || ::rename(temp_path.c_str(), index_path_.c_str()) != 0) {
    ::unlink(temp_path.c_str());
    return false;
  }
  if (!flush) return true;
  // Make the rename itself durable; a directory that cannot be synced still
  // holds the new index.
  Descriptor dir(OpenRetrying(DirectoryOf(index_path_).c_str(), O_RDONLY | O_DIRECTORY));
  if (dir.ok()) ::fsync(dir.get());
  return true;
}

bool ProductIndexService::EnsureOpen() {
  if (!open_) {
    Load();
    open_ = true;
  }
  return true;
}

std::string ProductIndexService::Request(std::string_view request) {
  try {
    if (request.empty()) return FailedReply();
    const std::string_view key_text = request.substr(1, kProdStockNoWidth);
    switch (request[0]) {
      case '1':
        return Open();
      case '2':
        return Close();
      case '3':
        return Lookup(KeyFromText(key_text));
      case '4':
      case '5': {
        const double value =
            request.size() > 1 + kProdStockNoWidth ? ValText(request.substr(1 + kProdStockNoWidth)) : 0;
        // A record number is a whole number from 1 on.
        if (!(value >= 1 && value <= INT32_MAX) || value != std::floor(value)) return FailedReply();
        const auto record = static_cast<long>(value);
        return request[0] == '4' ? Add(KeyFromText(key_text), record) : Delete(KeyFromText(key_text), record);
      }
      case '6':
        return Next();
      case '7':
        return Previous();
      default:
        return FailedReply();
    }
  } catch (...) {
    return FailedReply();
  }
}

std::string ProductIndexService::Open() {
  Load();
  open_ = true;
  return DoneReply();
}

std::string ProductIndexService::Close() {
  open_ = false;
  entries_.clear();
  has_position_ = false;
  return DoneReply();
}

std::string ProductIndexService::Lookup(uint64_t key) {
  EnsureOpen();
  has_position_ = true;
  position_ = key;
  const auto it = Find(key);
  if (it == entries_.end() || it->Key() != key) return FailedReply();
  return Reply(it->record);
}

std::string ProductIndexService::Next() {
  EnsureOpen();
  auto it = has_position_ ? std::upper_bound(entries_.begin(), entries_.end(), position_,
                                             [](uint64_t k, const Entry& e) { return k < e.Key(); })
                          : entries_.begin();
  if (it == entries_.end()) return FailedReply();
  has_position_ = true;
  position_ = it->Key();
  return Reply(it->record);
}

std::string ProductIndexService::Previous() {
  EnsureOpen();
  if (!has_position_) return FailedReply();
  auto it = Find(position_);
  if (it == entries_.begin()) return FailedReply();
  --it;
  position_ = it->Key();
  return Reply(it->record);
}

// PRODUCT.FLE now, and the stock number and status of one record of it
// (none for record 0); false when it cannot be found out.
bool ProductIndexService::ProductFileState(long record, Stamp* stamp, uint64_t* key, bool* live) const {
  Descriptor fd(OpenRetrying(product_path_.c_str(), O_RDONLY));
  if (!fd.ok()) return false;
  struct stat st;
  if (::fstat(fd.get(), &st) != 0) return false;
  *stamp = StampOf(st);
  if (record < 1) return true;
  const size_t record_length = record_length_;
  const uint64_t start = static_cast<uint64_t>(record - 1) * record_length;
  if (start >= stamp->length) {
    *live = false;
    return true;
  }
  unsigned char bytes[kProdStockNoOffset + kProdStockNoWidth];
  size_t got = 0;
  if (!ReadAll(fd.get(), bytes, sizeof bytes, static_cast<off_t>(start), &got)) return false;
  RecordKey(bytes, std::min(got, record_length), key, live);
  return true;
}

std::string ProductIndexService::Add(uint64_t key, long record) {
  EnsureOpen();
  if (BlankKey(key)) return FailedReply();
  const auto it = Find(key);
  if (it != entries_.end() && it->Key() == key) return it->record == record ? Reply(record) : FailedReply();
  Stamp stamp;
  uint64_t stored_key = 0;
  bool live = false;
  if (!ProductFileState(record, &stamp, &stored_key, &live)) return FailedReply();
  // Only a record that holds this stock number, not deleted, can be indexed.
  if (!live || stored_key != key) return FailedReply();
  const auto at = entries_.insert(it, Entry::Of(key, static_cast<uint32_t>(record)));
  // Only this record was looked at: the stamp is not one to trust.
  if (!Save(stamp, false)) {
    entries_.erase(at);
    return FailedReply();
  }
  return Reply(record);
}

std::string ProductIndexService::Delete(uint64_t key, long record) {
  EnsureOpen();
  const auto it = Find(key);
  if (it == entries_.end() || it->Key() != key || it->record != record) return FailedReply();
  Stamp stamp;
  uint64_t unused_key = 0;
  bool unused_live = false;
  if (!ProductFileState(0, &stamp, &unused_key, &unused_live)) return FailedReply();
  const Entry removed = *it;
  const auto next = entries_.erase(it);
  if (!Save(stamp, false)) {
    entries_.insert(next, removed);
    return FailedReply();
  }
  return Reply(record);
}

}  // namespace kumro
