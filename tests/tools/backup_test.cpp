// backup and restore: the demo data set through an archive and back, the
// archive as the ordinary tar reads it, and every archive restore must refuse
// without writing anything.
#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "backup.h"
#include "records/data_set_lock.h"
#include "tool_runner.h"

namespace kumro::testing {
namespace {

namespace fs = std::filesystem;

// The std::set puts the names in byte order, so callers can compare the result with a literal list
// whatever order the directory is read in: "demo" before "demo.tar.gz", upper case before lower
// case. Subdirectories are listed by name but not entered.
std::vector<std::string> Names(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return {names.begin(), names.end()};
}

// Computes the digest here with OpenSSL, apart from the tool, so the checksums in a manifest are
// held against a second calculation and not against the tool's own.
std::string Sha256Hex(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
  std::string hex;
  // Two hexadecimal digits and the terminating NUL that snprintf writes; "%02x" keeps the leading
  // zero, so a byte of 7 gives "07" and the result is 64 characters long.
  char two[3];
  for (unsigned int i = 0; i < length; ++i) {
    std::snprintf(two, sizeof two, "%02x", digest[i]);
    hex += two;
  }
  return hex;
}

// Every row of every table, and the schema version, as text.
std::string DatabaseContent(const std::string& path) {
  sqlite3* db = nullptr;
  // EXPECT and not ASSERT, here and in the lambda: gtest's ASSERT macros return without a value
  // and so do not compile in a function that returns one.
  EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  std::string content;
  // Runs one query, adds its rows to content and hands back the first column. Most calls want just
  // the added text; the one for the tables also uses the returned names to build the queries that
  // follow.
  auto rows = [&](const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sql;
    std::vector<std::string> first_column;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
        // The type is read before the value, because reading a number as a blob makes SQLite
        // convert it, and the type is undefined after a conversion.
        const int type = sqlite3_column_type(stmt, c);
        // The pointer is fetched before the byte count, the order SQLite asks for, so that the
        // count belongs to the converted value. It is null for NULL and also for an empty blob,
        // hence the test before a string is made of it.
        const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, c));
        const std::string value = data ? std::string(data, static_cast<size_t>(sqlite3_column_bytes(stmt, c))) : "";
        // The type number in front keeps apart values with the same text: the integer 1 gives
        // "1:1|" and the text '1' gives "3:1|", while NULL gives "5:|" and an empty text "3:|".
        content += std::to_string(type) + ":" + value + "|";
        if (c == 0) first_column.push_back(value);
      }
      content += "\n";
    }
    sqlite3_finalize(stmt);
    return first_column;
  };
  rows("PRAGMA user_version");
  // Sorted by name, so two databases compare equal even if their schema tables hold the entries in
  // another order. The sql column brings the table definitions into the comparison as well.
  const std::vector<std::string> tables =
      rows("SELECT name, type, sql FROM sqlite_schema WHERE type = 'table' ORDER BY name");
  rows("SELECT name, type, sql FROM sqlite_schema WHERE type <> 'table' ORDER BY name");
  // No ORDER BY here: the rows are compared in the order the scan returns them, so a copy with the
  // same rows in another order would count as different. The quotes allow table names that are
  // keywords.
  for (const std::string& table : tables) rows("SELECT * FROM \"" + table + "\"");
  sqlite3_close(db);
  return content;
}

// Lets the tool itself create the data set, in the subdirectory "demo" of the test's directory.
// That name therefore turns up in the lists that Names gives for the directory.
std::string MakeDemo(const TempDir& dir) {
  const std::string set = dir.File("demo");
  const ToolRun run = RunTool({"demo", set});
  EXPECT_EQ(run.status, 0) << run.err;
  return set;
}

// The order matters: it is the order in which backup reports and stores the members, and the first
// test builds the manifest it expects by walking this list.
const std::vector<std::string> kDemoMembers = {"DSYS.FLE",  "PRODUCT.FLE", "PRODUCT.IDX", "SALES.DB",
                                               "KUMRO.HLP", "KUMRO.ERR",   "KUMRO.DOC"};

// Takes one archive through two readers, the system's tar and the tool's own restore, and compares
// both results with the data set and with each other. A mistake that backup and restore had in
// common would show in tar's copy.
TEST(Backup, TheDemoDataSetComesBackFileForFile) {
  TempDir dir;
  const std::string set = MakeDemo(dir);
  const std::string archive = dir.File("demo.tar.gz");
  const ToolRun backup = RunTool({"--dir", set, "backup", archive});
  ASSERT_EQ(backup.status, 0) << backup.err;
  EXPECT_EQ(backup.err, "");
  // Adds up the files of the data set, not the members of the archive. The report can match it
  // because the copy of the journal has the same length as the journal, though its header differs.
  uint64_t total = 0;
  for (const std::string& name : kDemoMembers) total += fs::file_size(set + "/" + name);
  const std::string head =
      "backed up DSYS.FLE, PRODUCT.FLE, PRODUCT.IDX, SALES.DB, KUMRO.HLP, KUMRO.ERR, KUMRO.DOC\n"
      "wrote " +
      archive + ": 7 files, " + std::to_string(total) + " bytes, " + std::to_string(fs::file_size(archive)) +
      " bytes compressed\n";
  EXPECT_EQ(backup.out, head);
  // Nothing beside the archive: its temporary file and the journal's copy are gone.
  EXPECT_EQ(Names(dir.path().string()), (std::vector<std::string>{"demo", "demo.tar.gz"}));

  // The ordinary tar lists the members, the manifest last, and unpacks them.
  const std::string listing = dir.File("listing");
  // std::system goes through a shell, so each path is quoted; the redirection mark stays outside
  // the quotes.
  ASSERT_EQ(std::system(("tar -tzf " + ShellQuoted(archive) + " >" + ShellQuoted(listing)).c_str()), 0);
  EXPECT_EQ(ReadFile(listing),
            "DSYS.FLE\nPRODUCT.FLE\nPRODUCT.IDX\nSALES.DB\nKUMRO.HLP\nKUMRO.ERR\nKUMRO.DOC\nMANIFEST\n");
  const std::string untarred = dir.File("untarred");
  fs::create_directory(untarred);
  ASSERT_EQ(std::system(("tar -xzf " + ShellQuoted(archive) + " -C " + ShellQuoted(untarred)).c_str()), 0);
  std::string manifest = "# kumro-data backup 1 standalone\n";
  for (const std::string& name : kDemoMembers) {
    // The checksums are taken from the unpacked files and not from the data set, since the
    // archived SALES.DB differs from the original in its header and would give another SHA-256.
    const std::string bytes = ReadFile(untarred + "/" + name);
    manifest += Sha256Hex(bytes) + "  " + std::to_string(bytes.size()) + "  " + name + "\n";
  }
  EXPECT_EQ(ReadFile(untarred + "/MANIFEST"), manifest);

  const std::string restored = dir.File("restored");
  const ToolRun restore = RunTool({"restore", archive, restored});
  ASSERT_EQ(restore.status, 0) << restore.out << restore.err;
  EXPECT_EQ(restore.out,
            "restored DSYS.FLE, PRODUCT.FLE, PRODUCT.IDX, SALES.DB, KUMRO.HLP, KUMRO.ERR, KUMRO.DOC\n"
            "into " +
                restored + ": 7 files, " + std::to_string(total) +
                " bytes, each of the length and SHA-256 recorded\n"
                "no problems found\n");
  EXPECT_EQ(Names(restored), Names(set));
  for (const std::string& name : kDemoMembers) {
    SCOPED_TRACE(name);
    if (name == "SALES.DB") continue;
    EXPECT_EQ(ReadFile(restored + "/" + name), ReadFile(set + "/" + name));
  }
  // The online backup writes its own change counter and schema cookie into
  // the copy's header: the journal comes back row for row, not byte for byte.
  EXPECT_EQ(DatabaseContent(restored + "/SALES.DB"), DatabaseContent(set + "/SALES.DB"));
  // Against the archived copy the journal must match byte for byte: whatever header changes there
  // are come from backup, and restore adds none.
  EXPECT_EQ(ReadFile(restored + "/SALES.DB"), ReadFile(untarred + "/SALES.DB"));
  // Guards the row comparison above: two databases that could not be read would both give nearly
  // empty text and compare equal. A product name that must be there shows that rows were really
  // read.
  EXPECT_NE(DatabaseContent(set + "/SALES.DB").find("SHAMPOO"), std::string::npos);
  EXPECT_EQ(RunTool({"--dir", restored, "verify-journal"}).status, 0);
}

// Builds a database whose last commit lies outside the main file, then checks that backup gathers
// both parts into one file. A plain copy of SALES.DB alone would lose the note table.
TEST(Backup, AJournalLeftInWalModeByAKilledWriterComesBackWholeAsOneFile) {
  TempDir dir;
  const std::string set = MakeDemo(dir);
  const std::string journal = set + "/SALES.DB";
  const std::string before = DatabaseContent(journal);
  // A writer that commits in WAL mode and is gone before any checkpoint:
  // the row is only in SALES.DB-wal.
  const pid_t child = ::fork();
  // An ASSERT, because a failed fork gives -1, and the waitpid below would then wait for whatever
  // child it found.
  ASSERT_GE(child, 0);
  // The child leaves by _exit without closing the database. Closing the last connection would move
  // the log into SALES.DB and delete it, and an ordinary return would run the parent's destructors
  // and the remaining tests a second time.
  if (child == 0) {
    sqlite3* db = nullptr;
    sqlite3_open(journal.c_str(), &db);
    // Automatic checkpoints are turned off, so the commit stays in the -wal file however few or
    // many pages it has.
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; CREATE TABLE note(x TEXT) STRICT;"
                 "INSERT INTO note VALUES('only in the wal');",
                 nullptr, nullptr, nullptr);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // Checks the starting position: without a -wal file left behind, the rest of the test would pass
  // without testing anything special.
  ASSERT_TRUE(fs::exists(journal + "-wal"));
  ASSERT_EQ(RunTool({"--dir", set, "backup", dir.File("b.tar.gz")}).status, 0);
  const ToolRun restore = RunTool({"restore", dir.File("b.tar.gz"), dir.File("back")});
  EXPECT_EQ(restore.status, 0) << restore.out;
  const std::string restored = DatabaseContent(dir.File("back/SALES.DB"));
  EXPECT_NE(restored.find("only in the wal"), std::string::npos);
  // The left side is one file, the right side is SALES.DB read together with its -wal. Equal text
  // means the backup lost nothing, and the next check shows that the writer did change something.
  EXPECT_EQ(restored, DatabaseContent(journal));
  EXPECT_NE(restored, before);
  // One file, in the rollback mode (header bytes 18 and 19 are 1), even
  // after check has read it.
  const std::string bytes = ReadFile(dir.File("back/SALES.DB"));
  // The two bytes are the write and read versions in SQLite's header; a database in WAL mode has 2
  // in both.
  EXPECT_EQ(bytes.substr(18, 2), std::string("\x01\x01"));
  // The full list also shows that no -wal or -shm file stands beside the restored journal.
  EXPECT_EQ(Names(dir.File("back")), (std::vector<std::string>{"DSYS.FLE", "KUMRO.DOC", "KUMRO.ERR", "KUMRO.HLP",
                                                               "PRODUCT.FLE", "PRODUCT.IDX", "SALES.DB"}));
}

TEST(Backup, ASuiteDataSetKeepsItsFilesAndIsCheckedAsASuiteOne) {
  TempDir dir(true);  // the suite keeps ORDER.FLE and TAX.FLE where it runs
  const std::string set = dir.File("suite");
  ASSERT_EQ(RunTool({"--suite", "init", set, "--audit-trail"}).status, 0);
  // Written beside the data set directory, not in it. The backup still has to find it, and restore
  // puts it into the one target directory with the other files.
  WriteFile(dir.File("TAX.FLE"), "TAX LOG\r\n");
  // Without --suite the tool must notice what kind of data set it has been given and say which
  // option to use, instead of writing an archive that lacks some files.
  const ToolRun refused = RunTool({"--dir", set, "backup", dir.File("s.tar.gz")});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("use --suite"), std::string::npos) << refused.err;
  const ToolRun backup = RunTool({"--dir", set, "--suite", "backup", dir.File("s.tar.gz")});
  ASSERT_EQ(backup.status, 0) << backup.err;
  // Just the first line is compared, since the lines after it hold paths and sizes.
  EXPECT_EQ(backup.out.substr(0, backup.out.find('\n')),
            "backed up DSYS.FLE, PRODUCT.FLE, PRODUCT.IDX, ACCOUNTS.FLE, BACKORDR.FLE, SORDER.FLE, AUDTRL.FLE, "
            "RETURNS.FLE, TAX.FLE");
  // Restore is not told --suite, so what it needs to check the files as a suite data set has to
  // come from the archive.
  const ToolRun restore = RunTool({"restore", dir.File("s.tar.gz"), dir.File("back")});
  EXPECT_EQ(restore.status, 0) << restore.out << restore.err;
  EXPECT_NE(restore.out.find("\nno problems found\n"), std::string::npos) << restore.out;
  EXPECT_EQ(ReadFile(dir.File("back/TAX.FLE")), "TAX LOG\r\n");
  EXPECT_EQ(ReadFile(dir.File("back/ACCOUNTS.FLE")), ReadFile(set + "/ACCOUNTS.FLE"));
}

// The counterpart of the suite test: here ORDER.FLE, ORDER.UNP and TAX.FLE belong to the data
// directory, and a file of the same name elsewhere must be left alone.
TEST(Backup, TakesTheStandaloneInvoiceFileAndTaxLogFromTheDataDirectory) {
  TempDir dir(true);
  const std::string set = dir.File("shop");
  ASSERT_EQ(RunTool({"init", set}).status, 0);
  WriteFile(set + "/ORDER.FLE", "AN UNFINISHED INVOICE\r\n");
  WriteFile(set + "/ORDER.UNP", " 1001\r\n");
  WriteFile(set + "/TAX.FLE", "TAX LOG\r\n");
  WriteFile(dir.File("TAX.FLE"), "another directory's log");  // the current directory's is not the data set's
  const ToolRun backup = RunTool({"--dir", set, "backup", dir.File("s.tar.gz")});
  ASSERT_EQ(backup.status, 0) << backup.err;
  EXPECT_EQ(backup.out.substr(0, backup.out.find('\n')),
            "backed up DSYS.FLE, PRODUCT.FLE, PRODUCT.IDX, ORDER.FLE, ORDER.UNP, TAX.FLE");
  ASSERT_EQ(RunTool({"restore", dir.File("s.tar.gz"), dir.File("back")}).status, 0);
  // Comparing contents, not just names, is what tells the data set's TAX.FLE from the other log
  // written above.
  for (const char* name : {"DSYS.FLE", "PRODUCT.FLE", "PRODUCT.IDX", "ORDER.FLE", "ORDER.UNP", "TAX.FLE"})
    EXPECT_EQ(ReadFile(dir.File("back/") + name), ReadFile(set + "/" + name)) << name;
}

TEST(Backup, IsRefusedWhileAnotherHolderHasTheDataSet) {
  TempDir dir;
  const std::string set = MakeDemo(dir);
  // A lock of this process stands for the program running on the data set.
  DataSetLock program;
  ASSERT_TRUE(program.Take(set + "/DSYS.FLE", false));
  const ToolRun run = RunTool({"--dir", set, "backup", dir.File("b.tar.gz")});
  EXPECT_EQ(run.status, 1);
  // The process number is this test's own, since it holds the lock while the tool runs as a
  // separate process. The program name in the message is that of the test binary, so renaming the
  // binary changes the text expected here.
  EXPECT_EQ(run.err, "kumro-data: the data set in " + set + " is in use by process " + std::to_string(::getpid()) +
                         " (test_tools); nothing was written: run this command when that program has ended\n");
  EXPECT_EQ(Names(dir.path().string()), std::vector<std::string>{"demo"});
  // The same command succeeds once the lock is gone, which shows that the lock was the one reason
  // for the refusal.
  program.Release();
  EXPECT_EQ(RunTool({"--dir", set, "backup", dir.File("b.tar.gz")}).status, 0);
}

TEST(Backup, AFailedWriteLeavesNoHalfArchiveAndTheOldOneAsItWas) {
  TempDir dir;
  const std::string set = MakeDemo(dir);
  const std::string archive = dir.File("b.tar.gz");
  WriteFile(archive, "an older backup");
  // A file-size limit of 20 KB: the journal's copy (140 KB) beside the
  // archive fails first; without a journal, the archive (some 30 KB) does.
  auto backup = [&] {
    // bash is called by name because its ulimit -f counts in units of 1024 bytes, while the shell
    // behind std::system may count in 512. --force is needed since the archive already exists.
    const std::string command = "ulimit -f 20; " + ShellQuoted(KUMRO_BINARY_DIR "/kumro-data") + " --dir " +
                                ShellQuoted(set) + " backup --force " + ShellQuoted(archive) + " 2>" +
                                ShellQuoted(dir.File("err"));
    const int raw = std::system(("bash -c " + ShellQuoted(command)).c_str());
    // Going over the limit raises SIGXFSZ, which ends a process by default. Status 1 and the "File
    // too large" message can come only from a tool that outlives the signal and sees the write
    // fail.
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    return ReadFile(dir.File("err"));
  };
  const std::string journal_error = backup();
  // rfind with position 0 asks whether the text begins so. The temporary name ends in characters
  // the test cannot know, so the beginning and the end of the message are checked separately.
  EXPECT_EQ(journal_error.rfind("kumro-data: cannot copy " + set + "/SALES.DB into " + archive + ".tmp-", 0), 0u)
      << journal_error;
  EXPECT_NE(journal_error.find("/SALES.DB: File too large; nothing was written\n"), std::string::npos) << journal_error;
  EXPECT_EQ(ReadFile(archive), "an older backup");
  // "err" is the test's own file for standard error; nothing of the tool's stays behind.
  EXPECT_EQ(Names(dir.path().string()), (std::vector<std::string>{"b.tar.gz", "demo", "err"}));
  // Restore under the same limit: the journal (140 KB) cannot be unpacked.
  const std::string good = dir.File("good.tar.gz");
  // Made without the limit, so that what fails next is the unpacking and not the archive.
  ASSERT_EQ(RunTool({"--dir", set, "backup", good}).status, 0);
  const std::string restore = "ulimit -f 20; " + ShellQuoted(KUMRO_BINARY_DIR "/kumro-data") + " restore " +
                              ShellQuoted(good) + " " + ShellQuoted(dir.File("back")) + " 2>" +
                              ShellQuoted(dir.File("err"));
  EXPECT_EQ(WEXITSTATUS(std::system(("bash -c " + ShellQuoted(restore)).c_str())), 1);
  const std::string restore_error = ReadFile(dir.File("err"));
  // The message shows that restore unpacks into a directory beside the target, named after it.
  // That is why the target does not exist at all after a failure.
  EXPECT_EQ(restore_error.rfind("kumro-data: cannot write " + dir.File("back.restore-"), 0), 0u) << restore_error;
  EXPECT_NE(restore_error.find("/SALES.DB: File too large; nothing was written\n"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir.File("back")));
  // Removed so that the list of names at the end of the test is the same as after the first
  // failure.
  fs::remove(good);

  fs::remove(set + "/SALES.DB");
  // Here the whole message can be compared: it names the archive the user asked for, without the
  // unknown end of a temporary name.
  EXPECT_EQ(backup(), "kumro-data: cannot write " + archive + ": File too large; nothing was written\n");
  EXPECT_EQ(ReadFile(archive), "an older backup");
  EXPECT_EQ(Names(dir.path().string()), (std::vector<std::string>{"b.tar.gz", "demo", "err"}));
}

TEST(Backup, AKillBeforeTheRenameLeavesNoArchiveAndTheNextBackupSaysWhatIsLeft) {
  TempDir dir;
  const std::string set = MakeDemo(dir);
  const std::string archive = dir.File("b.tar.gz");
  // strace kills the tool as it enters the rename call, when the archive is complete under its
  // temporary name. The injection is tied to that one system call: if the tool moved the file by
  // another, such as renameat, it would run to its end and the archive would exist.
  const std::string command = "strace -qq -f -o /dev/null -e trace=rename -e inject=rename:signal=SIGKILL " +
                              ShellQuoted(KUMRO_BINARY_DIR "/kumro-data") + " --dir " + ShellQuoted(set) + " backup " +
                              ShellQuoted(archive) + " >/dev/null 2>&1";
  // The status is of no use here, since the tool is killed on purpose.
  std::system(command.c_str());
  EXPECT_FALSE(fs::exists(archive));
  const std::vector<std::string> names = Names(dir.path().string());
  // An ASSERT, because the next line takes the first name without checking that there is one.
  ASSERT_EQ(names.size(), 2u);
  const std::string left = names[0];  // b.tar.gz.tmp-XXXXXX sorts before demo
  EXPECT_EQ(left.rfind("b.tar.gz.tmp-", 0), 0u) << left;
  const ToolRun run = RunTool({"--dir", set, "backup", archive});
  EXPECT_EQ(run.status, 0);
  // The second backup succeeds in spite of the leftover and mentions it on standard error, but
  // leaves its removal to the user.
  EXPECT_EQ(run.err,
            "kumro-data: " + dir.File(left) + " was left by a backup that did not finish; it can be removed\n");
  EXPECT_EQ(RunTool({"restore", archive, dir.File("back")}).status, 0);
}

TEST(Restore, IntoADirectoryHoldingAnythingIsRefusedWithNothingWritten) {
  TempDir dir;
  const std::string set = MakeDemo(dir);
  ASSERT_EQ(RunTool({"--dir", set, "backup", dir.File("b.tar.gz")}).status, 0);
  const std::string target = dir.File("target");
  fs::create_directory(target);
  WriteFile(target + "/NOTES.TXT", "mine");
  const ToolRun run = RunTool({"restore", dir.File("b.tar.gz"), target});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "kumro-data: " + target +
                         " is not empty: restore unpacks only into an empty or new directory; nothing was written\n");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(Names(target), std::vector<std::string>{"NOTES.TXT"});
  EXPECT_EQ(ReadFile(target + "/NOTES.TXT"), "mine");
  // Nothing new beside the target either, such as a half-unpacked directory.
  EXPECT_EQ(Names(dir.path().string()), (std::vector<std::string>{"b.tar.gz", "demo", "target"}));
  // An empty directory is taken.
  fs::remove(target + "/NOTES.TXT");
  EXPECT_EQ(RunTool({"restore", dir.File("b.tar.gz"), target}).status, 0);
  EXPECT_EQ(Names(target), Names(set));
}

// The archive's tar stream, changed, and gzip-compressed again; nothing
// else (the manifest's checksums stay as they were).
void ChangeTar(const std::string& archive, const std::string& out, const std::function<void(std::string&)>& change) {
  // Works in a directory of its own, so the tar file does not turn up in the lists of names the
  // callers check. The ASSERTs below leave this function but not the calling test.
  TempDir work;
  ASSERT_EQ(std::system(("gzip -dc " + ShellQuoted(archive) + " >" + ShellQuoted(work.File("t.tar"))).c_str()), 0);
  std::string tar = ReadFile(work.File("t.tar"));
  // The function may change bytes or the length; the stream is written back as it leaves it.
  change(tar);
  WriteFile(work.File("t.tar"), tar);
  ASSERT_EQ(std::system(("gzip -c " + ShellQuoted(work.File("t.tar")) + " >" + ShellQuoted(out)).c_str()), 0);
}

// Where a member's data begins in a tar stream: after its 512-byte header.
size_t DataOf(const std::string& tar, const std::string& name) {
  // Looks at the start of each 512-byte block, where a tar header keeps the member's name. The NUL
  // is compared too, so a name that is just the beginning of a longer one does not match. Data
  // blocks are looked at as well, and the first match counts.
  for (size_t at = 0; at + 512 <= tar.size(); at += 512)
    if (tar.compare(at, name.size() + 1, std::string(name) + '\0') == 0) return at + 512;
  ADD_FAILURE() << name << " not found";
  return 0;
}

TEST(Restore, ADamagedArchiveIsRefusedWithNothingWritten) {
  TempDir dir;
  const std::string set = MakeDemo(dir);
  const std::string good = dir.File("good.tar.gz");
  ASSERT_EQ(RunTool({"--dir", set, "backup", good}).status, 0);
  const std::string bad = dir.File("bad.tar.gz");
  const std::string bytes = ReadFile(good);
  // An empty error means the message cannot be foretold, and the loop then checks its beginning
  // and end. The functions run one at a time in the loop, because all of them write the same
  // bad.tar.gz.
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string error;
  } cases[] = {
      {"a byte of PRODUCT.FLE's data flipped",
       [&] { ChangeTar(good, bad, [](std::string& tar) { tar[DataOf(tar, "PRODUCT.FLE") + 100] ^= 0x01; }); },
       "kumro-data: " + bad + " is damaged: PRODUCT.FLE does not match its SHA-256 in MANIFEST; nothing was written\n"},
      {"a byte of the journal flipped",
       [&] { ChangeTar(good, bad, [](std::string& tar) { tar[DataOf(tar, "SALES.DB") + 5000] ^= 0x40; }); },
       "kumro-data: " + bad + " is damaged: SALES.DB does not match its SHA-256 in MANIFEST; nothing was written\n"},
      {"a member left out",
       [&] {
         ChangeTar(good, bad, [](std::string& tar) {
           // DataOf gives the place of the data, so 512 less is the member's header.
           const size_t header = DataOf(tar, "PRODUCT.IDX") - 512;
           // 1024 is the 512-byte header and the 468 bytes of data padded to 512. Taking out whole
           // blocks keeps the next header on a block boundary, so the stream still reads as a
           // proper tar file and just the manifest shows the gap.
           tar.erase(header, 1024);  // 468 bytes of data in one block
         });
       },
       "kumro-data: " + bad +
           " is damaged: MANIFEST lists PRODUCT.IDX, which the archive lacks; nothing was written\n"},
      {"no manifest",
       [&] {
         ChangeTar(good, bad, [](std::string& tar) {
           // The end of the archive (two blocks of zeros) where MANIFEST was.
           tar.resize(DataOf(tar, "MANIFEST") - 512);
           tar.append(1024, '\0');
         });
       },
       "kumro-data: " + bad + " is damaged or is no backup: it holds no MANIFEST; nothing was written\n"},
      {"a byte of the compressed file flipped",
       [&] {
         std::string b = bytes;
         // Changes one bit in the middle of a copy; the good archive's bytes are needed again by
         // the next case.
         b[b.size() / 2] ^= 0x10;
         WriteFile(bad, b);
       },
       ""},
      {"cut short", [&] { WriteFile(bad, bytes.substr(0, bytes.size() / 2)); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    const std::string target = dir.File("target");
    const ToolRun run = RunTool({"restore", bad, target});
    EXPECT_EQ(run.status, 1);
    if (!c.error.empty()) {
      EXPECT_EQ(run.err, c.error);
    } else {
      // Where the inflated garbage lands decides what is found first.
      EXPECT_TRUE(run.err.rfind("kumro-data: " + bad + " is damaged", 0) == 0 ||
                  run.err.rfind("kumro-data: " + bad + " holds a member", 0) == 0)
          << run.err;
      EXPECT_NE(run.err.find("; nothing was written\n"), std::string::npos) << run.err;
    }
    EXPECT_EQ(run.out, "");
    // The target must not even be created. Each case relies on this, since the next one uses the
    // same name.
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(Names(dir.path().string()), (std::vector<std::string>{"bad.tar.gz", "demo", "good.tar.gz"}));
  }
}

// One member for WriteArchive. The type is one of libarchive's AE_IF values. A hard link has the
// type of a plain file and is told from one by hard, so {"PRODUCT.FLE", AE_IFREG, "", "DSYS.FLE",
// true} is a link to DSYS.FLE without data.
struct Made {
  Made(std::string n, int t, std::string b, std::string l = "", bool h = false)
      : name(std::move(n)), type(t), bytes(std::move(b)), link(std::move(l)), hard(h) {}
  std::string name;
  int type;
  std::string bytes;
  std::string link;  // a symbolic link's target, or a hard link's
  bool hard;
};

// An archive of these members, with a manifest whose checksums are right
// unless another is given.
void WriteArchive(const std::string& path, const std::vector<Made>& members, const std::string& other_manifest = "") {
  archive* a = archive_write_new();
  // This format writes plain tar headers and adds extended ones just where a member needs them.
  archive_write_set_format_pax_restricted(a);
  archive_write_add_filter_gzip(a);
  ASSERT_EQ(archive_write_open_filename(a, path.c_str()), ARCHIVE_OK);
  std::string manifest = "# kumro-data backup 1 standalone\n";
  auto put = [&](const Made& m) {
    archive_entry* e = archive_entry_new();
    archive_entry_set_pathname(e, m.name.c_str());
    archive_entry_set_filetype(e, static_cast<unsigned>(m.type));
    archive_entry_set_perm(e, 0644);
    if (m.hard) archive_entry_set_hardlink(e, m.link.c_str());
    if (m.type == AE_IFLNK) archive_entry_set_symlink(e, m.link.c_str());
    // Links and directories carry no data, so their size is 0. For a plain file the size has to be
    // set before the header is written, as it is part of it.
    archive_entry_set_size(e, m.type == AE_IFREG && !m.hard ? static_cast<la_int64_t>(m.bytes.size()) : 0);
    EXPECT_EQ(archive_write_header(a, e), ARCHIVE_OK) << archive_error_string(a);
    if (m.type == AE_IFREG && !m.bytes.empty()) archive_write_data(a, m.bytes.data(), m.bytes.size());
    archive_entry_free(e);
  };
  for (const Made& m : members) {
    put(m);
    // Links and directories get a line too, with the checksum of no bytes and length 0. The
    // manifest is therefore right for them, and what restore objects to is the member itself.
    manifest += Sha256Hex(m.bytes) + "  " + std::to_string(m.bytes.size()) + "  " + m.name + "\n";
  }
  // Last, as in the tool's own archives, and with no manifest line of its own. An empty
  // other_manifest stands for the one built here.
  put(Made("MANIFEST", AE_IFREG, other_manifest.empty() ? manifest : other_manifest));
  // Closing writes the end of the archive and flushes the compressor, so it has to come before any
  // reading of the file.
  archive_write_close(a);
  archive_write_free(a);
}

TEST(Restore, TakesOnlyPlainFilesOfTheDataSetsNames) {
  TempDir dir;
  const std::string system(1024, ' ');
  const Made dsys{"DSYS.FLE", AE_IFREG, system};
  // Every case gives the full reason expected. For the directory it is the "/" in the name and not
  // the type, because libarchive stores a directory's name with a slash at its end, so SALES.DB
  // arrives as "SALES.DB/".
  struct Case {
    std::vector<Made> members;
    std::string error;  // after "kumro-data: ARCHIVE "
  } cases[] = {
      {{dsys, {"../x", AE_IFREG, "x"}},
       "holds a member \"../x\" with a \"/\" in its name: restore takes only the data set's files"},
      {{{"..", AE_IFREG, "x"}},
       "holds a member \"..\" with \"..\" in its name: restore takes only the data set's files"},
      {{{"/etc/DSYS.FLE", AE_IFREG, "x"}},
       "holds a member \"/etc/DSYS.FLE\" with an absolute path: restore takes only the data set's files"},
      {{{"sub/DSYS.FLE", AE_IFREG, "x"}},
       "holds a member \"sub/DSYS.FLE\" with a \"/\" in its name: restore takes only the data set's files"},
      {{dsys, {"RUN.SH", AE_IFREG, "rm -rf /"}},
       "holds a member \"RUN.SH\" with a name that is no file of a data set: restore takes only the data set's "
       "files"},
      {{{"DSYS.FLE", AE_IFLNK, "", "/etc/passwd"}},
       "holds DSYS.FLE as a link, directory or device, not a plain file: restore takes only plain files"},
      {{dsys, {"PRODUCT.FLE", AE_IFREG, "", "DSYS.FLE", true}},
       "holds PRODUCT.FLE as a link, directory or device, not a plain file: restore takes only plain files"},
      {{{"SALES.DB", AE_IFDIR, ""}},
       "holds a member \"SALES.DB/\" with a \"/\" in its name: restore takes only the data set's files"},
      {{dsys, dsys}, "holds DSYS.FLE twice"},
  };
  const std::string archive = dir.File("evil.tar.gz");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    WriteArchive(archive, c.members);
    const std::string target = dir.File("target");
    const ToolRun run = RunTool({"restore", archive, target});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "kumro-data: " + archive + " " + c.error + "; nothing was written\n");
    EXPECT_FALSE(fs::exists(target));
    // This is where "../x" would land if it were unpacked relative to the target or to a directory
    // beside it.
    EXPECT_FALSE(fs::exists(dir.File("x")));
    EXPECT_EQ(Names(dir.path().string()), std::vector<std::string>{"evil.tar.gz"});
  }
  // Lengths and checksums are held against the manifest, and so is its form.
  const std::string sha = Sha256Hex(system);
  // The right second line would be the checksum, "1024" and "DSYS.FLE" with two spaces between
  // them. Each case departs from this in one point: the length 1025, no line at all, single
  // spaces, a path in the name, or a 2 in the heading.
  const struct {
    std::string manifest;
    std::string error;
  } manifests[] = {
      {"# kumro-data backup 1 standalone\n" + sha + "  1025  DSYS.FLE\n",
       "is damaged: DSYS.FLE is 1024 bytes, but MANIFEST records 1025"},
      {"# kumro-data backup 1 standalone\n", "is damaged: DSYS.FLE is not listed in MANIFEST"},
      {"# kumro-data backup 1 standalone\n" + sha + " 1024 DSYS.FLE\n",
       "is damaged: MANIFEST line 2 is not \"sha256  length  name\" of a data file"},
      {"# kumro-data backup 1 standalone\n" + sha + "  1024  ../DSYS.FLE\n",
       "is damaged: MANIFEST line 2 is not \"sha256  length  name\" of a data file"},
      {"# kumro-data backup 2 standalone\n" + sha + "  1024  DSYS.FLE\n",
       "is damaged: MANIFEST does not begin with \"# kumro-data backup 1 \""},
  };
  for (const auto& m : manifests) {
    SCOPED_TRACE(m.error);
    WriteArchive(archive, {dsys}, m.manifest);
    const ToolRun run = RunTool({"restore", archive, dir.File("target")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "kumro-data: " + archive + " " + m.error + "; nothing was written\n");
    EXPECT_EQ(Names(dir.path().string()), std::vector<std::string>{"evil.tar.gz"});
  }
  // The same writer's archive of good names is taken, and checked.
  WriteArchive(archive, {dsys});
  const ToolRun run = RunTool({"restore", archive, dir.File("target")});
  // Status 1 has a second meaning here: the files were unpacked, but the check afterwards found
  // the data set incomplete. The unpacked DSYS.FLE stays in the target, unlike in the refusals
  // above.
  EXPECT_EQ(run.status, 1);  // check: no PRODUCT.FLE, and more
  EXPECT_NE(run.out.find("\nPRODUCT.FLE is missing\n"), std::string::npos) << run.out;
  EXPECT_EQ(Names(dir.File("target")), std::vector<std::string>{"DSYS.FLE"});
}

TEST(Backup, TheProgressBarFitsItsWidth) {
  using datatool::ProgressLine;
  // The line is one shorter than the width. Of 40 columns, 39 are used: 2 for the brackets, 5 for
  // the percentage, 15 for the amounts, which leaves 17 places. Half of 17 is 8.5, rounded down to
  // 8 marks. A megabyte counts as 1,000,000 bytes.
  EXPECT_EQ(ProgressLine(2000000, 4000000, 40), "[########         ]  50%  2.0 of 4.0 MB");
  EXPECT_EQ(ProgressLine(0, 5000000, 40), "[                 ]   0%  0.0 of 5.0 MB");
  EXPECT_EQ(ProgressLine(5000000, 5000000, 40), "[#################] 100%  5.0 of 5.0 MB");
  // Never narrower than ten places.
  EXPECT_EQ(ProgressLine(1000000, 4000000, 20), "[##        ]  25%  1.0 of 4.0 MB");
}

TEST(Backup, TheProgressBarIsDrawnOnATerminalForADataSetOverFourMegabytes) {
  TempDir dir;
  const std::string set = MakeDemo(dir);
  // Makes the data set large enough for the bar; the demo files alone are far smaller.
  WriteFile(set + "/KUMRO.DOC", std::string(5000000, 'x'));
  // Not a terminal: nothing on standard error.
  const ToolRun plain = RunTool({"--dir", set, "backup", dir.File("a.tar.gz")});
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(plain.err, "");
  // On a terminal (script gives it one, 80 columns wide by default when
  // it cannot tell) the bar is redrawn in place and ends at 100 %.
  const std::string command = "script -qec " +
                              ShellQuoted(ShellQuoted(KUMRO_BINARY_DIR "/kumro-data") + " --dir " + ShellQuoted(set) +
                                          " backup " + ShellQuoted(dir.File("b.tar.gz"))) +
                              " /dev/null </dev/null >" + ShellQuoted(dir.File("tty"));
  // The command passes through two shells, the one of std::system and the one script starts, so
  // the paths are quoted twice. With -e script returns the command's own status, so 0 means that
  // the backup succeeded.
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string tty = ReadFile(dir.File("tty"));
  // The terminal ends lines with CR LF; each redraw begins with a CR.
  const size_t last = tty.rfind("\r[");
  ASSERT_NE(last, std::string::npos) << tty;
  // The last drawing of the bar, from the "[" after its CR up to the next CR, which belongs to the
  // line's end.
  const std::string bar = tty.substr(last + 1, tty.find('\r', last + 1) - last - 1);
  EXPECT_EQ(bar.substr(0, 2), "[#");
  // One less than the 80 columns, as in the test of ProgressLine: 57 places, and 22 characters for
  // the brackets' other parts would not fit otherwise.
  EXPECT_EQ(bar.size(), 79u) << bar;
  EXPECT_NE(bar.find("] 100%  "), std::string::npos) << bar;
  EXPECT_NE(tty.find("backed up DSYS.FLE"), std::string::npos);
}

TEST(Backup, IsNeverWrittenUnderTheNameOfADataFileOfTheSet) {
  TempDir dir;
  const std::string set = MakeDemo(dir);
  const std::string products = ReadFile(set + "/PRODUCT.FLE");
  // PRODUCT.FLE exists and TAX.FLE does not, so the refusal goes by the name and not by what is
  // there. --force is given to show that it does not lift the rule.
  for (const char* name : {"PRODUCT.FLE", "TAX.FLE"}) {
    SCOPED_TRACE(name);
    const ToolRun run = RunTool({"--dir", set, "backup", set + "/" + name, "--force"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "kumro-data: " + set + "/" + name +
                           " is a name of the data set's own files: name the backup otherwise; nothing was written\n");
  }
  EXPECT_EQ(ReadFile(set + "/PRODUCT.FLE"), products);
  EXPECT_FALSE(fs::exists(set + "/TAX.FLE"));
  // Anywhere else the name is the user's to choose.
  EXPECT_EQ(RunTool({"--dir", set, "backup", dir.File("TAX.FLE")}).status, 0);
}

TEST(Backup, CommandLines) {
  // Status 2 stands for a command line that cannot be used, as against 1 for a command that was
  // understood but refused or failed.
  EXPECT_EQ(RunTool({"backup"}).status, 2);
  EXPECT_EQ(RunTool({"restore", "x.tar.gz"}).status, 2);
  // None of the files named here needs to exist: the command line is judged before anything is
  // opened.
  const ToolRun dir = RunTool({"--dir", "/tmp", "restore", "x.tar.gz", "y"});
  EXPECT_EQ(dir.status, 2);
  EXPECT_EQ(dir.err, "kumro-data: restore takes its directory as DIR, not --dir (kumro-data --help tells more)\n");
  EXPECT_EQ(RunTool({"restore", "x.tar.gz", "y", "--force"}).status, 2);
  const ToolRun help = RunTool({"backup", "--help"});
  // The help text comes from the tool's own constants, so rewording it needs no change here; the
  // usage line is spelled out and does.
  EXPECT_EQ(help.out,
            std::string("usage: kumro-data [--dir DIR] [--suite] backup FILE [--force]\n\n") + datatool::kBackupHelp);
  EXPECT_EQ(RunTool({"restore", "--help"}).out,
            std::string("usage: kumro-data restore FILE DIR\n\n") + datatool::kRestoreHelp);
}

}  // namespace
}  // namespace kumro::testing
