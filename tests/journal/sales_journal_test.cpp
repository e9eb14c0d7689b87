// The sales journal on its own: the schema made in a new file and refused
// when newer, an invoice written whole and read back, the hash chain finding
// an entry changed or removed behind the program's back, and the faults a
// write meets (a lock held by another connection, a damaged file).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "journal/sales_journal.h"
#include "journal/sha256.h"
#include "support/temp_dir.h"

namespace kumro {
namespace {

using testing::TempDir;

// A plain connection of the test's own, as another program (or the sqlite3
// shell) would open the file.
class Raw {
 public:
  // Opening creates the file if it is missing, and some tests rely on that to prepare a file
  // before the journal sees it. EXPECT is used because the fatal ASSERT forms return from the
  // function, which a constructor does not allow.
  explicit Raw(const std::string& path) { EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK); }
  ~Raw() { sqlite3_close(db_); }
  // Gives back SQLite's result code instead of checking it, since several tests want a particular
  // failure. Statements separated by semicolons run in order and stop at the first error.
  int Exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }
  // Gives the first column of the first row as text, numbers included, so counts are compared with
  // strings such as "2". No row, a NULL and a failed step all come back as an empty string.
  std::string Text(const std::string& sql) {
    sqlite3_stmt* q = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &q, nullptr), SQLITE_OK) << sql;
    std::string text;
    if (sqlite3_step(q) == SQLITE_ROW && sqlite3_column_text(q, 0))
      text = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
    // The column's pointer dies with the statement, so the text is copied out before this. An
    // unfinalized statement would also keep sqlite3_close from closing the connection.
    sqlite3_finalize(q);
    return text;
  }

 private:
  sqlite3* db_ = nullptr;
};

// The amounts agree with each other: the lines' 800 + 500 make total_srp 1300, and 1300 + 82 tax -
// 200 credit gives 1182, both due and paid. Only the number and the text differ between calls, so
// tests tell entries apart by those.
JournalInvoice Invoice(int number, const std::string& text) {
  JournalInvoice in;
  in.number = number;
  in.working_date = "261230";
  in.date_text = "30DEC26";
  in.finished_at = "2026-12-30 09:15:00";
  in.edition = "standalone";
  in.account = 5;
  in.customer_name = "JOHN SMITH";
  in.city_line = "PEORIA, IL 61602";
  in.state = "IL";
  in.price_type = 8;
  in.terms = "cash";
  in.total_srp = 1300;
  in.sales_tax = 82;
  in.credit_total = 200;
  in.order_total = 1182;
  in.paid = 1182;
  // The two bases, 500 and 800, add up to total_srp, and the two taxes, 32 and 50, to sales_tax.
  in.taxes = {{0, 0.0625, 500, 0, 32}, {2, 0.0625, 800, 0, 50}};
  in.credits = {{"COUPON", 200}};
  in.lines = {{1, "B2", "VITAMIN PACK", "2", 2, 400, 600, 500, 246, 800, "2", 0},
              {2, "E1", "ALL PURPOSE CLEANER", "2", 2, 250, 400, 300, 246, 500, "0", 1}};
  in.text = text;
  return in;
}

std::unique_ptr<SalesJournal> OpenForWriting(const TempDir& dir) {
  return SalesJournal::Open(dir.File(kJournalFileName), SalesJournal::Mode::kWrite);
}

// Written in WAL mode; left in the rollback mode when the writer closes, so
// that a reader makes no -wal or -shm file.
TEST(SalesJournal, ANewFileGetsTheSchemaInWalMode) {
  TempDir dir;
  {
    auto journal = OpenForWriting(dir);
    // Declared after the journal, so it is closed first. The journal is then the last connection,
    // which SQLite requires before a file can leave WAL mode.
    Raw raw(dir.File(kJournalFileName));
    EXPECT_EQ(raw.Text("PRAGMA user_version"), "2");
    EXPECT_EQ(raw.Text("SELECT count(*) FROM closings"), "0");
    EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(raw.Text("SELECT count(*) FROM invoices"), "0");
  }
  EXPECT_FALSE(dir.Exists("SALES.DB-wal"));
  // The temporary reader is closed at the end of this statement. Latest() makes it really read,
  // because SQLite puts off touching the file until the first query.
  SalesJournal::Open(dir.File(kJournalFileName), SalesJournal::Mode::kRead)->Latest();
  EXPECT_FALSE(dir.Exists("SALES.DB-wal"));
  EXPECT_FALSE(dir.Exists("SALES.DB-shm"));
  Raw raw(dir.File(kJournalFileName));
  // WAL mode is recorded in the file itself, so a new connection seeing "delete" shows that the
  // change back was stored.
  EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "delete");
}

TEST(SalesJournal, AnInvoiceIsReadBackWhole) {
  TempDir dir;
  // Form feeds and a lone byte B3, which is not valid UTF-8, show that the text is kept byte for
  // byte.
  const std::string text = "30DEC26 INVOICE   101\r\n\x0c\r\n\xb3 bytes above 127\r\n\x0c\r\n";
  {
    auto journal = OpenForWriting(dir);
    const int64_t id = journal->RecordInvoice(Invoice(101, text));
    journal->RecordCopy(id, JournalCopy{1, "2026-12-30 09:15:01", "LPT1.PRN", "program", true, ""});
  }
  auto journal = SalesJournal::Open(dir.File(kJournalFileName), SalesJournal::Mode::kRead);
  const auto entry = journal->Find(101);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->working_date, "261230");
  EXPECT_EQ(entry->account, 5);
  EXPECT_EQ(entry->customer_name, "JOHN SMITH");
  EXPECT_EQ(entry->order_total, 1182);
  EXPECT_EQ(entry->copies_printed, 1);
  EXPECT_EQ(journal->Text(entry->id), text);
  const auto lines = journal->Lines(entry->id);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].description, "ALL PURPOSE CLEANER");
  EXPECT_EQ(lines[1].backordered, 1);
  EXPECT_EQ(lines[0].srp, 800);
  Raw raw(dir.File(kJournalFileName));
  // Credits and taxes are checked by SQL on the tables themselves.
  EXPECT_EQ(raw.Text("SELECT group_concat(kind || ':' || amount) FROM invoice_credits"), "COUPON:200");
  EXPECT_EQ(raw.Text("SELECT group_concat(category || ':' || rate || ':' || retail_base) FROM invoice_taxes"),
            "0:0.0625:500,2:0.0625:800");
  EXPECT_FALSE(journal->Find(102));
  // The number exists, but under working date 261230, so asking for the next day finds nothing.
  EXPECT_FALSE(journal->Find(101, "261231"));
}

// Numbers wrap after 32767: a number alone finds the latest of that number.
TEST(SalesJournal, TheLatestInvoiceOfANumberIsFound) {
  TempDir dir;
  auto journal = OpenForWriting(dir);
  journal->RecordInvoice(Invoice(7, "first\r\n\x0c\r\n"));
  // Another number in between, so the latest 7 is not simply the entry after the first 7.
  journal->RecordInvoice(Invoice(8, "other\r\n\x0c\r\n"));
  const int64_t later = journal->RecordInvoice(Invoice(7, "second\r\n\x0c\r\n"));
  EXPECT_EQ(journal->Find(7)->id, later);
  EXPECT_EQ(journal->Text(journal->Find(7)->id), "second\r\n\x0c\r\n");
}

TEST(SalesJournal, EntriesAreNeverChangedThroughSql) {
  TempDir dir;
  {
    auto journal = OpenForWriting(dir);
    const int64_t id = journal->RecordInvoice(Invoice(101, "x\r\n"));
    // SQLite's triggers fire once for each row touched, so a DELETE on an empty table would
    // succeed. This copy gives the copies table a row to refuse.
    journal->RecordCopy(id, JournalCopy{1, "2026-12-30 09:15:01", "LPT1.PRN", "program", false, "not ready"});
  }
  Raw raw(dir.File(kJournalFileName));
  EXPECT_EQ(raw.Exec("UPDATE invoices SET order_total = 1"), SQLITE_CONSTRAINT);
  EXPECT_EQ(raw.Exec("DELETE FROM invoice_lines"), SQLITE_CONSTRAINT);
  EXPECT_EQ(raw.Exec("DELETE FROM copies"), SQLITE_CONSTRAINT);
}

// The hash chain: an amount changed with the triggers dropped (as someone
// with the sqlite3 shell could), a line changed, an entry removed.
TEST(SalesJournal, TheChainNamesTheFirstEntryChanged) {
  // Each case starts from a fresh journal with ids 1 to 4. A changed entry is named itself; a
  // removed one cannot be, so deleting 2 names 3, whose link no longer matches the entry before
  // it.
  struct Case {
    const char* tamper;
    int64_t bad_id;
    const char* problem;
  } cases[] = {
      {"UPDATE invoices SET order_total = 1183 WHERE id = 2", 2, "was changed after it was written"},
      {"UPDATE invoice_lines SET qty_text = '3' WHERE invoice_id = 3 AND line_no = 2", 3,
       "was changed after it was written"},
      {"UPDATE invoices SET text = CAST('y' AS BLOB) WHERE id = 1", 1, "was changed after it was written"},
      {"DELETE FROM invoices WHERE id = 2", 3, "does not follow the entry before it (one was removed or changed)"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    {
      auto journal = OpenForWriting(dir);
      for (int n = 101; n <= 104; ++n) journal->RecordInvoice(Invoice(n, "invoice " + std::to_string(n)));
      EXPECT_FALSE(journal->Verify().bad_id);
      EXPECT_EQ(journal->Verify().entries, 4);
    }
    Raw raw(dir.File(kJournalFileName));
    // The triggers would refuse the tampering, so those standing in the way of these cases go
    // first.
    ASSERT_EQ(raw.Exec("DROP TRIGGER invoices_kept_update; DROP TRIGGER invoices_kept_delete; "
                       "DROP TRIGGER invoice_lines_kept_update"),
              SQLITE_OK);
    ASSERT_EQ(raw.Exec(c.tamper), SQLITE_OK) << c.tamper;
    const JournalVerdict verdict = OpenForWriting(dir)->Verify();
    // Fatal, because the next line dereferences the optional.
    ASSERT_TRUE(verdict.bad_id) << c.tamper;
    EXPECT_EQ(*verdict.bad_id, c.bad_id) << c.tamper;
    EXPECT_EQ(verdict.problem, c.problem) << c.tamper;
  }
}

TEST(SalesJournal, ANewerSchemaIsRefusedWithWhatToDo) {
  TempDir dir;
  {
    Raw raw(dir.File(kJournalFileName));
    // Setting the version is enough to make a database file, so both modes meet an existing file
    // with no tables.
    ASSERT_EQ(raw.Exec("PRAGMA user_version = 3"), SQLITE_OK);
  }
  for (const auto mode : {SalesJournal::Mode::kRead, SalesJournal::Mode::kWrite}) {
    try {
      SalesJournal::Open(dir.File(kJournalFileName), mode);
      ADD_FAILURE() << "opened";
    } catch (const JournalError& error) {
      EXPECT_EQ(std::string(error.what()), dir.File(kJournalFileName) +
                                               " is a sales journal of schema version 3; this program knows "
                                               "versions up to 2 (a newer program wrote it)");
      EXPECT_EQ(error.ShortReason(), "NEWER VERSION OR NOT A JOURNAL");
    }
  }
}

// A journal of version 1, as the program before the day closings left it
// (this schema without the closings table and the index of entries from
// ORDER.FLE), is brought to version 2 when it is opened for writing: its
// entries kept, its chain whole. Opened for reading it stays as it is.
TEST(SalesJournal, AVersion1JournalIsUpgraded) {
  TempDir dir;
  {
    auto journal = OpenForWriting(dir);
    journal->RecordInvoice(Invoice(101, "one"));
    journal->RecordInvoice(Invoice(102, "two"));
  }
  {
    Raw raw(dir.File(kJournalFileName));
    // Dropping a table also drops its triggers, so the upgrade has to bring back the guard on
    // closings as well; the refused DELETE at the end checks that.
    ASSERT_EQ(raw.Exec("DROP TABLE closings; DROP INDEX invoices_from_order_file; PRAGMA user_version = 1"), SQLITE_OK);
  }
  EXPECT_EQ(SalesJournal::Open(dir.File(kJournalFileName), SalesJournal::Mode::kRead)->SchemaVersion(), 1);
  auto journal = OpenForWriting(dir);
  EXPECT_EQ(journal->SchemaVersion(), 2);
  EXPECT_EQ(journal->Verify().entries, 2);
  EXPECT_FALSE(journal->Verify().bad_id);
  EXPECT_EQ(journal->Text(journal->Find(102)->id), "two");
  journal->RecordClosing(JournalClosing{"261230", "2026-12-30 18:00:00", "LPT1.PRN", 101, 102, 2, 0, 0, "x", true, ""});
  Raw raw(dir.File(kJournalFileName));
  EXPECT_EQ(raw.Text("SELECT count(*) FROM closings"), "1");
  EXPECT_EQ(raw.Exec("DELETE FROM closings"), SQLITE_CONSTRAINT);
}

TEST(SalesJournal, AFileOfOtherTablesIsNotMadeAJournal) {
  TempDir dir;
  {
    Raw raw(dir.File(kJournalFileName));
    // This file's user_version is 0, just as in a new file, so the version alone cannot tell the
    // two apart.
    ASSERT_EQ(raw.Exec("CREATE TABLE mine(x)"), SQLITE_OK);
  }
  EXPECT_THROW(OpenForWriting(dir), JournalError);
  Raw raw(dir.File(kJournalFileName));
  // Still only the one table: the refused opening left nothing of the journal's schema behind.
  EXPECT_EQ(raw.Text("SELECT count(*) FROM sqlite_schema"), "1");
}

TEST(SalesJournal, ALockHeldByAnotherConnectionFailsTheWriteSoon) {
  TempDir dir;
  // Opened before the lock is taken, so that it is the write that fails and not the opening.
  auto journal = OpenForWriting(dir);
  Raw other(dir.File(kJournalFileName));
  // BEGIN IMMEDIATE takes the write lock at once, and with no COMMIT it is held until the ROLLBACK
  // below.
  ASSERT_EQ(other.Exec("BEGIN IMMEDIATE; INSERT INTO copies (invoice_id, copy, printed_at, destination, by, printed) "
                       "VALUES (1, 1, '', '', '', 0)"),
            SQLITE_OK);
  try {
    journal->RecordInvoice(Invoice(101, "x"));
    ADD_FAILURE() << "written";
  } catch (const JournalError& error) {
    EXPECT_EQ(error.code(), SQLITE_BUSY);
    EXPECT_EQ(error.ShortReason(), "IN USE BY ANOTHER PROGRAM");
  }
  other.Exec("ROLLBACK");
  // The failed write left no entry, not even after the lock was released.
  EXPECT_FALSE(journal->Latest());
}

TEST(SalesJournal, ADamagedFileIsSaidToBeDamaged) {
  TempDir dir;
  // The bytes lack SQLite's file header. An empty file would not do here, as SQLite takes that for
  // a new database.
  dir.Write(kJournalFileName, std::string(4096, 'x'));
  try {
    OpenForWriting(dir);
    ADD_FAILURE() << "opened";
  } catch (const JournalError& error) {
    EXPECT_EQ(error.ShortReason(), "FILE IS DAMAGED");
  }
}

// 32767 and 0 count as the same place: from 32767 to 0 nothing is missing, from 32766 to 0 one is,
// and from 32767 to 2 two are. A stored number behind the journal's, 101 against 102, gives 0 and
// not nearly a whole round.
TEST(SalesJournal, InvoicesMissingCountsAcrossTheWrap) {
  struct Case {
    int journal_last, stored_last, missing;
  } cases[] = {
      {100, 100, 0}, {100, 102, 2}, {32767, 0, 0}, {32766, 0, 1},
      {32767, 2, 2}, {0, 1, 1},     {102, 101, 0},  // the journal ahead: the number not stored yet
  };
  for (const Case& c : cases)
    EXPECT_EQ(InvoicesMissing(c.journal_last, c.stored_last), c.missing) << c.journal_last << " " << c.stored_last;
}

TEST(SalesJournal, Sha256OfAKnownText) {
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
}  // namespace kumro
