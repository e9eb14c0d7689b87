#pragma once
// The sales journal, SALES.DB in the data directory: every finished invoice
// with its figures, its lines and its text exactly as ORDER.FLE held it, and
// each copy's printing. An invoice entry is never changed or removed; each
// carries a SHA-256 over its own content and the previous entry's hash, so a
// change behind the program's back is found (Verify). docs/JOURNAL.md
// describes the schema.
//
// This layer takes plain data: what the caller gathered from the order. Every
// failure of SQLite is a JournalError, which the callers turn into a warning;
// a journal never stops an order.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "records/file_names.h"

struct sqlite3;

namespace kumro {

// The local time as the journal records it: "YYYY-MM-DD HH:MM:SS".
std::string JournalTimeNow();

// The schema version this program writes (PRAGMA user_version). 0 is a file
// with no journal in it yet; 1 lacks the day closings.
inline constexpr int kJournalSchemaVersion = 2;

// How long a write waits for another connection to let go of the file.
inline constexpr int kJournalBusyMilliseconds = 250;

class JournalError : public std::runtime_error {
 public:
  // `code` is SQLite's (extended) result code, 0 for a fault of the
  // journal's own such as a newer schema; `os_errno` the system's error
  // behind it, when SQLite knows one.
  JournalError(int code, const std::string& message, int os_errno = 0)
      : std::runtime_error(message), code_(code), os_errno_(os_errno) {}
  // The primary result code (SQLITE_BUSY, SQLITE_READONLY, ...).
  int code() const { return code_ & 0xff; }
  int extended_code() const { return code_; }
  int os_errno() const { return os_errno_; }
  // A few words in capitals for the message line: "READ-ONLY", "LOCKED", ...
  // The system's error decides where it tells more than SQLite's code (a
  // file-size limit is a full disk to the user, not an I/O error).
  std::string ShortReason() const;

 private:
  int code_;
  int os_errno_;
};

// Amounts are kept in whole cents.
using Cents = int64_t;

struct JournalLine {
  int line_number = 0;
  std::string stock_number;  // as keyed
  std::string description;
  std::string quantity_text;  // as printed: "2", "41C", "1/2"
  double units = 0;           // the quantity the values were figured on
  Cents unit_price = 0;
  Cents pv = 0;  // the line's extended values
  Cents bv = 0;
  Cents cost = 0;
  Cents srp = 0;
  std::string tax_category;
  int backordered = 0;
};

struct JournalCredit {
  std::string kind;  // the credit's label: COUPON, SENIOR, TRADE-IN, DISCOUNT
  Cents amount = 0;  // as keyed: a credit lowers the total by it
};

// The bases of one tax category (0-3 taxed, 9 untaxed), the order's rate
// and the tax the category's retail base was charged (the SALES TAX line is
// their sum).
struct JournalTax {
  int category = 0;
  double rate = 0;
  Cents retail_base = 0;
  Cents wholesale_base = 0;
  Cents tax = 0;
};

// A finished invoice as completion gathered it.
struct JournalInvoice {
  int number = 0;
  std::string working_date;  // YYMMDD
  std::string date_text;     // as printed: "30DEC26"
  std::string finished_at;   // the clock: "2026-12-30 09:15:00"
  std::string edition;       // "standalone" or "suite"
  int account = 0;
  int account_order = 0;
  std::string customer_name;
  std::string city_line;
  std::string state;
  int price_type = 0;
  std::string terms;  // cash, cod, net10, net30
  Cents total_pv = 0;
  Cents total_bv = 0;
  Cents total_cost = 0;
  Cents total_srp = 0;
  Cents sales_tax = 0;
  Cents tax_on_cost = 0;
  Cents tax_difference = 0;
  std::string tax_code;
  std::string tax_name;
  int tax_table = 0;
  bool tax_exempt = false;
  Cents handling = 0;  // negative: a discount
  Cents credit_total = 0;
  Cents voucher_pv = 0;
  Cents voucher_bv = 0;
  Cents voucher_cost = 0;
  Cents previous_balance = 0;
  Cents order_total = 0;
  Cents paid = 0;
  Cents amount_due = 0;
  std::vector<JournalTax> taxes;
  std::vector<JournalCredit> credits;
  std::vector<JournalLine> lines;
  std::string text;  // ORDER.FLE's bytes
};

// One copy's way to the printer.
struct JournalCopy {
  int copy = 0;            // 1, 2, ... of one printing
  std::string printed_at;  // the clock
  std::string destination;
  std::string by;  // "program" or "kumro-data"
  bool printed = false;
  std::string fault;  // the reason when not printed
};

// A day's closing printed (or its fault), kept as an entry of its own.
struct JournalClosing {
  std::string working_date;  // YYMMDD
  std::string printed_at;
  std::string destination;
  std::optional<int> first_number;
  std::optional<int> last_number;
  int invoices = 0;
  std::optional<Cents> day_total;
  std::optional<Cents> grand_total;
  std::string text;
  bool printed = false;
  std::string fault;
};

// What a listing shows of an entry.
struct JournalEntry {
  int64_t id = 0;
  int number = 0;
  std::string working_date;
  std::string date_text;
  std::optional<int> account;
  std::optional<std::string> customer_name;
  std::optional<Cents> order_total;
  std::string source;  // "completion" or "order-file"
  int copies_printed = 0;
  int copy_faults = 0;
};

struct JournalFilter {
  std::optional<std::string> from;  // YYMMDD, inclusive
  std::optional<std::string> to;
  std::optional<int> account;
  bool unprinted = false;  // only invoices no copy reached
};

// The chain's walk: the first entry whose hash does not match, if any.
struct JournalVerdict {
  int64_t entries = 0;
  std::optional<int64_t> bad_id;
  int bad_number = 0;
  std::string problem;
};

// One value of a report's row.
struct ReportCell {
  bool null = true;
  char type = 'N';  // N null, I integer, R real, T text or blob
  int64_t integer = 0;
  double real = 0;
  std::string text;
};

struct EntryRows;

class SalesJournal {
 public:
  enum class Mode { kRead, kWrite };

  // Opens the journal at `path`. kWrite creates a missing file and brings a
  // new one to the current schema; kRead needs the file to exist. A schema
  // newer than this program's is refused either way.
  static std::unique_ptr<SalesJournal> Open(const std::string& path, Mode mode);
  ~SalesJournal();
  SalesJournal(const SalesJournal&) = delete;
  SalesJournal& operator=(const SalesJournal&) = delete;

  // The whole invoice in one transaction; returns the entry's id.
  int64_t RecordInvoice(const JournalInvoice& invoice);
  // An invoice known only from ORDER.FLE: its number, dates and text; every
  // other field stays empty (NULL).
  int64_t RecordFromOrderFile(int number, const std::string& working_date, const std::string& date_text,
                              const std::string& text);
  void RecordCopy(int64_t invoice_id, const JournalCopy& copy);
  void RecordClosing(const JournalClosing& closing);

  // The latest entry (the highest id), if any.
  std::optional<JournalEntry> Latest();
  // The latest entry of that number (and working date, when given).
  std::optional<JournalEntry> Find(int number, const std::optional<std::string>& working_date = std::nullopt);
  // The latest entry whose text is exactly `text`.
  std::optional<int64_t> FindByText(const std::string& text);
  std::string Text(int64_t id);
  std::vector<JournalEntry> List(const JournalFilter& filter);
  std::vector<JournalLine> Lines(int64_t id);
  std::vector<JournalCopy> Copies(int64_t id);
  JournalVerdict Verify();
  int SchemaVersion();
  // One of the reports' fixed queries, its parameters bound as text; the
  // rows as they come, every column read as integer, real or text by its type.
  std::vector<std::vector<ReportCell>> Select(const std::string& sql, const std::vector<std::string>& params);

 private:
  explicit SalesJournal(sqlite3* db) : db_(db) {}
  int64_t Insert(const EntryRows& rows);
  sqlite3* db_;
  bool writer_ = false;
};

// How many invoice numbers lie between the journal's last invoice and the
// last number stored in the system record (0 when they agree; numbers run
// from 1 to 32767, and a stored 0 follows 32767). A journal ahead of the
// stored number by less than half the range counts as 0.
int InvoicesMissing(int journal_last, int stored_last);

}  // namespace kumro
