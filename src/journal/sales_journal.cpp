/*
 * Keeps finished invoices in an SQLite database as a chain of hashed entries. An invoice is
 * flattened into rows of typed values, hashed together with the hash of the entry before it, and
 * inserted with its lines, credits and taxes in one transaction; Verify reads the rows back
 * through the same column arrays and figures the hashes again. Open comes first: it checks the
 * schema version and, for a writer, makes or upgrades the tables. Printed copies and day closings
 * have tables of their own, outside the hashes. Triggers refuse updates and deletes on these
 * tables.
 */
#include "journal/sales_journal.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <utility>

#include "journal/sha256.h"

namespace kumro {

// The rows of one invoice entry: the invoice's own row and those of its
// lines, credits and tax categories, as values in the columns' order. They
// are both what is bound into the tables and what the entry's hash is
// figured over, so recording and verifying read the same thing.
struct Value {
  // The letters are part of the hashed bytes (AppendRow), so changing one would make Verify report
  // entries already stored.
  enum Kind : char { kNull = 'N', kInt = 'I', kReal = 'R', kText = 'T', kBlob = 'B' };
  Kind kind = kNull;
  int64_t integer = 0;
  double real = 0;
  std::string bytes;
};

// The child rows leave out invoice_id, which InsertRows binds separately; neither it nor the
// entry's own id goes into the hash.
struct EntryRows {
  std::vector<Value> invoice;
  std::vector<std::vector<Value>> lines;
  std::vector<std::vector<Value>> credits;
  std::vector<std::vector<Value>> taxes;
};

namespace {

// One column as the CREATE TABLE, INSERT and SELECT texts and Statement::Read all see it. The
// order in an array is the order of the values in a row, and so of the bytes hashed.
struct Column {
  const char* name;
  Value::Kind kind;
  bool required;
};

// The invoice entry's columns after its id and before prev_hash and hash.
constexpr Column kInvoiceColumns[] = {
    {"number", Value::kInt, true},
    {"working_date", Value::kText, true},
    {"date_text", Value::kText, true},
    {"finished_at", Value::kText, false},
    {"recorded_at", Value::kText, true},
    {"source", Value::kText, true},
    {"edition", Value::kText, false},
    {"account", Value::kInt, false},
    {"account_order", Value::kInt, false},
    {"customer_name", Value::kText, false},
    {"city_line", Value::kText, false},
    {"state", Value::kText, false},
    {"price_type", Value::kInt, false},
    {"terms", Value::kText, false},
    {"total_pv", Value::kInt, false},
    {"total_bv", Value::kInt, false},
    {"total_cost", Value::kInt, false},
    {"total_srp", Value::kInt, false},
    {"sales_tax", Value::kInt, false},
    {"tax_on_cost", Value::kInt, false},
    {"tax_difference", Value::kInt, false},
    {"tax_code", Value::kText, false},
    {"tax_name", Value::kText, false},
    {"tax_table", Value::kInt, false},
    {"tax_exempt", Value::kInt, false},
    {"handling", Value::kInt, false},
    {"credit_total", Value::kInt, false},
    {"voucher_pv", Value::kInt, false},
    {"voucher_bv", Value::kInt, false},
    {"voucher_cost", Value::kInt, false},
    {"previous_balance", Value::kInt, false},
    {"order_total", Value::kInt, false},
    {"paid", Value::kInt, false},
    {"amount_due", Value::kInt, false},
    {"text", Value::kBlob, true},
};
// After invoice_id.
constexpr Column kLineColumns[] = {
    {"line_no", Value::kInt, true},
    {"stock_no", Value::kText, true},
    {"description", Value::kText, true},
    {"qty_text", Value::kText, true},
    {"units", Value::kReal, true},
    {"unit_price", Value::kInt, true},
    {"pv", Value::kInt, true},
    {"bv", Value::kInt, true},
    {"cost", Value::kInt, true},
    {"srp", Value::kInt, true},
    {"tax_category", Value::kText, true},
    {"backordered", Value::kInt, true},
};
// The invoice's credits carry no number of their own; RowsOf counts seq from 1 to keep their
// order.
constexpr Column kCreditColumns[] = {
    {"seq", Value::kInt, true}, {"kind", Value::kText, true}, {"amount", Value::kInt, true}};
constexpr Column kTaxColumns[] = {{"category", Value::kInt, true},
                                  {"rate", Value::kReal, true},
                                  {"retail_base", Value::kInt, true},
                                  {"wholesale_base", Value::kInt, true},
                                  {"tax", Value::kInt, true}};

// What the first entry has as its previous hash. Insert and Verify must both start from it, or the
// first entry would not verify.
constexpr const char* kZeroHash = "0000000000000000000000000000000000000000000000000000000000000000";

// The names in array order, for INSERT and SELECT alike: kCreditColumns gives "seq, kind, amount".
template <size_t N>
std::string ColumnList(const Column (&columns)[N]) {
  std::string list;
  for (const Column& c : columns) list += std::string(list.empty() ? "" : ", ") + c.name;
  return list;
}

// Each definition starts with a comma because the caller has already written the table's first
// column: kCreditColumns gives ", seq INTEGER NOT NULL, kind TEXT NOT NULL, amount INTEGER NOT
// NULL".
template <size_t N>
std::string ColumnDefinitions(const Column (&columns)[N]) {
  std::string defs;
  for (const Column& c : columns) {
    const char* type = c.kind == Value::kInt    ? "INTEGER"
                       : c.kind == Value::kReal ? "REAL"
                       : c.kind == Value::kText ? "TEXT"
                                                : "BLOB";
    defs += std::string(", ") + c.name + " " + type + (c.required ? " NOT NULL" : "");
  }
  return defs;
}

// Three gives "?, ?, ?"; zero gives an empty text.
std::string Placeholders(size_t count) {
  std::string text;
  for (size_t i = 0; i < count; ++i) text += i == 0 ? "?" : ", ?";
  return text;
}

// Two triggers that make any UPDATE or DELETE of a row in the table fail. The table's name goes
// straight into the SQL, so this is for fixed names. A later schema change that rewrites rows
// would have to drop the triggers first.
std::string NeverChanged(const std::string& table) {
  return "CREATE TRIGGER " + table + "_kept_update BEFORE UPDATE ON " + table +
         " BEGIN SELECT RAISE(ABORT, 'journal entries are never changed'); END;\n"
         "CREATE TRIGGER " +
         table + "_kept_delete BEFORE DELETE ON " + table +
         " BEGIN SELECT RAISE(ABORT, 'journal entries are never removed'); END;\n";
}

// Version 1 of the schema, made in a file that holds nothing.
std::string SchemaVersion1() {
  // The columns come from the arrays above, so a column added there reaches new files but not
  // those already made; these need an upgrade step of their own. STRICT makes SQLite refuse a
  // value that does not fit its column's type. The two sources in the CHECK are the ones RowsOf
  // and RecordFromOrderFile write. The version number is set last, in the caller's transaction, so
  // it is stored together with the tables or not at all.
  return "CREATE TABLE invoices(id INTEGER PRIMARY KEY" + ColumnDefinitions(kInvoiceColumns) +
         ", prev_hash TEXT NOT NULL, hash TEXT NOT NULL, CHECK (source IN ('completion', 'order-file'))) STRICT;\n"
         "CREATE INDEX invoices_by_number ON invoices(number);\n"
         "CREATE INDEX invoices_by_date ON invoices(working_date);\n"
         "CREATE INDEX invoices_by_account ON invoices(account);\n"
         "CREATE TABLE invoice_lines(invoice_id INTEGER NOT NULL REFERENCES invoices(id)" +
         ColumnDefinitions(kLineColumns) + ", PRIMARY KEY (invoice_id, line_no)) STRICT, WITHOUT ROWID;\n" +
         "CREATE TABLE invoice_credits(invoice_id INTEGER NOT NULL REFERENCES invoices(id)" +
         ColumnDefinitions(kCreditColumns) + ", PRIMARY KEY (invoice_id, seq)) STRICT, WITHOUT ROWID;\n" +
         "CREATE TABLE invoice_taxes(invoice_id INTEGER NOT NULL REFERENCES invoices(id)" +
         ColumnDefinitions(kTaxColumns) + ", PRIMARY KEY (invoice_id, category)) STRICT, WITHOUT ROWID;\n" +
         "CREATE TABLE copies(id INTEGER PRIMARY KEY, invoice_id INTEGER NOT NULL REFERENCES invoices(id), "
         "copy INTEGER NOT NULL, printed_at TEXT NOT NULL, destination TEXT NOT NULL, by TEXT NOT NULL, "
         "printed INTEGER NOT NULL, fault TEXT) STRICT;\n"
         "CREATE INDEX copies_by_invoice ON copies(invoice_id);\n" +
         NeverChanged("invoices") + NeverChanged("invoice_lines") + NeverChanged("invoice_credits") +
         NeverChanged("invoice_taxes") + NeverChanged("copies") + "PRAGMA user_version = 1;\n";
}

// Version 2: the day closings printed, each an entry of its own.
std::string Upgrade1To2() {
  // The index on source is a partial one: it holds just the rows its WHERE names, so ordinary
  // entries add nothing to it.
  return "CREATE TABLE closings(id INTEGER PRIMARY KEY, working_date TEXT NOT NULL, printed_at TEXT NOT NULL, "
         "destination TEXT NOT NULL, first_number INTEGER, last_number INTEGER, invoices INTEGER NOT NULL, "
         "day_total INTEGER, grand_total INTEGER, text BLOB NOT NULL, printed INTEGER NOT NULL, fault TEXT) STRICT;\n"
         "CREATE INDEX closings_by_date ON closings(working_date);\n"
         // The few entries added from ORDER.FLE, which the reports count apart.
         "CREATE INDEX invoices_from_order_file ON invoices(working_date) WHERE source = 'order-file';\n" +
         NeverChanged("closings") + "PRAGMA user_version = 2;\n";
}

// Throws the error with SQLite's own text and the system's errno. Both describe the latest call on
// the connection, so Fail must come straight after the call that failed. Without a connection, the
// text is looked up from rc alone.
[[noreturn]] void Fail(sqlite3* db, int rc, const std::string& what) {
  const char* detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  const int os_errno = db ? sqlite3_system_errno(db) : 0;
  std::string message = what + ": " + (detail ? detail : "unknown error");
  if (os_errno != 0) message += std::string(" (") + std::strerror(os_errno) + ")";
  throw JournalError(rc, message, os_errno);
}

// Runs all the statements in the text, parted by semicolons, and stops at the first that fails;
// rows they return are dropped.
void Exec(sqlite3* db, const std::string& sql, const char* what) {
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) Fail(db, rc, what);
}

// A prepared statement; values are bound, never put into the text.
class Statement {
 public:
  // Compiles the first statement in the text. If that fails, SQLite leaves stmt_ null, so nothing
  // is left to finalize although the destructor does not run.
  Statement(sqlite3* db, const std::string& sql) : db_(db) {
    const int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr);
    if (rc != SQLITE_OK) Fail(db, rc, "preparing a query");
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  // A copy would finalize the same statement a second time.
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Indexes count from 1, as SQLite's parameters do, and the result allows calls to be chained. An
  // empty text or blob is bound as an empty value, not as NULL.
  Statement& Bind(int index, const Value& value) {
    int rc = SQLITE_OK;
    switch (value.kind) {
      case Value::kNull:
        rc = sqlite3_bind_null(stmt_, index);
        break;
      case Value::kInt:
        rc = sqlite3_bind_int64(stmt_, index, value.integer);
        break;
      case Value::kReal:
        rc = sqlite3_bind_double(stmt_, index, value.real);
        break;
      // SQLITE_TRANSIENT makes SQLite take its own copy of the bytes before the call returns, so a
      // temporary Value may be bound here and for blobs.
      case Value::kText:
        rc =
            sqlite3_bind_text(stmt_, index, value.bytes.data(), static_cast<int>(value.bytes.size()), SQLITE_TRANSIENT);
        break;
      case Value::kBlob:
        rc =
            sqlite3_bind_blob(stmt_, index, value.bytes.data(), static_cast<int>(value.bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    if (rc != SQLITE_OK) Fail(db_, rc, "binding a value");
    return *this;
  }
  Statement& Bind(int index, int64_t v) { return Bind(index, Value{Value::kInt, v, 0, {}}); }
  Statement& Bind(int index, const std::string& v) { return Bind(index, Value{Value::kText, 0, 0, v}); }

  // True while a row is there to read.
  bool Step(const char* what = "reading the journal") {
    // Anything but a row or the end is raised as an error, including a refusal by a trigger and a
    // lock still held when the busy timeout runs out.
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(db_, rc, what);
  }
  // Makes the statement ready to run again with its bindings kept. The result is ignored because
  // it repeats a failure that Step has already raised.
  void Reset() { sqlite3_reset(stmt_); }
  // The columns read below count from 0, unlike the parameters of Bind.
  int Columns() const { return sqlite3_column_count(stmt_); }
  int Type(int column) const { return sqlite3_column_type(stmt_, column); }
  bool IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
  int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
  double Real(int column) const { return sqlite3_column_double(stmt_, column); }
  std::string Bytes(int column) const {
    // The pointer is asked for before the size, since fetching the blob may convert the value and
    // change its length. SQLite gives a null pointer for NULL and for an empty blob; both come
    // back as an empty string.
    const void* data = sqlite3_column_blob(stmt_, column);
    const int size = sqlite3_column_bytes(stmt_, column);
    return data ? std::string(static_cast<const char*>(data), static_cast<size_t>(size)) : std::string();
  }
  // The column read as the kind it is declared, so a value hashes as it was bound.
  Value Read(int column, Value::Kind kind) const {
    Value v;
    // A NULL keeps the kind kNull whatever the column declares, and so hashes as the same single
    // letter it had when it was bound.
    if (IsNull(column)) return v;
    v.kind = kind;
    if (kind == Value::kInt)
      v.integer = Int(column);
    else if (kind == Value::kReal)
      v.real = Real(column);
    else
      v.bytes = Bytes(column);
    return v;
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// A write transaction, rolled back unless committed.
class Transaction {
 public:
  // IMMEDIATE takes the write lock at once rather than at the first write, so what is read inside
  // the transaction cannot be made out of date by another writer.
  explicit Transaction(sqlite3* db) : db_(db) { Exec(db_, "BEGIN IMMEDIATE", "beginning a transaction"); }
  ~Transaction() {
    // A failed rollback is passed over, because a destructor must not throw, least of all while
    // another error is on its way.
    if (!done_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  void Commit() {
    Exec(db_, "COMMIT", "committing");
    // Set after COMMIT has succeeded; if it fails, the destructor still rolls back.
    done_ = true;
  }

 private:
  sqlite3* db_;
  bool done_ = false;
};

Value Int(int64_t v) { return Value{Value::kInt, v, 0, {}}; }
Value Real(double v) { return Value{Value::kReal, 0, v, {}}; }
Value Text(std::string v) { return Value{Value::kText, 0, 0, std::move(v)}; }
Value Blob(std::string v) { return Value{Value::kBlob, 0, 0, std::move(v)}; }
Value Null() { return Value{}; }

// The canonical bytes of a row: per value its kind, then 8 bytes of the
// number (little-endian) or 8 bytes of length and the bytes.
void AppendU64(std::string& out, uint64_t v) {
  // Lowest byte first, whatever the machine's own order: 258 gives the bytes 2, 1 and six zeros.
  for (int i = 0; i < 8; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}
// The kind and the length before the bytes keep neighbouring values apart: "ab" then "c" and "a"
// then "bc" would otherwise give the same bytes. A NULL is its kind alone.
void AppendRow(std::string& out, char table, const std::vector<Value>& row) {
  out += table;
  for (const Value& v : row) {
    out += static_cast<char>(v.kind);
    if (v.kind == Value::kInt) {
      AppendU64(out, static_cast<uint64_t>(v.integer));
    } else if (v.kind == Value::kReal) {
      // The bits of the number are hashed rather than a printed form, so no rounding comes between
      // writing and verifying.
      uint64_t bits;
      std::memcpy(&bits, &v.real, sizeof bits);
      AppendU64(out, bits);
    } else if (v.kind != Value::kNull) {
      AppendU64(out, v.bytes.size());
      out += v.bytes;
    }
  }
}
// The order of the rows counts. Verify reads the lines back by line_no and the taxes by category,
// so RecordInvoice must be given both in ascending order for the hash to come out the same.
std::string Canonical(const EntryRows& rows) {
  std::string out;
  AppendRow(out, 'i', rows.invoice);
  for (const auto& row : rows.lines) AppendRow(out, 'l', row);
  for (const auto& row : rows.credits) AppendRow(out, 'c', row);
  for (const auto& row : rows.taxes) AppendRow(out, 't', row);
  return out;
}
std::string EntryHash(const std::string& prev_hash, const EntryRows& rows) {
  // With the previous hash in front, an entry's hash depends on all the entries before it.
  return Sha256Hex(prev_hash + Canonical(rows));
}

// The columns filled from ORDER.FLE alone; the rest stay NULL.
std::vector<Value> BareInvoiceRow(int number, const std::string& working_date, const std::string& date_text,
                                  const std::string& recorded_at, const std::string& source) {
  // The places follow kInvoiceColumns; number 3, finished_at, is passed over and stays NULL. The
  // last column, text, is NOT NULL, so the caller must fill it before inserting.
  std::vector<Value> row(std::size(kInvoiceColumns));
  row[0] = Int(number);
  row[1] = Text(working_date);
  row[2] = Text(date_text);
  row[4] = Text(recorded_at);
  row[5] = Text(source);
  return row;
}

EntryRows RowsOf(const JournalInvoice& in, const std::string& recorded_at) {
  EntryRows rows;
  // Matched to kInvoiceColumns by place alone. Two amounts exchanged here would compile, be stored
  // under each other's names and still verify, so a change to either list must be made in both.
  rows.invoice = {Int(in.number),
                  Text(in.working_date),
                  Text(in.date_text),
                  Text(in.finished_at),
                  Text(recorded_at),
                  Text("completion"),
                  Text(in.edition),
                  Int(in.account),
                  Int(in.account_order),
                  Text(in.customer_name),
                  Text(in.city_line),
                  Text(in.state),
                  Int(in.price_type),
                  Text(in.terms),
                  Int(in.total_pv),
                  Int(in.total_bv),
                  Int(in.total_cost),
                  Int(in.total_srp),
                  Int(in.sales_tax),
                  Int(in.tax_on_cost),
                  Int(in.tax_difference),
                  Text(in.tax_code),
                  Text(in.tax_name),
                  Int(in.tax_table),
                  Int(in.tax_exempt ? 1 : 0),
                  Int(in.handling),
                  Int(in.credit_total),
                  Int(in.voucher_pv),
                  Int(in.voucher_bv),
                  Int(in.voucher_cost),
                  Int(in.previous_balance),
                  Int(in.order_total),
                  Int(in.paid),
                  Int(in.amount_due),
                  Blob(in.text)};
  for (const JournalLine& l : in.lines) {
    rows.lines.push_back({Int(l.line_number), Text(l.stock_number), Text(l.description), Text(l.quantity_text),
                          Real(l.units), Int(l.unit_price), Int(l.pv), Int(l.bv), Int(l.cost), Int(l.srp),
                          Text(l.tax_category), Int(l.backordered)});
  }
  int64_t seq = 0;
  for (const JournalCredit& c : in.credits) rows.credits.push_back({Int(++seq), Text(c.kind), Int(c.amount)});
  for (const JournalTax& t : in.taxes)
    rows.taxes.push_back({Int(t.category), Real(t.rate), Int(t.retail_base), Int(t.wholesale_base), Int(t.tax)});
  return rows;
}

// Reads an entry's child rows in the order they were hashed in, each column as its declared kind.
// An entry without such rows gives an empty list, which adds nothing to the hash. The table and
// order names become part of the SQL, so they must be fixed names.
template <size_t N>
std::vector<std::vector<Value>> ChildRows(sqlite3* db, const char* table, const char* order, const Column (&columns)[N],
                                          int64_t id) {
  Statement q(
      db, std::string("SELECT ") + ColumnList(columns) + " FROM " + table + " WHERE invoice_id = ? ORDER BY " + order);
  q.Bind(1, id);
  std::vector<std::vector<Value>> rows;
  while (q.Step()) {
    std::vector<Value> row;
    for (size_t i = 0; i < N; ++i) row.push_back(q.Read(static_cast<int>(i), columns[i].kind));
    rows.push_back(std::move(row));
  }
  return rows;
}

template <size_t N>
void InsertRows(sqlite3* db, const char* table, const Column (&columns)[N], int64_t id,
                const std::vector<std::vector<Value>>& rows) {
  // An invoice without credits, for example, needs no statement prepared.
  if (rows.empty()) return;
  Statement insert(db, std::string("INSERT INTO ") + table + " (invoice_id, " + ColumnList(columns) + ") VALUES (?, " +
                           Placeholders(N) + ")");
  for (const auto& row : rows) {
    insert.Bind(1, id);
    // Parameter 1 is the invoice's id, so value i goes to parameter i + 2: for a credit, seq to 2,
    // kind to 3 and amount to 4.
    for (size_t i = 0; i < row.size(); ++i) insert.Bind(static_cast<int>(i + 2), row[i]);
    insert.Step("writing the journal");
    // Without this, SQLite would refuse to bind the next row's values.
    insert.Reset();
  }
}

// EntryOf reads these by place, and a query using them must call the invoices table i. Counting
// the copies in subqueries keeps an invoice without copies in the result, with counts of 0.
constexpr const char* kEntryColumns =
    "i.id, i.number, i.working_date, i.date_text, i.account, i.customer_name, i.order_total, i.source, "
    "(SELECT count(*) FROM copies c WHERE c.invoice_id = i.id AND c.printed = 1), "
    "(SELECT count(*) FROM copies c WHERE c.invoice_id = i.id AND c.printed = 0)";

JournalEntry EntryOf(const Statement& q) {
  JournalEntry e;
  e.id = q.Int(0);
  e.number = static_cast<int>(q.Int(1));
  e.working_date = q.Bytes(2);
  e.date_text = q.Bytes(3);
  // An entry made from ORDER.FLE alone has NULL in these three columns; the fields then keep their
  // initial state instead of becoming 0 or an empty name.
  if (!q.IsNull(4)) e.account = static_cast<int>(q.Int(4));
  if (!q.IsNull(5)) e.customer_name = q.Bytes(5);
  if (!q.IsNull(6)) e.order_total = q.Int(6);
  e.source = q.Bytes(7);
  e.copies_printed = static_cast<int>(q.Int(8));
  e.copy_faults = static_cast<int>(q.Int(9));
  return e;
}

}  // namespace

// Local time as year, month, day and time of day with leading zeros, so that comparing two of
// these as text compares them by the clock.
std::string JournalTimeNow() {
  const time_t now = time(nullptr);
  struct tm local;
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

std::string JournalError::ShortReason() const {
  // The reasons are tried from the most exact to the least: the system's error, then SQLite's
  // extended codes, then the general code. The first match is what the user sees.
  switch (os_errno_) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return "DISK IS FULL";
    case EROFS:
      return "READ-ONLY";
    case EACCES:
    case EPERM:
      return "NO PERMISSION";
    default:
      break;
  }
  // A write that failed where the system's error is no longer known: a
  // full disk or a file-size limit is the likely cause.
  switch (code_) {
    case SQLITE_IOERR_WRITE:
    case SQLITE_IOERR_FSYNC:
    case SQLITE_IOERR_TRUNCATE:
    case SQLITE_IOERR_SHMSIZE:
      return "DISK FULL OR WRITE ERROR";
    default:
      break;
  }
  switch (code()) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "IN USE BY ANOTHER PROGRAM";
    case SQLITE_READONLY:
      return "READ-ONLY";
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return "NO PERMISSION";
    case SQLITE_FULL:
      return "DISK IS FULL";
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return "FILE IS DAMAGED";
    case SQLITE_CANTOPEN:
      return "CANNOT BE OPENED";
    case SQLITE_IOERR:
      return "DISK INPUT-OUTPUT ERROR";
    case SQLITE_NOMEM:
      return "OUT OF MEMORY";
    // Open raises code 0 itself, for a schema newer than this program knows and for a database
    // that holds other tables.
    case 0:
      return "NEWER VERSION OR NOT A JOURNAL";
    default:
      return "ERROR " + std::to_string(code_);
  }
}

// How many invoices the journal is behind the stored last number. Numbers run from 1 to 32767 and
// start again, with 0 counted as 32767. From 32766 in the journal to 2 stored, the gap is 3:
// invoices 32767, 1 and 2.
int InvoicesMissing(int journal_last, int stored_last) {
  constexpr int kRange = 32767;
  auto norm = [](int n) { return n == 0 ? kRange : n; };
  // The remainder of a negative difference is negative in C++, so the range is added and the
  // remainder taken again.
  const int gap = ((norm(stored_last) - norm(journal_last)) % kRange + kRange) % kRange;
  // More than half the range means the journal is ahead: 105 in the journal and 101 stored gives
  // 32763, which counts as none missing.
  return gap > kRange / 2 ? 0 : gap;
}

std::unique_ptr<SalesJournal> SalesJournal::Open(const std::string& path, Mode mode) {
  struct stat st;
  const bool exists = ::stat(path.c_str(), &st) == 0;
  // Checked before SQLite is asked, so that a missing file and a directory get messages of their
  // own.
  if (mode == Mode::kRead && !exists) throw JournalError(SQLITE_CANTOPEN, path + ": there is no sales journal");
  if (exists && S_ISDIR(st.st_mode)) throw JournalError(SQLITE_CANTOPEN, path + ": is a directory");
  sqlite3* db = nullptr;
  const int flags = mode == Mode::kRead ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  // SQLite may hand back a connection even when opening fails. Giving it to the journal before rc
  // is looked at means it is closed on each way out.
  std::unique_ptr<SalesJournal> journal(new SalesJournal(db));
  if (rc != SQLITE_OK) Fail(db, rc, path);
  // ShortReason needs the extended codes to tell a failed write from other input-output errors.
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kJournalBusyMilliseconds);
  // SQLite puts off reading the file until it is needed, so a file that is no database is usually
  // found out here.
  const int version = journal->SchemaVersion();
  // Refused before anything is written, so a newer program's file is left as it was.
  if (version > kJournalSchemaVersion) {
    throw JournalError(0, path + " is a sales journal of schema version " + std::to_string(version) +
                              "; this program knows versions up to " + std::to_string(kJournalSchemaVersion) +
                              " (a newer program wrote it)");
  }
  if (mode == Mode::kRead) return journal;
  // SQLite cannot change to WAL inside a transaction, so this comes before the schema work.
  // writer_ is set once it has succeeded, which tells the destructor to switch back.
  Exec(db, "PRAGMA journal_mode = WAL", (path + ": setting WAL mode").c_str());
  journal->writer_ = true;
  // In WAL mode this saves a disk sync at most commits: a power failure may lose the latest ones
  // but does not damage the file. The setting belongs to the connection, so it is made at each
  // opening for writing.
  Exec(db, "PRAGMA synchronous = NORMAL", (path + ": setting synchronous").c_str());
  if (version == kJournalSchemaVersion) return journal;
  // Declared after the journal, so on a failure it is rolled back before the connection closes.
  Transaction t(db);
  // Looked at again inside the transaction: another program may have made it.
  const int now = journal->SchemaVersion();
  // From version 0 both steps below run, from 1 just the second, and from 2 neither, when another
  // program has finished the work meanwhile.
  if (now == 0) {
    // Version 0 is also what any other SQLite database shows unless its maker set a number, so a
    // file that already has tables is refused rather than added to.
    Statement q(db, "SELECT count(*) FROM sqlite_schema");
    q.Step();
    if (q.Int(0) != 0) throw JournalError(0, path + " holds tables but no sales journal");
    Exec(db, SchemaVersion1(), (path + ": making the journal").c_str());
  }
  // Each version's upgrade from the one before, in the same transaction: a
  // new file goes the same way as an old one.
  if (now <= 1) Exec(db, Upgrade1To2(), (path + ": bringing the journal to version 2").c_str());
  t.Commit();
  return journal;
}

SalesJournal::~SalesJournal() {
  // Written in WAL mode, the journal is left in the rollback mode at rest (the
  // last writer to close it switches back; with another connection open it
  // stays in WAL mode): a reader such as check or a report then leaves no
  // -wal and -shm files behind.
  if (writer_) {
    // With no waiting, closing is not held up by another connection; if the switch fails, its
    // result is ignored and the mode stays WAL.
    sqlite3_busy_timeout(db_, 0);
    sqlite3_exec(db_, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
  }
  sqlite3_close_v2(db_);
}

// 0 for a file in which no journal has been made yet. The reading methods that test for it return
// nothing, because their tables would not exist.
int SalesJournal::SchemaVersion() {
  Statement q(db_, "PRAGMA user_version");
  q.Step();
  return static_cast<int>(q.Int(0));
}

// Adds an entry at the end of the chain and returns its id. A failure at any step throws, and the
// transaction then removes whatever had been written.
int64_t SalesJournal::Insert(const EntryRows& rows) {
  // The write lock comes before the last hash is read; otherwise two programs could both chain
  // their entry to the same one.
  Transaction t(db_);
  std::string prev = kZeroHash;
  {
    Statement last(db_, "SELECT hash FROM invoices ORDER BY id DESC LIMIT 1");
    // In an empty journal there is no row, and prev stays the starting hash.
    if (last.Step()) prev = last.Bytes(0);
  }
  const std::string hash = EntryHash(prev, rows);
  int64_t id;
  {
    // The two extra placeholders are for prev_hash and hash, which are not part of the hashed row.
    Statement insert(db_, "INSERT INTO invoices (" + ColumnList(kInvoiceColumns) + ", prev_hash, hash) VALUES (" +
                              Placeholders(std::size(kInvoiceColumns) + 2) + ")");
    int index = 1;
    for (const Value& v : rows.invoice) insert.Bind(index++, v);
    insert.Bind(index, prev);
    insert.Bind(index + 1, hash);
    insert.Step("writing the journal");
    // Since id is the INTEGER PRIMARY KEY, it is the rowid SQLite has just given; the child rows
    // need it.
    id = sqlite3_last_insert_rowid(db_);
  }
  InsertRows(db_, "invoice_lines", kLineColumns, id, rows.lines);
  InsertRows(db_, "invoice_credits", kCreditColumns, id, rows.credits);
  InsertRows(db_, "invoice_taxes", kTaxColumns, id, rows.taxes);
  t.Commit();
  return id;
}

int64_t SalesJournal::RecordInvoice(const JournalInvoice& invoice) { return Insert(RowsOf(invoice, JournalTimeNow())); }

int64_t SalesJournal::RecordFromOrderFile(int number, const std::string& working_date, const std::string& date_text,
                                          const std::string& text) {
  EntryRows rows;
  rows.invoice = BareInvoiceRow(number, working_date, date_text, JournalTimeNow(), "order-file");
  // Relies on text being the last of kInvoiceColumns. The lines, credits and taxes stay empty.
  rows.invoice.back() = Blob(text);
  return Insert(rows);
}

void SalesJournal::RecordClosing(const JournalClosing& closing) {
  Statement insert(db_,
                   "INSERT INTO closings (working_date, printed_at, destination, first_number, last_number, invoices, "
                   "day_total, grand_total, text, printed, fault) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  insert.Bind(1, closing.working_date).Bind(2, closing.printed_at).Bind(3, closing.destination);
  // A number or total that is absent is stored as NULL, which keeps it apart from a real 0.
  insert.Bind(4, closing.first_number ? Int(*closing.first_number) : Null());
  insert.Bind(5, closing.last_number ? Int(*closing.last_number) : Null());
  insert.Bind(6, int64_t{closing.invoices});
  insert.Bind(7, closing.day_total ? Int(*closing.day_total) : Null());
  insert.Bind(8, closing.grand_total ? Int(*closing.grand_total) : Null());
  insert.Bind(9, Blob(closing.text)).Bind(10, int64_t{closing.printed ? 1 : 0});
  // The Value is written out because Text inside this class means the method that reads an
  // invoice's text. The fault is stored just for a closing that was not printed.
  insert.Bind(11, closing.printed ? Null() : Value{Value::kText, 0, 0, closing.fault});
  insert.Step("writing the journal");
}

// Failed attempts are recorded too, with their fault; the entry lists count them apart from the
// printed copies. A single INSERT needs no Transaction.
void SalesJournal::RecordCopy(int64_t invoice_id, const JournalCopy& copy) {
  Statement insert(db_,
                   "INSERT INTO copies (invoice_id, copy, printed_at, destination, by, printed, fault) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?)");
  insert.Bind(1, invoice_id).Bind(2, int64_t{copy.copy}).Bind(3, copy.printed_at).Bind(4, copy.destination);
  insert.Bind(5, copy.by).Bind(6, int64_t{copy.printed ? 1 : 0});
  insert.Bind(7, copy.printed ? Null() : Value{Value::kText, 0, 0, copy.fault});
  insert.Step("writing the journal");
}

std::optional<JournalEntry> SalesJournal::Latest() {
  if (SchemaVersion() == 0) return std::nullopt;
  Statement q(db_, std::string("SELECT ") + kEntryColumns + " FROM invoices i ORDER BY i.id DESC LIMIT 1");
  if (!q.Step()) return std::nullopt;
  return EntryOf(q);
}

// A number can occur more than once, since the numbers start again and the index on them is not
// unique. The entry recorded last is returned; a working date narrows the search.
std::optional<JournalEntry> SalesJournal::Find(int number, const std::optional<std::string>& working_date) {
  if (SchemaVersion() == 0) return std::nullopt;
  Statement q(db_, std::string("SELECT ") + kEntryColumns + " FROM invoices i WHERE i.number = ?" +
                       (working_date ? " AND i.working_date = ?" : "") + " ORDER BY i.id DESC LIMIT 1");
  q.Bind(1, int64_t{number});
  if (working_date) q.Bind(2, *working_date);
  if (!q.Step()) return std::nullopt;
  return EntryOf(q);
}

std::optional<int64_t> SalesJournal::FindByText(const std::string& text) {
  if (SchemaVersion() == 0) return std::nullopt;
  // Both sides are blobs, so length counts bytes, and comparing it first spares SQLite from
  // reading texts of another size.
  Statement q(db_, "SELECT id FROM invoices WHERE length(text) = ? AND text = ? ORDER BY id DESC LIMIT 1");
  q.Bind(1, static_cast<int64_t>(text.size())).Bind(2, Blob(text));
  if (!q.Step()) return std::nullopt;
  return q.Int(0);
}

std::string SalesJournal::Text(int64_t id) {
  Statement q(db_, "SELECT text FROM invoices WHERE id = ?");
  q.Bind(1, id);
  // An unknown id throws, so it cannot be mistaken for an invoice with an empty text.
  if (!q.Step()) throw JournalError(SQLITE_NOTFOUND, "no journal entry " + std::to_string(id));
  return q.Bytes(0);
}

std::vector<JournalEntry> SalesJournal::List(const JournalFilter& filter) {
  std::vector<JournalEntry> entries;
  if (SchemaVersion() == 0) return entries;
  // The constant condition lets each filter start with AND. The values must be bound below in the
  // order the clauses are added here: with just to and account given, to is parameter 1 and
  // account 2.
  std::string sql = std::string("SELECT ") + kEntryColumns + " FROM invoices i WHERE 1";
  if (filter.from) sql += " AND i.working_date >= ?";
  if (filter.to) sql += " AND i.working_date <= ?";
  // Entries made from ORDER.FLE have no account and drop out under this filter.
  if (filter.account) sql += " AND i.account = ?";
  // An invoice whose attempts all failed still counts as unprinted.
  if (filter.unprinted) sql += " AND NOT EXISTS (SELECT 1 FROM copies c WHERE c.invoice_id = i.id AND c.printed = 1)";
  sql += " ORDER BY i.id";
  Statement q(db_, sql);
  int index = 1;
  if (filter.from) q.Bind(index++, *filter.from);
  if (filter.to) q.Bind(index++, *filter.to);
  if (filter.account) q.Bind(index++, int64_t{*filter.account});
  while (q.Step()) entries.push_back(EntryOf(q));
  return entries;
}

std::vector<JournalLine> SalesJournal::Lines(int64_t id) {
  std::vector<JournalLine> lines;
  Statement q(db_, "SELECT " + ColumnList(kLineColumns) + " FROM invoice_lines WHERE invoice_id = ? ORDER BY line_no");
  q.Bind(1, id);
  while (q.Step()) {
    JournalLine l;
    // The numbers are places in kLineColumns, so a column added or moved there must be followed
    // here.
    l.line_number = static_cast<int>(q.Int(0));
    l.stock_number = q.Bytes(1);
    l.description = q.Bytes(2);
    l.quantity_text = q.Bytes(3);
    l.units = q.Real(4);
    l.unit_price = q.Int(5);
    l.pv = q.Int(6);
    l.bv = q.Int(7);
    l.cost = q.Int(8);
    l.srp = q.Int(9);
    l.tax_category = q.Bytes(10);
    l.backordered = static_cast<int>(q.Int(11));
    lines.push_back(std::move(l));
  }
  return lines;
}

std::vector<JournalCopy> SalesJournal::Copies(int64_t id) {
  std::vector<JournalCopy> copies;
  Statement q(db_,
              "SELECT copy, printed_at, destination, by, printed, fault FROM copies WHERE invoice_id = ? ORDER BY id");
  q.Bind(1, id);
  while (q.Step()) {
    JournalCopy c;
    c.copy = static_cast<int>(q.Int(0));
    c.printed_at = q.Bytes(1);
    c.destination = q.Bytes(2);
    c.by = q.Bytes(3);
    c.printed = q.Int(4) != 0;
    // NULL, stored for a printed copy, comes back as an empty string.
    c.fault = q.Bytes(5);
    copies.push_back(std::move(c));
  }
  return copies;
}

// Runs the query as it stands and returns its rows with a type for each cell. An empty result is
// also what a file without a journal gives.
std::vector<std::vector<ReportCell>> SalesJournal::Select(const std::string& sql,
                                                          const std::vector<std::string>& params) {
  std::vector<std::vector<ReportCell>> rows;
  if (SchemaVersion() == 0) return rows;
  Statement q(db_, sql);
  // All parameters are bound as text. SQLite converts them when they are compared with an INTEGER
  // column, but not with an expression such as count(*), where the query needs a CAST.
  for (size_t i = 0; i < params.size(); ++i) q.Bind(static_cast<int>(i + 1), params[i]);
  while (q.Step()) {
    std::vector<ReportCell> row;
    for (int c = 0; c < q.Columns(); ++c) {
      ReportCell cell;
      // The type is asked for cell by cell, because one column of a result may hold NULL in one
      // row and a number in the next.
      switch (q.Type(c)) {
        case SQLITE_NULL:
          break;
        case SQLITE_INTEGER:
          cell.null = false;
          cell.type = 'I';
          cell.integer = q.Int(c);
          break;
        case SQLITE_FLOAT:
          cell.null = false;
          cell.type = 'R';
          cell.real = q.Real(c);
          break;
        // Text and blobs both end here, as plain bytes.
        default:
          cell.null = false;
          cell.type = 'T';
          cell.text = q.Bytes(c);
          break;
      }
      row.push_back(std::move(cell));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// Walks the entries from the oldest and stops at the first that does not fit, so the verdict names
// one entry and counts those read up to it. Copies and closings are outside the chain and are not
// checked.
JournalVerdict SalesJournal::Verify() {
  JournalVerdict verdict;
  if (SchemaVersion() == 0) return verdict;
  Statement q(db_, "SELECT id, " + ColumnList(kInvoiceColumns) + ", prev_hash, hash FROM invoices ORDER BY id");
  std::string prev = kZeroHash;
  constexpr int kColumns = static_cast<int>(std::size(kInvoiceColumns));
  // While this query is unfinished its read transaction stays open, so the child rows below come
  // from the same state of the file.
  while (q.Step()) {
    ++verdict.entries;
    const int64_t id = q.Int(0);
    EntryRows rows;
    // Column 0 is the id, so invoice column i stands at i + 1; prev_hash and hash follow the last
    // of them.
    for (int i = 0; i < kColumns; ++i) rows.invoice.push_back(q.Read(i + 1, kInvoiceColumns[i].kind));
    rows.lines = ChildRows(db_, "invoice_lines", "line_no", kLineColumns, id);
    rows.credits = ChildRows(db_, "invoice_credits", "seq", kCreditColumns, id);
    rows.taxes = ChildRows(db_, "invoice_taxes", "category", kTaxColumns, id);
    const std::string stored_prev = q.Bytes(kColumns + 1);
    const std::string stored_hash = q.Bytes(kColumns + 2);
    std::string problem;
    // The link is tested before the content. If an entry was removed, the next one still names the
    // removed entry's hash and is reported here.
    if (stored_prev != prev)
      problem = "does not follow the entry before it (one was removed or changed)";
    else if (EntryHash(prev, rows) != stored_hash)
      problem = "was changed after it was written";
    if (!problem.empty()) {
      verdict.bad_id = id;
      verdict.bad_number = static_cast<int>(q.Int(1));
      verdict.problem = problem;
      return verdict;
    }
    // Equal to the hash just figured, so the next entry is tested against a value that has been
    // checked.
    prev = stored_hash;
  }
  return verdict;
}

}  // namespace kumro
