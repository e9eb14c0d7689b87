#include "records/product_index_service.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "text/number_text.h"

namespace kumro {

namespace {

// PRODUCT.IDX: a 72-byte header, then one 12-byte entry per stock number in
// stock-number order (the 8 stock-number bytes, the record number as a
// little-endian uint32). All numbers little-endian.
//   0  8  magic "KMRPIDX1"
//   8  4  format version (2)
//  12  4  product record length
//  16  8  PRODUCT.FLE length when the index was written
//  24  4  entry count
//  28  4  flags: 1 = the stamp below is of a PRODUCT.FLE the whole index was
//         checked against or built from, at least kSettled after its last change
//  32  8  the stamp of PRODUCT.FLE as the index was written: its device,
//  40  8  inode,
//  48  8  modification time and
//  56  8  status-change time (ns since the epoch)
//  64  8  checksum (Checksum below) of bytes 0-63 and of the entries
// Version 1 (a 40-byte header, an FNV-1a 64 checksum at 32 of the bytes before
// it and of the entries, no stamp) is still read; it is checked against the
// whole of PRODUCT.FLE like an index without a stamp.
constexpr char kMagic[8] = {'K', 'M', 'R', 'P', 'I', 'D', 'X', '1'};
constexpr uint32_t kVersion = 2;
constexpr size_t kHeaderSize = 72;
constexpr size_t kChecksumAt = 64;
constexpr size_t kHeaderSizeV1 = 40;
constexpr size_t kChecksumAtV1 = 32;
constexpr size_t kEntrySize = 12;
constexpr uint64_t kMaxIndexFileSize = 64u << 20;
constexpr uint32_t kStampTrusted = 1;
// A file timestamp is only as fine as the file system's clock tick (a jiffy,
// a second, two on FAT): a change within the tick of the stamped one would
// leave the times as they were. A stamp is trusted only when the file had not
// changed for this long when it was taken, so any later change shows.
constexpr int64_t kSettledNs = 2'000'000'000;

constexpr size_t kStatusOffset = 24;
constexpr size_t kStockOffset = 25;
constexpr size_t kStockWidth = 8;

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
  void Add(const unsigned char* p, size_t n) {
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

void PutLe(unsigned char* p, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

uint64_t GetLe(const unsigned char* p, int bytes) {
  uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
  return v;
}

uint64_t KeyFromBytes(const unsigned char* p8) {
  uint64_t k = 0;
  for (size_t i = 0; i < kStockWidth; ++i) k = (k << 8) | p8[i];
  return k;
}

void KeyToBytes(uint64_t key, unsigned char* p8) {
  for (size_t i = 0; i < kStockWidth; ++i) p8[i] = static_cast<unsigned char>(key >> (8 * (kStockWidth - 1 - i)));
}

// The stock number of a request: its 8 characters, blank-padded when short.
uint64_t KeyFromText(std::string_view text) {
  unsigned char bytes[kStockWidth];
  for (size_t i = 0; i < kStockWidth; ++i) bytes[i] = i < text.size() ? static_cast<unsigned char>(text[i]) : ' ';
  return KeyFromBytes(bytes);
}

// A stock number of blanks and zero bytes only is no stock number.
bool BlankKey(uint64_t key) {
  for (size_t i = 0; i < kStockWidth; ++i) {
    const auto b = static_cast<unsigned char>(key >> (8 * i));
    if (b != ' ' && b != 0) return false;
  }
  return true;
}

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

// What PRODUCT.FLE holds for the index: per record its stock number and
// whether it is indexed (a stock number and not deleted).
struct ProductIndexService::ProductScan {
  bool readable = true;
  uint64_t length = 0;
  std::vector<uint64_t> keys;  // per record, from record 1
  std::vector<bool> live;
  size_t live_count = 0;

  bool Holds(long record, uint64_t key) const {
    return record >= 1 && static_cast<size_t>(record) <= keys.size() && live[record - 1] && keys[record - 1] == key;
  }
};

namespace {

// The stock number and status of one record from the bytes present; bytes
// past the end of the file read as the blank record's blanks.
void RecordKey(const unsigned char* record, size_t present, uint64_t* key, bool* live) {
  unsigned char stock[kStockWidth];
  for (size_t i = 0; i < kStockWidth; ++i) stock[i] = kStockOffset + i < present ? record[kStockOffset + i] : ' ';
  const unsigned char status = kStatusOffset < present ? record[kStatusOffset] : ' ';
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

std::vector<ProductIndexService::Entry>::iterator ProductIndexService::Find(uint64_t key) {
  return std::lower_bound(entries_.begin(), entries_.end(), key,
                          [](const Entry& e, uint64_t k) { return e.key < k; });
}

namespace {

}  // namespace

struct ProductIndexService::StoredIndex {
  enum class State { kMissing, kUnreadable, kDamaged, kRead } state = State::kMissing;
  uint32_t record_length = 0;
  uint64_t product_length = 0;
  bool trusted = false;  // the stamp may stand in for checking PRODUCT.FLE
  Stamp stamp;
  std::vector<Entry> entries;
};

ProductIndexService::StoredIndex ProductIndexService::ReadStoredIndex(const std::string& path) {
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
  unsigned char h[kHeaderSize];
  size_t got = 0;
  if (size < kHeaderSizeV1 || size > kMaxIndexFileSize) return stored;
  if (!ReadAll(fd.get(), h, std::min<uint64_t>(size, kHeaderSize), 0, &got)) {
    stored.state = StoredIndex::State::kUnreadable;
    return stored;
  }
  if (std::memcmp(h, kMagic, sizeof kMagic) != 0) return stored;
  const uint64_t version = GetLe(h + 8, 4);
  if (version != 1 && version != kVersion) return stored;
  const size_t header = version == 1 ? kHeaderSizeV1 : kHeaderSize;
  const size_t checksum_at = version == 1 ? kChecksumAtV1 : kChecksumAt;
  const uint64_t count = GetLe(h + 24, 4);
  if (got < header || header + count * kEntrySize != size) return stored;
  // Version 1 sums with FNV-1a byte by byte.
  uint64_t sum_v1 = 0;
  Checksum sum;
  auto add = [&](const unsigned char* p, size_t n) {
    if (version == 1) sum_v1 = Fnv1a(p, n, sum_v1);
    else sum.Add(p, n);
  };
  if (version == 1) sum_v1 = Fnv1a(h, checksum_at);
  else sum.Add(h, checksum_at);
  stored.record_length = static_cast<uint32_t>(GetLe(h + 12, 4));
  stored.product_length = GetLe(h + 16, 8);
  if (version == kVersion) {
    stored.trusted = (GetLe(h + 28, 4) & kStampTrusted) != 0;
    stored.stamp.device = GetLe(h + 32, 8);
    stored.stamp.inode = GetLe(h + 40, 8);
    stored.stamp.length = stored.product_length;
    stored.stamp.modified_ns = static_cast<int64_t>(GetLe(h + 48, 8));
    stored.stamp.changed_ns = static_cast<int64_t>(GetLe(h + 56, 8));
  }
  const uint64_t stored_sum = GetLe(h + checksum_at, 8);

  // The entries, a block at a time, checked and summed as they are read.
  stored.entries.reserve(count);
  std::vector<unsigned char> block(kEntrySize * 4096);
  uint64_t at = header;
  while (at < size) {
    const size_t want = static_cast<size_t>(std::min<uint64_t>(block.size(), size - at));
    if (!ReadAll(fd.get(), block.data(), want, static_cast<off_t>(at), &got)) {
      stored.state = StoredIndex::State::kUnreadable;
      return stored;
    }
    if (got != want) return stored;
    add(block.data(), want);
    for (size_t i = 0; i < want; i += kEntrySize) {
      const unsigned char* e = block.data() + i;
      const uint64_t key = KeyFromBytes(e);
      const uint64_t record = GetLe(e + 8, 4);
      if (record < 1 || record > INT32_MAX || BlankKey(key)) return stored;
      if (!stored.entries.empty() && stored.entries.back().key >= key) return stored;  // order, uniqueness
      stored.entries.push_back({key, static_cast<int32_t>(record)});
    }
    at += want;
  }
  if ((version == 1 ? sum_v1 : sum.Value()) != stored_sum) return stored;
  stored.state = StoredIndex::State::kRead;
  return stored;
}

void ProductIndexService::Load() {
  entries_.clear();
  has_position_ = false;
  rebuilt_saved_ = false;

  ProductScan scan;
  Stamp stamp;
  Descriptor product(OpenRetrying(product_path_.c_str(), O_RDONLY));
  {
    struct stat st;
    if (!product.ok()) {
      // A product file not created yet is an empty one.
      scan.readable = errno == ENOENT;
    } else if (::fstat(product.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
      scan.readable = false;
    } else {
      stamp = StampOf(st);
      scan.length = stamp.length;
    }
  }

  StoredIndex stored = ReadStoredIndex(index_path_);
  auto adopt = [&] { entries_ = std::move(stored.entries); };

  // PRODUCT.FLE is the very file, unchanged since an index checked against
  // the whole of it was written: nothing in it needs reading.
  if (product.ok() && scan.readable && stored.state == StoredIndex::State::kRead && stored.trusted &&
      stored.record_length == record_length_ && stored.stamp.Same(stamp)) {
    adopt();
    last_load_ = LoadResult::kValid;
    return;
  }

  if (product.ok() && scan.readable) {
    const size_t records = static_cast<size_t>((scan.length + record_length_ - 1) / record_length_);
    scan.keys.resize(records);
    scan.live.resize(records);
    // Read a block of records at a time.
    const size_t per_block = std::max<size_t>(1, (256u << 10) / record_length_);
    std::vector<unsigned char> block(per_block * record_length_);
    for (size_t first = 0; first < records && scan.readable; first += per_block) {
      const size_t want = std::min(per_block, records - first) * record_length_;
      size_t got = 0;
      if (!ReadAll(product.get(), block.data(), want, static_cast<off_t>(first * record_length_), &got)) {
        scan.readable = false;
        break;
      }
      for (size_t i = 0; i < per_block && first + i < records; ++i) {
        const size_t at = i * record_length_;
        const size_t present = got > at ? std::min(record_length_, got - at) : 0;
        uint64_t key;
        bool live;
        RecordKey(block.data() + at, present, &key, &live);
        scan.keys[first + i] = key;
        scan.live[first + i] = live;
        if (live) ++scan.live_count;
      }
    }
  }
  if (product.ok()) product.Close();

  if (!scan.readable) {
    // Nothing to check against or rebuild from: use the stored index if it
    // reads, else serve an empty one; the program's own reading of the
    // product file reports the failure.
    if (stored.state == StoredIndex::State::kRead) adopt();
    last_load_ = LoadResult::kUnreadable;
    return;
  }

  // Checked against the whole file now; the stamp lets the next opening
  // skip that, once the file has settled.
  auto stamp_checked = [&] {
    if (stamp.settled && (!stored.trusted || !stored.stamp.Same(stamp))) Save(stamp, true);
  };

  if (stored.state == StoredIndex::State::kRead && stored.record_length == record_length_ &&
      stored.product_length == scan.length && stored.entries.size() == scan.live_count &&
      std::all_of(stored.entries.begin(), stored.entries.end(),
                  [&](const Entry& e) { return scan.Holds(e.record, e.key); })) {
    adopt();
    last_load_ = LoadResult::kValid;
    stamp_checked();
    return;
  }

  // Rebuild: every live record, the lower record number for a repeated key.
  entries_.reserve(scan.live_count);
  for (size_t i = 0; i < scan.keys.size(); ++i) {
    if (scan.live[i]) entries_.push_back({scan.keys[i], static_cast<int32_t>(i + 1)});
  }
  std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
  entries_.erase(std::unique(entries_.begin(), entries_.end(),
                             [](const Entry& a, const Entry& b) { return a.key == b.key; }),
                 entries_.end());

  switch (stored.state) {
    case StoredIndex::State::kMissing:
      last_load_ = LoadResult::kMissing;
      break;
    case StoredIndex::State::kUnreadable:
      last_load_ = LoadResult::kUnreadable;
      break;
    case StoredIndex::State::kDamaged:
      last_load_ = LoadResult::kDamaged;
      break;
    case StoredIndex::State::kRead: {
      // A product file with a repeated stock number never counts out even;
      // when the rebuild comes to the stored index, that index was right.
      const bool same = stored.record_length == record_length_ && stored.product_length == scan.length &&
                        stored.entries == entries_;
      if (same) {
        last_load_ = LoadResult::kValid;
        stamp_checked();
        return;
      }
      last_load_ = LoadResult::kOutOfStep;
      break;
    }
  }
  // A rebuilt index that cannot be written is still served; the next opening
  // rebuilds it again.
  rebuilt_saved_ = Save(stamp, true);
}

bool ProductIndexService::Save(const Stamp& stamp, bool checked) {
  std::vector<unsigned char> bytes(kHeaderSize + entries_.size() * kEntrySize);
  unsigned char* h = bytes.data();
  std::memcpy(h, kMagic, sizeof kMagic);
  PutLe(h + 8, kVersion, 4);
  PutLe(h + 12, record_length_, 4);
  PutLe(h + 16, stamp.length, 8);
  PutLe(h + 24, entries_.size(), 4);
  PutLe(h + 28, checked && stamp.settled ? kStampTrusted : 0, 4);
  PutLe(h + 32, stamp.device, 8);
  PutLe(h + 40, stamp.inode, 8);
  PutLe(h + 48, static_cast<uint64_t>(stamp.modified_ns), 8);
  PutLe(h + 56, static_cast<uint64_t>(stamp.changed_ns), 8);
  for (size_t i = 0; i < entries_.size(); ++i) {
    unsigned char* e = h + kHeaderSize + i * kEntrySize;
    KeyToBytes(entries_[i].key, e);
    PutLe(e + 8, static_cast<uint32_t>(entries_[i].record), 4);
  }
  Checksum sum;
  sum.Add(h, kChecksumAt);
  sum.Add(h + kHeaderSize, bytes.size() - kHeaderSize);
  PutLe(h + kChecksumAt, sum.Value(), 8);

  const std::string temp_path = index_path_ + ".new";
  Descriptor fd(OpenRetrying(temp_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666));
  if (!fd.ok()) return false;
  // An index checked against or built from the whole product file is not
  // flushed: it holds nothing PRODUCT.FLE does not, and whatever a crash
  // leaves of it (no file, a cut or unsummed one, the index it replaced) is
  // found out at the next opening and built again. A change is flushed.
  const bool flush = !checked;
  const bool written = WriteAll(fd.get(), bytes.data(), bytes.size()) && (!flush || ::fsync(fd.get()) == 0) &&
                       fd.Close();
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
    const std::string_view key_text = request.substr(1, kStockWidth);
    switch (request[0]) {
      case '1':
        return Open();
      case '2':
        return Close();
      case '3':
        return Lookup(KeyFromText(key_text));
      case '4':
      case '5': {
        const double value = request.size() > 1 + kStockWidth ? ValText(request.substr(1 + kStockWidth)) : 0;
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
  if (it == entries_.end() || it->key != key) return FailedReply();
  return Reply(it->record);
}

std::string ProductIndexService::Next() {
  EnsureOpen();
  auto it = has_position_ ? std::upper_bound(entries_.begin(), entries_.end(), position_,
                                             [](uint64_t k, const Entry& e) { return k < e.key; })
                          : entries_.begin();
  if (it == entries_.end()) return FailedReply();
  has_position_ = true;
  position_ = it->key;
  return Reply(it->record);
}

std::string ProductIndexService::Previous() {
  EnsureOpen();
  if (!has_position_) return FailedReply();
  auto it = Find(position_);
  if (it == entries_.begin()) return FailedReply();
  --it;
  position_ = it->key;
  return Reply(it->record);
}

namespace {

}  // namespace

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
  unsigned char bytes[kStockOffset + kStockWidth];
  size_t got = 0;
  if (!ReadAll(fd.get(), bytes, sizeof bytes, static_cast<off_t>(start), &got)) return false;
  RecordKey(bytes, std::min(got, record_length), key, live);
  return true;
}

std::string ProductIndexService::Add(uint64_t key, long record) {
  EnsureOpen();
  if (BlankKey(key)) return FailedReply();
  const auto it = Find(key);
  if (it != entries_.end() && it->key == key) return it->record == record ? Reply(record) : FailedReply();
  Stamp stamp;
  uint64_t stored_key = 0;
  bool live = false;
  if (!ProductFileState(record, &stamp, &stored_key, &live)) return FailedReply();
  // Only a record that holds this stock number, not deleted, can be indexed.
  if (!live || stored_key != key) return FailedReply();
  const auto at = entries_.insert(it, Entry{key, static_cast<int32_t>(record)});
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
  if (it == entries_.end() || it->key != key || it->record != record) return FailedReply();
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
