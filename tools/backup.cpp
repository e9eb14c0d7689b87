/*
 * Copies a data set into one compressed archive and turns such an archive back into a directory.
 * Backup opens the members first, streams them through the hash and the archive writer together,
 * and adds the manifest last, once the hashes are known. Restore unpacks into a temporary
 * directory, hashes as it writes, compares the results with the manifest and then renames the
 * directory into place. Both work beside their destination, so the last step is a rename, and a
 * failure before it leaves the destination as it was. One list of sources names what backup stores
 * and what restore accepts.
 */
#include "backup.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "check.h"
#include "journal/sales_journal.h"
#include "journal/sha256.h"
#include "records/file_names.h"
#include "records/product_index_service.h"
#include "records/system_record.h"
#include "tool_error.h"

namespace kumro::datatool {

const char* const kBackupHelp =
    "Writes the whole data set into FILE, a gzip-compressed tar file (.tar.gz)\n"
    "that the ordinary tar lists and unpacks: DSYS.FLE, PRODUCT.FLE, PRODUCT.IDX,\n"
    "and when they are there TBLGCD.FLE, the suite's ACCOUNTS.FLE, BACKORDR.FLE,\n"
    "SORDER.FLE, AUDTRL.FLE and RETURNS.FLE, ORDER.FLE and ORDER.UNP, TAX.FLE,\n"
    "the sales journal SALES.DB and the documents KUMRO.HLP, KUMRO.ERR and\n"
    "KUMRO.DOC; the last member, MANIFEST, holds each member's SHA-256 and length\n"
    "(\"sha256  length  name\" lines). SALES.DB is copied through SQLite's online\n"
    "backup, so its copy is one whole state of the journal. With --suite the\n"
    "invoice file ORDER.FLE, ORDER.UNP and the tax log TAX.FLE are taken from the\n"
    "current directory, where the suite program keeps them (as check looks for\n"
    "them); restore puts them beside the other files.\n"
    "The data set is locked while it is read, so the copy is consistent: while\n"
    "the program runs on the data set it holds the lock and backup is refused;\n"
    "run it when the program has ended. The archive is written to a temporary\n"
    "file beside FILE and renamed to FILE only when it is complete; an existing\n"
    "FILE is refused unless --force. A progress bar is drawn on a terminal for a\n"
    "data set of more than 4 MB.\n";

const char* const kRestoreHelp =
    "Unpacks the backup FILE (made by \"kumro-data backup\") into DIR, which must\n"
    "be missing or empty; a directory holding anything is refused. Only plain\n"
    "files of the data set's names are taken: a member with another name, a \"/\"\n"
    "or \"..\" in its name, or a link, is refused. Every member's length and\n"
    "SHA-256 must be those MANIFEST records; a damaged archive is refused. Any\n"
    "refusal writes nothing: the files are unpacked into a temporary directory\n"
    "beside DIR, which becomes DIR only when all of them are whole. Then the\n"
    "restored data set is checked as by \"kumro-data check\" (in the layout the\n"
    "archive records: --suite is not needed) and the findings are shown: exit\n"
    "status 1 when there are any, and the restored files stay.\n";

namespace {

namespace fs = std::filesystem;

// The program's note of an invoice no copy has reached, and its tax log.
constexpr const char* kUnprintedName = "ORDER.UNP";
constexpr const char* kTaxLogName = "TAX.FLE";

constexpr size_t kChunk = 64 * 1024;
constexpr uint64_t kProgressAbove = 4ull * 1024 * 1024;
constexpr size_t kLargestManifest = 64 * 1024;

std::string Errno(int error) { return std::strerror(error); }

// Owns one file descriptor, -1 standing for none, and closes it when it goes out of scope. Code
// that must know whether closing succeeded calls Close itself, because the destructor drops the
// error.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  void Reset(int fd) {
    Close();
    fd_ = fd;
  }
  int get() const { return fd_; }
  // Closes, returning the system's error (0 when it closed cleanly).
  int Close() {
    // The number is forgotten before the close, so the destructor cannot close it a second time,
    // when the system may have given it to another file.
    const int fd = fd_;
    fd_ = -1;
    return fd >= 0 && ::close(fd) != 0 ? errno : 0;
  }

 private:
  int fd_;
};

// A directory made for the work and removed, with all it holds, unless kept.
class WorkDir {
 public:
  // `beside` + `suffix` + "-XXXXXX", in the directory of `beside`.
  WorkDir(const std::string& beside, const std::string& suffix) {
    std::string pattern = beside + suffix + "-XXXXXX";
    // mkdtemp fills in the six X's in place and gives access to the owner alone. The directory
    // stands beside the destination because a rename does not work across file systems.
    if (::mkdtemp(pattern.data()) == nullptr)
      throw ToolError("cannot make a temporary directory beside " + beside + ": " + Errno(errno) +
                      "; nothing was written");
    path_ = pattern;
  }
  ~WorkDir() {
    if (path_.empty()) return;
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  WorkDir(const WorkDir&) = delete;
  WorkDir& operator=(const WorkDir&) = delete;
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  // An empty path tells the destructor to leave the directory alone. path() and File() are of no
  // use afterwards.
  void Keep() { path_.clear(); }

 private:
  std::string path_;
};

// A rename is sure to outlast a power cut only once the directory holding it is synced. This is a
// best effort: by then the work is in place, so a failure here is not raised as an error.
void SyncDirectory(const std::string& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string DirectoryOf(const std::string& path) {
  const std::string parent = fs::path(path).parent_path().string();
  return parent.empty() ? "." : parent;
}

// Work directories of `near_name` that an earlier run left when it was cut
// off (killed, or the machine stopped): said once, never removed, as another
// run may be using one right now.
void TellLeftovers(const std::string& near_name, const char* what) {
  const fs::path near_path(near_name);
  const std::string prefix = near_path.filename().string() + "-";
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(DirectoryOf(near_name), error)) {
    const std::string name = entry.path().filename().string();
    // The test follows the names mkdtemp makes: for "b.tar.gz.tmp" the prefix is "b.tar.gz.tmp-"
    // and six more characters must follow. Callers run this before they make their own work
    // directory, which would match as well.
    if (name.size() == prefix.size() + 6 && name.rfind(prefix, 0) == 0 && entry.is_directory(error))
      std::fprintf(stderr, "kumro-data: %s was left by a %s that did not finish; it can be removed\n",
                   (near_path.parent_path() / name).string().c_str(), what);
  }
}

std::string Join(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
  return text;
}

// --- the progress bar ---------------------------------------------------

int TerminalWidth() {
  struct winsize size;
  if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

// Counts bytes and redraws one line on standard error. Nothing is drawn for a total of 4 MiB or
// less, which also keeps total_ from being 0 in the division in Add.
class Progress {
 public:
  Progress(bool shown, uint64_t total) : shown_(shown && total > kProgressAbove), total_(total) {}
  void Add(uint64_t bytes) {
    done_ += bytes;
    if (!shown_) return;
    const int permille = static_cast<int>(done_ * 1000 / total_);
    // The line is redrawn only when the thousandth changes. For 1 GB that is once in about 15
    // chunks of 64 KiB.
    if (permille == last_permille_) return;
    last_permille_ = permille;
    std::fprintf(stderr, "\r%s", ProgressLine(done_, total_, TerminalWidth()).c_str());
    std::fflush(stderr);
  }
  void End() {
    // A newline is due only if a bar was drawn, and shown_ keeps it from being written twice. The
    // destructor comes through here too, so after an exception the error message starts on its own
    // line.
    if (shown_ && last_permille_ >= 0) std::fputc('\n', stderr);
    shown_ = false;
  }
  ~Progress() { End(); }

 private:
  bool shown_;
  uint64_t total_;
  uint64_t done_ = 0;
  int last_permille_ = -1;
};

// --- backup ----------------------------------------------------------------

// Where each member comes from.
struct Source {
  std::string name;
  std::string path;
};

// Lists the candidates in archive order, whether they exist or not; OpenMembers drops the missing
// ones. BackupMemberNames is made from this list, so a name added here is accepted by restore as
// well.
std::vector<Source> Sources(const DataSet& set, const std::string& journal_copy) {
  std::vector<Source> sources;
  for (const char* name : {kSystemFileName, kProductFileName, kProductIndexFileName, "TBLGCD.FLE", kAccountFileName,
                           kBackorderFileName, kSavedOrderFileName, kAuditFileName, kReturnsFileName})
    sources.push_back({name, set.Path(name)});
  // The standalone program works in its data directory; the suite's keeps
  // the invoice file and the tax log in the directory it is run from.
  for (const char* name : {kOrderFileName, kUnprintedName, kTaxLogName})
    sources.push_back({name, set.suite() ? std::string(name) : set.Path(name)});
  if (!journal_copy.empty()) sources.push_back({kJournalFileName, journal_copy});
  for (const char* name : {kHelpFileName, kErrorCodesFileName, kManualFileName})
    sources.push_back({name, set.Path(name)});
  return sources;
}

// SALES.DB as one consistent state, copied page by page through SQLite's
// online backup into `copy`. Nothing when the data set has no journal.
bool CopyJournal(const DataSet& set, const std::string& copy) {
  const std::string path = set.Path(kJournalFileName);
  if (!FileExists(path)) return false;
  // Closes its connection when a throw leaves the function. After the explicit close below the
  // pointer is null, which sqlite3_close accepts and ignores.
  struct Db {
    sqlite3* db = nullptr;
    ~Db() { sqlite3_close(db); }
  } source, target;
  // sqlite3_open_v2 leaves a null handle when it could not allocate one, so a null db is reported
  // as out of memory.
  auto fail = [&](sqlite3* db, const std::string& what) {
    throw ToolError("cannot copy " + path + " (" + what + ": " + (db ? sqlite3_errmsg(db) : "out of memory") +
                    "); nothing was written");
  };
  if (sqlite3_open_v2(path.c_str(), &source.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
    fail(source.db, "opening it");
  sqlite3_busy_timeout(source.db, kJournalBusyMilliseconds);
  if (sqlite3_open_v2(copy.c_str(), &target.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    fail(target.db, "making its copy");
  sqlite3_backup* backup = sqlite3_backup_init(target.db, "main", source.db, "main");
  if (!backup) fail(target.db, "starting the copy");
  int rc = SQLITE_OK;
  // Another connection writing (a report printing its closing) is waited
  // for a few seconds.
  for (int tries = 0; tries < 40; ++tries) {
    // -1 asks for the remaining pages in one step. Busy and locked are results that may be tried
    // again with the same backup object; others end the loop. With 40 tries and 100 ms after each,
    // the sleeps add up to about 4 seconds, besides the busy timeout set above.
    rc = sqlite3_backup_step(backup, -1);
    if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) break;
    sqlite3_sleep(100);
  }
  // The backup object is released on success and failure alike, before a throw can happen, because
  // its connections cannot be closed properly while it exists. The step's result, kept in rc, is
  // judged next: SQLITE_DONE alone means the last page was copied.
  const int finished = sqlite3_backup_finish(backup);
  if (rc != SQLITE_DONE) {
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
      throw ToolError("cannot copy " + path + ": another program keeps it locked; nothing was written");
    // The step's error is reported on the target connection; the system's
    // reason, where there is one, tells most (a full disk, a size limit).
    const int os_error = sqlite3_system_errno(target.db);
    throw ToolError("cannot copy " + path + " into " + copy + ": " +
                    (os_error != 0 ? Errno(os_error) : std::string(sqlite3_errmsg(target.db))) +
                    "; nothing was written");
  }
  if (finished != SQLITE_OK) fail(target.db, "finishing the copy");
  // The copy takes the journal's WAL mode from its first page; a closed
  // journal is one file in the rollback mode (the program switches it to
  // WAL when it writes), so a restored one opens without -wal and -shm.
  if (sqlite3_exec(target.db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) != SQLITE_OK)
    fail(target.db, "finishing the copy");
  // Closing here instead of in the destructor lets an error be reported, and finishes the file
  // before OpenMembers opens it. The pointer is cleared to prevent a second close.
  if (sqlite3_close(target.db) != SQLITE_OK) fail(target.db, "closing its copy");
  target.db = nullptr;
  return true;
}

// An open member and what fstat said of it. Taking st from the descriptor and not from the path
// ties the size and kind to the very file that is read later.
struct Member {
  std::string name;
  std::string path;
  Fd fd;
  struct stat st;
};

// Opens each file there is; a name that is there but is no plain file is
// refused.
std::vector<std::unique_ptr<Member>> OpenMembers(const std::vector<Source>& sources) {
  std::vector<std::unique_ptr<Member>> members;
  for (const Source& s : sources) {
    // Without O_NONBLOCK, opening a FIFO under one of these names would wait for a writer. With it
    // the open returns and the S_ISREG test refuses the FIFO. Reading a plain file is not
    // affected.
    const int fd = ::open(s.path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      if (errno == ENOENT) continue;
      throw ToolError("cannot read " + s.path + ": " + Errno(errno) + "; nothing was written");
    }
    auto m = std::make_unique<Member>();
    m->name = s.name;
    m->path = s.path;
    m->fd.Reset(fd);
    if (::fstat(fd, &m->st) != 0) throw ToolError("cannot read " + s.path + ": " + Errno(errno));
    if (!S_ISREG(m->st.st_mode)) throw ToolError(s.path + " is not a plain file; nothing was written");
    members.push_back(std::move(m));
  }
  return members;
}

// Writes a gzip-compressed tar to a descriptor that stays the caller's to close. A member takes
// one Header and then Data until the announced size is reached; Close comes once, after the last
// member. A failing call throws, and its message names the final file, not the temporary one being
// written.
class ArchiveWriter {
 public:
  explicit ArchiveWriter(int fd, const std::string& file) : file_(file), a_(archive_write_new()) {
    if (!a_) throw ToolError("out of memory");
    if (archive_write_set_format_pax_restricted(a_) != ARCHIVE_OK || archive_write_add_filter_gzip(a_) != ARCHIVE_OK ||
        archive_write_open_fd(a_, fd) != ARCHIVE_OK)
      Fail();
  }
  ~ArchiveWriter() {
    if (a_) archive_write_free(a_);
  }
  ArchiveWriter(const ArchiveWriter&) = delete;
  ArchiveWriter& operator=(const ArchiveWriter&) = delete;

  void Header(const std::string& name, uint64_t size, mode_t mode, time_t mtime) {
    struct Entry {
      archive_entry* e = archive_entry_new();
      ~Entry() { archive_entry_free(e); }
    } entry;
    if (!entry.e) throw ToolError("out of memory");
    archive_entry_set_pathname(entry.e, name.c_str());
    archive_entry_set_filetype(entry.e, AE_IFREG);
    archive_entry_set_perm(entry.e, mode & 0777);
    archive_entry_set_size(entry.e, static_cast<la_int64_t>(size));
    archive_entry_set_mtime(entry.e, mtime, 0);
    if (archive_write_header(a_, entry.e) != ARCHIVE_OK) Fail();
  }
  void Data(const void* data, size_t size) {
    // archive_write_data returns the number of bytes it took, so a short count is an error as well
    // as a negative one.
    if (size > 0 && archive_write_data(a_, data, size) != static_cast<la_ssize_t>(size)) Fail();
  }
  void Close() {
    // Closing writes the end of the tar and the last compressed bytes, which can still fail on a
    // full disk. The destructor would not report that, so Close has to succeed before the archive
    // counts as complete.
    if (archive_write_close(a_) != ARCHIVE_OK) Fail();
  }

 private:
  [[noreturn]] void Fail() {
    // The system's reason (a full disk, a size limit) tells more than the
    // library's "Write error".
    const int error = archive_errno(a_);
    const char* why = error > 0 ? std::strerror(error) : archive_error_string(a_);
    throw ToolError("cannot write " + file_ + ": " + (why ? why : "the archive could not be written") +
                    "; nothing was written");
  }
  std::string file_;
  archive* a_;
};

}  // namespace

const std::vector<std::string>& BackupMemberNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    // "x" is a dummy path: it has to be non-empty for Sources to list the journal, and only the
    // names are used here.
    for (const Source& s : Sources(DataSet{}, "x")) all.push_back(s.name);
    all.push_back(kManifestName);
    return all;
  }();
  return names;
}

// At width 80, with 5,000,000 of 10,000,000 bytes done, the figures take 21 characters. That
// leaves 80 - 1 - 2 - 21 = 56 for the bar, of which 28 are filled. The 1 keeps the last terminal
// column free, so the line does not wrap and the next \r can overwrite it. On a narrow terminal
// the bar stays at 10.
std::string ProgressLine(uint64_t done, uint64_t total, int width) {
  if (total == 0) total = 1;
  done = std::min(done, total);
  char figures[64];
  std::snprintf(figures, sizeof figures, " %3d%%  %.1f of %.1f MB", static_cast<int>(done * 100 / total),
                static_cast<double>(done) / 1e6, static_cast<double>(total) / 1e6);
  const int bar = std::max(10, width - 1 - 2 - static_cast<int>(std::strlen(figures)));
  const int filled = static_cast<int>(done * static_cast<uint64_t>(bar) / total);
  return "[" + std::string(static_cast<size_t>(filled), '#') + std::string(static_cast<size_t>(bar - filled), ' ') +
         "]" + figures;
}

BackupResult BackupDataSet(const DataSet& set, const std::string& file, bool replace, bool progress) {
  RequireDataSet(set);
  struct stat existing;
  const bool exists = ::stat(file.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) throw ToolError(file + " is a directory; nothing was written");
  if (exists && !replace) throw ToolError(file + " exists; --force replaces it; nothing was written");

  // An archive named as a data file in the data set's directory would be
  // taken for that file (TAX.FLE appended to, ORDER.FLE printed).
  struct stat file_dir, set_dir;
  const auto& known = BackupMemberNames();
  // Device and inode are compared instead of the path texts, so a directory reached through a
  // symbolic link is recognised as the same one. The name alone is no reason to refuse: TAX.FLE in
  // another directory is accepted.
  if (std::find(known.begin(), known.end(), fs::path(file).filename().string()) != known.end() &&
      ::stat(DirectoryOf(file).c_str(), &file_dir) == 0 && ::stat(set.dir.c_str(), &set_dir) == 0 &&
      file_dir.st_dev == set_dir.st_dev && file_dir.st_ino == set_dir.st_ino)
    throw ToolError(file + " is a name of the data set's own files: name the backup otherwise; nothing was written");
  TellLeftovers(file + ".tmp", "backup");
  // Declared before the members and the output, so those are closed first and the directory is
  // removed after them, together with the journal's copy. On success the archive has been renamed
  // out of it by then.
  WorkDir work(file, ".tmp");
  const bool journal = CopyJournal(set, work.File(kJournalFileName));
  std::vector<std::unique_ptr<Member>> members =
      OpenMembers(Sources(set, journal ? work.File(kJournalFileName) : std::string()));
  uint64_t total = 0;
  for (const auto& m : members) {
    // The journal's copy is dated as the journal.
    struct stat journal_st;
    if (m->name == kJournalFileName && ::stat(set.Path(kJournalFileName).c_str(), &journal_st) == 0)
      m->st.st_mtim = journal_st.st_mtim;
    // A backup written over one of the files it holds would lose that file.
    if (exists && m->st.st_dev == existing.st_dev && m->st.st_ino == existing.st_ino)
      throw ToolError(file + " is the data set's " + m->name + "; nothing was written");
    total += static_cast<uint64_t>(m->st.st_size);
  }

  const std::string archive_path = work.File("archive");
  // 0666 less the umask gives the finished archive ordinary permissions, although the directory
  // around it is open to its owner alone.
  Fd out(::open(archive_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (out.get() < 0) throw ToolError("cannot write " + file + ": " + Errno(errno) + "; nothing was written");
  BackupResult result;
  std::ostringstream manifest;
  manifest << kManifestHeading << (set.suite() ? "suite" : "standalone") << "\n";
  {
    ArchiveWriter writer(out.get(), file);
    Progress bar(progress, total);
    std::vector<char> buffer(kChunk);
    for (const auto& m : members) {
      // A tar header states the size ahead of the data, so the size seen at opening is binding and
      // the loop below must deliver exactly that many bytes.
      const uint64_t size = static_cast<uint64_t>(m->st.st_size);
      writer.Header(m->name, size, m->name == kJournalFileName ? 0644 : m->st.st_mode, m->st.st_mtime);
      Sha256 sha;
      uint64_t done = 0;
      while (true) {
        const ssize_t n = ::read(m->fd.get(), buffer.data(), buffer.size());
        if (n < 0) {
          if (errno == EINTR) continue;
          throw ToolError("cannot read " + m->path + ": " + Errno(errno) + "; nothing was written");
        }
        if (n == 0) break;
        // The lock keeps the program and the tool's writers off; a file that
        // changed length all the same is not copied half.
        if (done + static_cast<uint64_t>(n) > size)
          throw ToolError(m->path + " changed while it was read; nothing was written");
        writer.Data(buffer.data(), static_cast<size_t>(n));
        sha.Update(buffer.data(), static_cast<size_t>(n));
        done += static_cast<uint64_t>(n);
        bar.Add(static_cast<uint64_t>(n));
      }
      // Catches a file that became shorter. The test in the loop catches one that grew, before the
      // surplus is written.
      if (done != size) throw ToolError(m->path + " changed while it was read; nothing was written");
      // ParseManifest splits the line at the double blanks, so a change of this format has to be
      // made in both places.
      manifest << sha.FinishHex() << "  " << size << "  " << m->name << "\n";
      result.names.push_back(m->name);
      result.bytes += size;
    }
    bar.End();
    const std::string text = manifest.str();
    writer.Header(kManifestName, text.size(), 0644, ::time(nullptr));
    writer.Data(text.data(), text.size());
    writer.Close();
  }
  // The order matters: the contents are synced and the file closed before the rename, and the
  // directory is synced after it. Renaming first could leave an incomplete archive under the final
  // name after a power cut, with the older backup already gone.
  if (::fsync(out.get()) != 0) throw ToolError("cannot write " + file + ": " + Errno(errno) + "; nothing was written");
  struct stat written;
  if (::fstat(out.get(), &written) == 0) result.archive_bytes = static_cast<uint64_t>(written.st_size);
  if (const int error = out.Close())
    throw ToolError("cannot write " + file + ": " + Errno(error) + "; nothing was written");
  if (::rename(archive_path.c_str(), file.c_str()) != 0)
    throw ToolError("cannot write " + file + ": " + Errno(errno) + "; nothing was written");
  SyncDirectory(DirectoryOf(file));
  return result;
}

// --- restore -------------------------------------------------------------

namespace {

struct Recorded {
  std::string sha256;
  uint64_t length = 0;
};

struct Manifest {
  ProductLayout layout = ProductLayout::kStandalone;
  std::map<std::string, Recorded> members;
};

// Why a member name is not one restore takes; empty when it is.
std::string NameRefusal(const std::string& name) {
  // Restore joins the name to its work directory to make a path, so this test must come before
  // that. The match against the known names would refuse the earlier cases too; they are there to
  // give a more telling reason.
  if (name.empty()) return "an empty name";
  if (name[0] == '/') return "an absolute path";
  if (name.find('/') != std::string::npos) return "a \"/\" in its name";
  if (name.find("..") != std::string::npos) return "\"..\" in its name";
  const auto& known = BackupMemberNames();
  if (std::find(known.begin(), known.end(), name) == known.end()) return "a name that is no file of a data set";
  return "";
}

std::string Shown(const std::string& name) {
  std::string shown;
  // The character is unsigned because a byte above 127 could otherwise be negative and count as a
  // control character. Control characters are spelled out, which keeps them from acting on the
  // terminal: byte 27 prints as \x1b.
  for (unsigned char c : name) {
    if (c < 32 || c == 127) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      shown += hex;
    } else {
      shown += static_cast<char>(c);
    }
  }
  return "\"" + shown + "\"";
}

Manifest ParseManifest(const std::string& file, const std::string& text) {
  auto damaged = [&](const std::string& why) -> ToolError {
    return ToolError(file + " is damaged: " + why + "; nothing was written");
  };
  Manifest manifest;
  std::istringstream lines(text);
  std::string line;
  if (!std::getline(lines, line) || line.rfind(kManifestHeading, 0) != 0)
    throw damaged(std::string(kManifestName) + " does not begin with \"" + kManifestHeading + "\"");
  // Whatever follows the heading on the first line is the layout, so a trailing blank is enough to
  // have it refused.
  const std::string layout = line.substr(std::strlen(kManifestHeading));
  if (layout == "suite") {
    manifest.layout = ProductLayout::kSuite;
  } else if (layout != "standalone") {
    throw damaged(std::string(kManifestName) + " names the layout " + Shown(layout));
  }
  int number = 1;
  while (std::getline(lines, line)) {
    ++number;
    // "sha256  length  name"
    const size_t first = line.find("  ");
    // With a length of 512 the first gap is at 64, the length at 66 and the second gap at 69, so
    // the name starts at 71. If a gap is missing, second is npos and the line is rejected below.
    const size_t second = first == std::string::npos ? first : line.find("  ", first + 2);
    const std::string sha = line.substr(0, first);
    const std::string length = first == std::string::npos ? "" : line.substr(first + 2, second - first - 2);
    const std::string name = second == std::string::npos ? "" : line.substr(second + 2);
    // At most 15 digits keep the length well within 64 bits, so stoull cannot overflow. The hash
    // must be in lower case because it is compared as text later.
    const bool good = second != std::string::npos && sha.size() == 64 &&
                      sha.find_first_not_of("0123456789abcdef") == std::string::npos && !length.empty() &&
                      length.size() <= 15 && length.find_first_not_of("0123456789") == std::string::npos &&
                      NameRefusal(name).empty() && name != kManifestName;
    if (!good)
      throw damaged(std::string(kManifestName) + " line " + std::to_string(number) +
                    " is not \"sha256  length  name\" of a data file");
    if (!manifest.members.emplace(name, Recorded{sha, std::stoull(length)}).second)
      throw damaged(std::string(kManifestName) + " lists " + name + " twice");
  }
  return manifest;
}

// Reads a tar file, gzip-compressed or plain. Next moves to a member and Read then delivers that
// member's data. The entry belongs to the archive object and is valid until the following Next, so
// what is needed of it must be used or copied before that.
class ArchiveReader {
 public:
  explicit ArchiveReader(const std::string& file) : file_(file), a_(archive_read_new()) {
    if (!a_) throw ToolError("out of memory");
    archive_read_support_filter_gzip(a_);
    archive_read_support_filter_none(a_);
    archive_read_support_format_tar(a_);
    if (archive_read_open_filename(a_, file.c_str(), kChunk) != ARCHIVE_OK) {
      const int error = archive_errno(a_);
      if (error == ENOENT || error == EACCES || error == EISDIR)
        throw ToolError("cannot read " + file + ": " + Errno(error) + "; nothing was written");
      Damaged();
    }
  }
  ~ArchiveReader() { archive_read_free(a_); }
  ArchiveReader(const ArchiveReader&) = delete;
  ArchiveReader& operator=(const ArchiveReader&) = delete;

  // The next member's header; null at the end.
  archive_entry* Next() {
    archive_entry* entry = nullptr;
    const int rc = archive_read_next_header(a_, &entry);
    if (rc == ARCHIVE_EOF) return nullptr;
    if (rc < ARCHIVE_WARN) Damaged();
    return entry;
  }
  // A piece of the member's data: its length, 0 at its end.
  size_t Read(char* buffer, size_t size) {
    const la_ssize_t n = archive_read_data(a_, buffer, size);
    if (n < 0) Damaged();
    return static_cast<size_t>(n);
  }
  [[noreturn]] void Damaged(const char* what = nullptr) {
    const char* why = what ? what : archive_error_string(a_);
    throw ToolError(file_ + " is damaged or is no backup (" + (why ? why : "it cannot be read as a tar file") +
                    "); nothing was written");
  }

 private:
  std::string file_;
  archive* a_;
};

// The directory a restore makes: DIR, which is missing or empty.
void RequireEmptyTarget(const std::string& dir) {
  struct stat st;
  // lstat sees a symbolic link as itself, even one that points nowhere, where stat would report
  // what is behind it. A missing directory is accepted, since the final rename creates it.
  if (::lstat(dir.c_str(), &st) != 0) {
    if (errno == ENOENT) return;
    throw ToolError("cannot use " + dir + ": " + Errno(errno) + "; nothing was written");
  }
  if (S_ISLNK(st.st_mode)) throw ToolError(dir + " is a symbolic link: name the directory itself; nothing was written");
  if (!S_ISDIR(st.st_mode)) throw ToolError(dir + " is not a directory; nothing was written");
  std::error_code error;
  const bool empty = fs::is_empty(dir, error);
  if (error) throw ToolError("cannot read " + dir + ": " + error.message() + "; nothing was written");
  if (!empty)
    throw ToolError(dir + " is not empty: restore unpacks only into an empty or new directory; nothing was written");
}

}  // namespace

// The one routine above the complexity threshold, left whole for now: split it
// into its steps when it next changes.
// NOLINTNEXTLINE(readability-function-cognitive-complexity)
RestoreResult RestoreDataSet(const std::string& file, const std::string& dir) {
  // "DIR/" and "DIR" are the same directory; the parent is where the work is done.
  std::string target = dir;
  while (target.size() > 1 && target.back() == '/') target.pop_back();
  // Tested early so that nothing is unpacked for a directory that would be refused. The rename at
  // the end settles it again, in case the directory was filled meanwhile.
  RequireEmptyTarget(target);
  {
    struct stat st;
    if (::stat(file.c_str(), &st) != 0)
      throw ToolError("cannot read " + file + ": " + Errno(errno) + "; nothing was written");
    if (S_ISDIR(st.st_mode)) throw ToolError(file + " is a directory; nothing was written");
  }
  const std::string parent = DirectoryOf(target);
  struct stat parent_st;
  // Restore makes one directory and not a whole path, so the parent has to exist.
  if (::stat(parent.c_str(), &parent_st) != 0 || !S_ISDIR(parent_st.st_mode))
    throw ToolError("no directory " + parent + " to restore into; nothing was written");

  TellLeftovers(target + ".restore", "restore");
  WorkDir work(target, ".restore");
  ArchiveReader reader(file);
  std::map<std::string, Recorded> found;
  // Keeps the order of the archive for the result; the map would return the names sorted.
  std::vector<std::string> order;
  std::string manifest_text;
  bool manifest_seen = false;
  std::vector<char> buffer(kChunk);
  while (archive_entry* entry = reader.Next()) {
    const std::string name = archive_entry_pathname(entry) ? archive_entry_pathname(entry) : "";
    // A header read from damaged bytes often has no name at all.
    if (name.empty()) reader.Damaged("a member without a name");
    const std::string refusal = NameRefusal(name);
    if (!refusal.empty())
      throw ToolError(file + " holds a member " + Shown(name) + " with " + refusal +
                      ": restore takes only the data set's files; nothing was written");
    // The hard link is asked for separately, because libarchive can give such a member the type of
    // a plain file.
    if (archive_entry_filetype(entry) != AE_IFREG || archive_entry_hardlink(entry) != nullptr ||
        archive_entry_symlink(entry) != nullptr)
      throw ToolError(file + " holds " + name +
                      " as a link, directory or device, not a plain file: restore takes only plain files; nothing "
                      "was written");
    if (found.count(name) || (name == kManifestName && manifest_seen))
      throw ToolError(file + " holds " + name + " twice; nothing was written");
    if (name == kManifestName) {
      manifest_seen = true;
      while (const size_t n = reader.Read(buffer.data(), buffer.size())) {
        // The limit is tested after each piece, so at most 128 KiB are held: up to 64 KiB already
        // accepted and one more buffer.
        manifest_text.append(buffer.data(), n);
        if (manifest_text.size() > kLargestManifest)
          throw ToolError(file + " is damaged: its " + kManifestName + " is too long; nothing was written");
      }
      continue;
    }
    const std::string path = work.File(name);
    Fd out(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (out.get() < 0) throw ToolError("cannot write " + path + ": " + Errno(errno) + "; nothing was written");
    Sha256 sha;
    uint64_t length = 0;
    while (const size_t n = reader.Read(buffer.data(), buffer.size())) {
      size_t done = 0;
      // write may take fewer bytes than it was given. If it takes 40000 of 65536, the next round
      // goes on with the remaining 25536.
      while (done < n) {
        const ssize_t w = ::write(out.get(), buffer.data() + done, n - done);
        if (w < 0) {
          if (errno == EINTR) continue;
          throw ToolError("cannot write " + path + ": " + Errno(errno) + "; nothing was written");
        }
        done += static_cast<size_t>(w);
      }
      // Hash and length are taken from the bytes received and not from the member's header, so the
      // manifest is compared with what was really unpacked.
      sha.Update(buffer.data(), n);
      length += n;
    }
    if (::fsync(out.get()) != 0)
      throw ToolError("cannot write " + path + ": " + Errno(errno) + "; nothing was written");
    if (const int error = out.Close())
      throw ToolError("cannot write " + path + ": " + Errno(error) + "; nothing was written");
    // The time is set after the last write, which would have moved it to the present. It is kept
    // in whole seconds, and a failure to set it does not stop the restore.
    if (archive_entry_mtime_is_set(entry)) {
      const struct timespec times[2] = {{archive_entry_mtime(entry), 0}, {archive_entry_mtime(entry), 0}};
      ::utimensat(AT_FDCWD, path.c_str(), times, 0);
    }
    found[name] = Recorded{sha.FinishHex(), length};
    order.push_back(name);
  }
  if (!manifest_seen)
    throw ToolError(file + " is damaged or is no backup: it holds no " + std::string(kManifestName) +
                    "; nothing was written");
  // Parsed after the loop, so the manifest may stand anywhere in the archive, although backup puts
  // it last.
  const Manifest manifest = ParseManifest(file, manifest_text);
  auto damaged = [&](const std::string& why) {
    return ToolError(file + " is damaged: " + why + "; nothing was written");
  };
  // This loop finds members that are unlisted or differ from their entry, and the next one finds
  // entries without a member. Passing both means that the archive and the manifest name the same
  // files.
  for (const std::string& name : order) {
    const auto it = manifest.members.find(name);
    const Recorded& got = found[name];
    if (it == manifest.members.end()) throw damaged(name + " is not listed in " + kManifestName);
    if (it->second.length != got.length)
      throw damaged(name + " is " + std::to_string(got.length) + " bytes, but " + kManifestName + " records " +
                    std::to_string(it->second.length));
    if (it->second.sha256 != got.sha256) throw damaged(name + " does not match its SHA-256 in " + kManifestName);
  }
  for (const auto& [name, recorded] : manifest.members)
    if (!found.count(name)) throw damaged(std::string(kManifestName) + " lists " + name + ", which the archive lacks");
  if (!found.count(kSystemFileName)) throw damaged(std::string("it holds no ") + kSystemFileName);

  // The new directory gets what a directory made now would get, or the
  // mode of the empty one it takes the place of.
  struct stat old_dir;
  mode_t mode;
  if (::stat(target.c_str(), &old_dir) == 0) {
    mode = old_dir.st_mode & 07777;
  } else {
    // The umask can be read only by setting it, so it is set to 0 and put straight back. With a
    // mask of 022 the directory gets 0755 in place of the 0700 that mkdtemp gave it.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0777 & ~mask;
  }
  ::chmod(work.path().c_str(), mode);
  // The files were synced as they were written. Syncing their directory before the rename, and the
  // parent after it, keeps the target's name from reaching the disk ahead of its contents.
  SyncDirectory(work.path());
  // An empty directory is replaced; one filled meanwhile makes this fail.
  if (::rename(work.path().c_str(), target.c_str()) != 0) {
    // errno is saved first, because building a message can change it. Both codes are tested, as
    // POSIX allows either one for a directory that is not empty.
    const int error = errno;
    if (error == ENOTEMPTY || error == EEXIST)
      throw ToolError(target +
                      " is not empty: restore unpacks only into an empty or new directory; nothing was "
                      "written");
    throw ToolError("cannot make " + target + ": " + Errno(error) + "; nothing was written");
  }
  // The directory now has the target's name, so there is no temporary one left for the destructor
  // to remove.
  work.Keep();
  SyncDirectory(parent);
  RestoreResult result;
  result.names = order;
  for (const std::string& name : order) result.bytes += found[name].length;
  result.layout = manifest.layout;
  return result;
}

int BackupCommand(const DataSet& set, const std::string& file, bool replace) {
  const BackupResult result = BackupDataSet(set, file, replace, ::isatty(STDERR_FILENO) == 1);
  std::printf("backed up %s\n", Join(result.names).c_str());
  std::printf("wrote %s: %zu files, %llu bytes, %llu bytes compressed\n", file.c_str(), result.names.size(),
              static_cast<unsigned long long>(result.bytes), static_cast<unsigned long long>(result.archive_bytes));
  return 0;
}

int RestoreCommand(const DataSet& set, const std::string& file, const std::string& dir, bool dir_given) {
  if (dir_given) throw UsageError("restore takes its directory as DIR, not --dir");
  const RestoreResult result = RestoreDataSet(file, dir);
  std::printf("restored %s\n", Join(result.names).c_str());
  std::printf("into %s: %zu files, %llu bytes, each of the length and SHA-256 recorded\n", dir.c_str(),
              result.names.size(), static_cast<unsigned long long>(result.bytes));
  // The layout recorded in the archive decides how the files are checked. The one given on the
  // command line has no effect here beyond this note.
  if (set.suite() && result.layout != ProductLayout::kSuite)
    std::printf("the archive holds a standalone data set: it is checked as one\n");
  DataSet restored;
  restored.dir = dir;
  restored.layout = result.layout;
  const std::vector<std::string> findings = CheckDataSet(restored);
  for (const std::string& f : findings) std::printf("%s\n", f.c_str());
  if (findings.empty()) {
    std::printf("no problems found\n");
    return 0;
  }
  std::printf("%zu problem%s found\n", findings.size(), findings.size() == 1 ? "" : "s");
  return 1;
}

}  // namespace kumro::datatool
